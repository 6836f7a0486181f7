/*
 * Merges a list of rewards by value id and lays the result out as a vertically scrolling icon
 * grid. create() hands the list to init(), which copies it into m_pEntries, reads the window
 * layout so that m_pNode gets bound, measures one icon through cellSize, and then places one unit
 * per merged entry. The caller's array is released on both ways out of init(), so create() has
 * only the window itself to clean up. The confirm button pops the window.
 */
#include "ZR_LayerMultiBoxShow.h"

#include <cstring>

#include "GUI/CCScrollView/CCScrollView.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_NodeRewardUnit.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_reward_more1.ccbi";
const char* const kIconLayout = "ccbfiles/obj_item_icon.ccbi";
// The grid scrolls at the window's own buttons' priority.
const int kScrollPriority = kCCMenuHandlerPriority - 1;

// Drops the reference the caller handed over; a null array is accepted.
void freeEntries(CCArray* entries)
{
    if (!entries)
        return;
    entries->removeAllObjects();
    entries->release();
}

bool bindNode(CCNode*& member, CCNode* node)
{
    if (node != member)
    {
        // The new node is retained before the old one is released, so a node kept alive only
        // through the old one survives the swap.
        CC_SAFE_RETAIN(node);
        CC_SAFE_RELEASE(member);
        member = node;
    }
    // True tells the layout reader that the name was taken, even when the node was already bound.
    return true;
}

}  // namespace

// m_pEntries holds the reference that came with new, which the destructor drops. m_pContainer and
// m_pScrollView are plain pointers, kept alive by the node tree under the retained m_pNode.
ZR_LayerMultiBoxShow::ZR_LayerMultiBoxShow()
    : m_pNode(nullptr)
    , cellSize(nullptr)
    , m_pEntries(new CCArray())
    , m_pContainer(nullptr)
    , m_pScrollView(nullptr)
{
    m_pEntries->init();
}

ZR_LayerMultiBoxShow::~ZR_LayerMultiBoxShow()
{
    CC_SAFE_RELEASE(m_pNode);
    CC_SAFE_RELEASE(cellSize);
    m_pEntries->removeAllObjects();
    m_pEntries->release();
}

ZR_LayerMultiBoxShow* ZR_LayerMultiBoxShow::create(CCArray* entries)
{
    ZR_LayerMultiBoxShow* window = new ZR_LayerMultiBoxShow();
    if (window->init(entries))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerMultiBoxShow::init(CCArray* entries)
{
    if (!CCLayer::init())
    {
        freeEntries(entries);
        return false;
    }
    unsigned int passed = entries ? entries->count() : 0;
    for (unsigned int i = 0; i < passed; ++i)
    {
        // Objects of another class, which the cast turns into null, are skipped.
        RewardTempleteValue* entry = dynamic_cast<RewardTempleteValue*>(entries->objectAtIndex(i));
        if (!entry)
            continue;
        RewardTempleteValue* same = nullptr;
        for (unsigned int k = 0; k < m_pEntries->count() && !same; ++k)
        {
            RewardTempleteValue* own = static_cast<RewardTempleteValue*>(m_pEntries->objectAtIndex(k));
            if (own->getValueID() == entry->getValueID())
                same = own;
        }
        // New value objects are stored, so summing never alters the caller's. For example, id 7
        // x2, id 9 x1, id 7 x3 becomes id 7 x5, id 9 x1.
        if (same)
            same->setNumber(same->getNumber() + entry->getNumber());
        else
            m_pEntries->addObject(RewardTempleteValue::create(entry->getType(), entry->getValueID(),
                                                              entry->getNumber()));
    }

    ZR_Message::removeALLMessage();
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
    {
        // Lower priorities receive touches first in cocos2d-x, and kCCMenuHandlerPriority is -128,
        // so these controls at -129 come before ordinary menus.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }

    if (m_pNode)
    {
        CCSize area = m_pNode->getContentSize();
        m_pScrollView = CCScrollView::create(area);
        m_pNode->addChild(m_pScrollView);
        m_pScrollView->setDirection(kCCScrollViewDirectionVertical);
        m_pScrollView->setTouchPriority(kScrollPriority);

        CCLayer* container = CCLayer::create();
        // Read for its bindings alone: the returned root is not added to the window, and
        // bindNode's retain keeps a bound cellSize node usable for measuring.
        zr_itemlist::readLayout(kIconLayout, this);
        CCSize icon = cellSize ? cellSize->getContentSize() : CCSizeZero;
        m_pScrollView->setContainer(container);
        m_pContainer = container;

        // Three gaps go with two icon rows in the visible area, and five gaps with the four
        // columns. With a width of 500 and icons 100 wide, gapX is (500 - 400) / 5 = 20.
        float gapY = (area.height - 2 * icon.height) / 3;
        float gapX = (area.width - kColumns * icon.width) / 5;
        float height = (float)(passed / kColumns + 1) * (icon.height + gapY) + gapY;
        container->setContentSize(CCSize(area.width, height));
        // The origin is at the bottom left, so this offset lines the container's top edge up with
        // the top of the view and the grid opens on its first row.
        m_pScrollView->setContentOffset(ccp(0, area.height - height), false);

        for (unsigned int k = 0; k < m_pEntries->count(); ++k)
        {
            RewardTempleteValue* entry = static_cast<RewardTempleteValue*>(m_pEntries->objectAtIndex(k));
            int c = (int)(k % kColumns);
            int r = (int)(k / kColumns);
            ZR_NodeRewardUnit* unit = ZR_NodeRewardUnit::create();
            if (!unit)
                continue;
            // Positions are icon centres, with rows counted down from the container's top. With
            // gapX 20 and icons 100 wide, column 0 is centred at 20 + 50 = 70 and column 1 at 100
            // + 40 + 50 = 190.
            unit->setPosition(ccp(c * icon.width + (c + 1) * gapX + icon.width / 2,
                                  height - r * icon.height - (r + 1) * gapY - icon.height / 2));
            container->addChild(unit);
            unit->setInfo(entry->getType(), entry->getValueID(), entry->getNumber());
        }
    }
    onResetWnd();
    freeEntries(entries);
    return true;
}

bool ZR_LayerMultiBoxShow::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                     CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    if (std::strcmp(pMemberVariableName, "m_pNode") == 0)
        return bindNode(m_pNode, pNode);
    if (std::strcmp(pMemberVariableName, "cellSize") == 0)
        return bindNode(cellSize, pNode);
    return false;
}

SEL_MenuHandler ZR_LayerMultiBoxShow::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when both target and name match; otherwise control falls
    // through to null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onConfirmClick", ZR_LayerMultiBoxShow::onConfirmClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMultiBoxShow::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerMultiBoxShow::onResetWnd() {}

void ZR_LayerMultiBoxShow::onConfirmClick(CCObject*)
{
    popLayer(false);
}
