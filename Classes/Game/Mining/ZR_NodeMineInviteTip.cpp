/*
 * Shows a badge while mine invitations wait and requests their list when tapped. Two server
 * messages and one local notification mark the badge dirty, and onResetWnd works out from the data
 * manager whether it is visible. mayRequestList links the tap to the reply: a tap clears it and
 * the list reply sets it again.
 */
#include "ZR_NodeMineInviteTip.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "support/CCNotificationCenter.h"

#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kInvitePush = 13719;
const unsigned short kInviteList = 13721;

}  // namespace

// Registration happens in the constructor and removal in the destructor, so the two stay paired
// even when init fails and create deletes the object.
ZR_NodeMineInviteTip::ZR_NodeMineInviteTip() : m_pNodeNum(nullptr), m_pInviteNum(nullptr), mayRequestList(true)
{
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kInvitePush, callfuncND_selector(ZR_NodeMineInviteTip::onServerMsgRecv), this);
    client->registerResponseObject(kInviteList, callfuncND_selector(ZR_NodeMineInviteTip::onServerMsgRecv), this);
}

ZR_NodeMineInviteTip::~ZR_NodeMineInviteTip()
{
    CC_SAFE_RELEASE(m_pNodeNum);
    CC_SAFE_RELEASE(m_pInviteNum);
    // The client is reached only while it still exists, since the badge may be destroyed after it
    // at shutdown.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kInvitePush, this);
        SocketClient::getInstance()->unregisterResponseObject(kInviteList, this);
    }
    // The notification center does not retain its observers, so a badge left registered would be
    // called after its destruction.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
}

ZR_NodeMineInviteTip* ZR_NodeMineInviteTip::create()
{
    ZR_NodeMineInviteTip* tip = new ZR_NodeMineInviteTip();
    if (tip->init())
    {
        tip->autorelease();
        // The tag lets the parent find the badge with getChildByTag.
        tip->setTag(kZRNodeMineInviteTipTag);
        return tip;
    }
    delete tip;
    return nullptr;
}

bool ZR_NodeMineInviteTip::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that cannot be read does not fail init. The two members then stay null, which is
    // why onResetWnd tests them.
    if (CCNode* root = zr_window::readLayout("ccbfiles/obj_mining_chat.ccbi", this))
        addChild(root);
    onResetWnd();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(ZR_NodeMineInviteTip::RefreshMessageCallback), "mine_msg_iv_list", nullptr);
    return true;
}

bool ZR_NodeMineInviteTip::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    return zr_window::bind(name, "m_pNodeNum", pNode, m_pNodeNum) ||
           zr_window::bind(name, "m_pInviteNum", pNode, m_pInviteNum);
}

SEL_MenuHandler ZR_NodeMineInviteTip::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMineInviteClick", ZR_NodeMineInviteTip::onMineInviteClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeMineInviteTip::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Adds the newly announced invitations to those already in the list: 2 new and 3 listed give 5, so
// the badge shows; 0 and 0 hide it. A negative sum counts as 0.
void ZR_NodeMineInviteTip::onResetWnd()
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    int n = manager->getNewPartnerInviteNum() + (int)manager->GetVecMinePartnerInvite().size();
    if (n < 0)
        n = 0;
    if (m_pNodeNum)
        m_pNodeNum->setVisible(n > 0);
    if (m_pInviteNum)
        m_pInviteNum->setString(" ");
    setVisible(n > 0);
}

void ZR_NodeMineInviteTip::onMineInviteClick(CCObject*)
{
    // Taps are ignored while a list request is open, so repeated tapping sends one request.
    if (!mayRequestList)
        return;
    ZR_MiningDataManager::getInstance()->cs_mine_partner_invite_list();
    mayRequestList = false;
}

void ZR_NodeMineInviteTip::RefreshMessageCallback(CCObject*)
{
    dirty();
}

void ZR_NodeMineInviteTip::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // A message without a usable body is dropped before its id is looked at, and changes neither
    // the flag nor the badge.
    if (!zr_replyBody(data, &id))
        return;
    if (id == kInviteList)
    {
        // Only the list reply allows the next request; a pushed invitation just refreshes the
        // badge.
        mayRequestList = true;
        dirty();
    }
    else if (id == kInvitePush)
        dirty();
}
