/*
 * Builds the gift-money page from a layout file and puts the event's list inside the layout's
 * scroller node. While the layout is read, onAssignCCBMemberVariable stores the named nodes in the
 * members; init then fits them to the window, sets the event's name and adds the list container
 * under a fixed tag. Later calls find the container again through that tag, so the page keeps no
 * pointer to it. When reply 11952 arrives, the container is told to reset.
 */
#include "ZR_MainLayerGiftMoney.h"

#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Events/ZR_GiftMoneyActivityLayer.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_LayerEventDetail.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_1.ccbi";
const unsigned short kInfoReply = 11952;
const int kContainerTag = 10;

}  // namespace

ZR_MainLayerGiftMoney::ZR_MainLayerGiftMoney() : m_pEventName(nullptr), m_pNodeScroller(nullptr), m_pNode(nullptr)
{
    SocketClient::getInstance()->registerResponseObject(
        kInfoReply, callfuncND_selector(ZR_MainLayerGiftMoney::onServerMsgRecv), this);
}

ZR_MainLayerGiftMoney::~ZR_MainLayerGiftMoney()
{
    CC_SAFE_RELEASE(m_pEventName);
    CC_SAFE_RELEASE(m_pNodeScroller);
    CC_SAFE_RELEASE(m_pNode);
    // Unregisters with the same id and target the constructor used, and touches the client only
    // while it still exists.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
}

ZR_MainLayerGiftMoney* ZR_MainLayerGiftMoney::create()
{
    ZR_MainLayerGiftMoney* page = new ZR_MainLayerGiftMoney();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_MainLayerGiftMoney::init()
{
    if (!CCLayer::init())
        return false;
    // A missing root does not fail init: the page is still returned, just without the layout's
    // nodes.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Has to run before the container is created below, because the container takes its size from
    // the scroller's content size.
    ZR_LayerEventDetail::fitToWindowHeight(m_pNodeScroller, m_pNode, m_pEventName);
    if (m_pEventName)
        m_pEventName->setString(ZR_GiftMoneyManager::getInstance()->getActivityName().c_str());
    if (m_pNodeScroller)
    {
        if (ZR_GiftMoneyActivityLayer* container = ZR_GiftMoneyActivityLayer::create(m_pNodeScroller->getContentSize()))
            m_pNodeScroller->addChild(container, 0, kContainerTag);
    }
    return true;
}

bool ZR_MainLayerGiftMoney::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The binds are tried in turn and the first match ends the chain; a name none of them takes
    // goes to the base class.
    return bind(name, "m_pEventName", pNode, m_pEventName) || bind(name, "m_pNodeScroller", pNode, m_pNodeScroller) ||
           bind(name, "m_pNode", pNode, m_pNode) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

CCScrollView* ZR_MainLayerGiftMoney::getScrollow()
{
    // The cast also gives null when no child carries the tag, so both cases end in a null scroll
    // view.
    ZR_GiftMoneyActivityLayer* container =
        m_pNodeScroller ? dynamic_cast<ZR_GiftMoneyActivityLayer*>(m_pNodeScroller->getChildByTag(kContainerTag))
                        : nullptr;
    return container ? container->getScrollor() : nullptr;
}

void ZR_MainLayerGiftMoney::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id) || id != kInfoReply || !m_pNodeScroller)
        return;
    if (ZR_GiftMoneyActivityLayer* container =
            dynamic_cast<ZR_GiftMoneyActivityLayer*>(m_pNodeScroller->getChildByTag(kContainerTag)))
        container->reset();
}
