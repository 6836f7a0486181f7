/*
 * Wraps the activity list in a vertical scroll view of a given size and passes resets on to it.
 * The list is made first, and only if that works is a scroll view built around it. A page without
 * activities is therefore a valid, empty layer rather than a failure.
 */
#include "ZR_GiftMoneyActivityLayer.h"

#include "GUI/CCScrollView/CCScrollView.h"

#include "Game/Events/ZR_ActivityLayerList.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int kScrollTag = 10;

}  // namespace

ZR_GiftMoneyActivityLayer::ZR_GiftMoneyActivityLayer() : m_pList(nullptr) {}

ZR_GiftMoneyActivityLayer::~ZR_GiftMoneyActivityLayer()
{
    CC_SAFE_RELEASE(m_pList);
}

ZR_GiftMoneyActivityLayer* ZR_GiftMoneyActivityLayer::create(CCSize size)
{
    ZR_GiftMoneyActivityLayer* layer = new ZR_GiftMoneyActivityLayer();
    if (layer->initWithSize(size))
    {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool ZR_GiftMoneyActivityLayer::initWithSize(CCSize size)
{
    if (!CCLayer::init())
        return false;
    setContentSize(size);
    ZR_ActivityLayerList* list = ZR_ActivityLayerList::create();
    // Returning true keeps the empty page: m_pList stays null, reset then does nothing and
    // getScrollor returns null.
    if (!list)
        return true;
    CCScrollView* view = CCScrollView::create(size, nullptr);
    if (!view)
        return true;
    view->setSwaller(false);
    view->setDirection(kCCScrollViewDirectionVertical);
    view->setContainer(list);
    view->setTouchEnabled(false);
    addChild(view, 0, kScrollTag);
    // The scroll view anchors its container at the bottom left, so this offset lines up the tops:
    // a view 400 high with a list of 1000 gives -600, and a list of 250 gives 150.
    list->setPosition(CCPoint(0, size.height - list->getContentSize().height));
    // A reference of its own, besides the scroll view's, keeps m_pList valid until the destructor
    // releases it.
    list->retain();
    m_pList = list;
    return true;
}

void ZR_GiftMoneyActivityLayer::reset()
{
    if (m_pList)
        m_pList->reset();
}

CCScrollView* ZR_GiftMoneyActivityLayer::getScrollor()
{
    return dynamic_cast<CCScrollView*>(getChildByTag(kScrollTag));
}
