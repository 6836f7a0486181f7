/*
 * Builds the pop-up with the actions for one chat player: mail, friend request, compare and gag.
 * create runs init, which stores the name and role id and then reads the layout; that reading
 * calls back into the bind and resolve methods. The handlers later work from the stored values,
 * the id for friend and compare, the name for mail and gag. Mail is the one action that also
 * removes the chat window.
 */
#include "ZR_LayerChatBoard.h"

#include "CCDirector.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_ChatTouch.h"
#include "Game/Social/ZR_FriendManager.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerChatBoard::ZR_LayerChatBoard() : m_nRoleId(0), m_pRoleName(nullptr)
{
}

ZR_LayerChatBoard::~ZR_LayerChatBoard()
{
    CC_SAFE_RELEASE(m_pRoleName);
}

ZR_LayerChatBoard* ZR_LayerChatBoard::create(const char* name, int roleId)
{
    ZR_LayerChatBoard* board = new ZR_LayerChatBoard();
    if (board->init(name, roleId))
    {
        board->autorelease();
        return board;
    }
    delete board;
    return nullptr;
}

bool ZR_LayerChatBoard::init(const char* name, int roleId)
{
    if (!CCLayer::init())
        return false;
    m_strName = name ? name : "";
    m_nRoleId = roleId;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_chat_functionlist.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    // Reaches only the nodes present now, so a control added later keeps its own priority. Lower
    // numbers are asked first, which puts this pop-up (menu priority - 3) ahead of the chat window
    // (menu priority - 1).
    zr_chat::raiseTouches(root, zr_chat::kPopupPriority);
    if (m_pRoleName)
        m_pRoleName->setString(m_strName.c_str());
    return true;
}

bool ZR_LayerChatBoard::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // The base class is asked first, so a name it takes never reaches the bind below.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    return pTarget == this && zr_window::bind(name, "m_pRoleName", pNode, m_pRoleName);
}

SEL_MenuHandler ZR_LayerChatBoard::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro itself returns the handler when target and name match; null is left for unknown
    // names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerChatBoard::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChatBoard::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onMailClick", ZR_LayerChatBoard::onMailClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAddFriendClick", ZR_LayerChatBoard::onAddFriendClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCompareClick", ZR_LayerChatBoard::onCompareClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGagClick", ZR_LayerChatBoard::onGagClick);
    return nullptr;
}

void ZR_LayerChatBoard::onCloseClick(CCObject*)
{
    popLayer(false);
}

void ZR_LayerChatBoard::onAddFriendClick(CCObject*, unsigned int)
{
    // The wait box must open before the request: for the role's own id cs_friend_add removes the
    // open boxes and shows a notice, which a box opened afterwards would cover.
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    ZR_FriendManager::getInstance()->cs_friend_add((unsigned int)m_nRoleId);
}

void ZR_LayerChatBoard::onCompareClick(CCObject*, unsigned int)
{
    ZR_TeamData::getInstance()->cs_ger_view_other((unsigned int)m_nRoleId, 0);
}

void ZR_LayerChatBoard::onGagClick(CCObject*, unsigned int)
{
    // Sent before the pop, since the name belongs to this board, which may not outlive it.
    ZR_ChatDataManager::getInstance()->cs_gag_one(m_strName.c_str());
    popLayer(true);
}

void ZR_LayerChatBoard::onMailClick(CCObject*, unsigned int)
{
    ZR_LayerChatList* window = nullptr;
    // Climbs the parents to the chat window that holds this board; without one, the click does
    // nothing.
    for (CCNode* node = getParent(); node && !window; node = node->getParent())
        window = dynamic_cast<ZR_LayerChatList*>(node);
    if (!window)
        return;
    CCDirector* director = CCDirector::sharedDirector();
    CCScene* running = director->getRunningScene();
    ZR_SceneMain* hub = running ? dynamic_cast<ZR_SceneMain*>(running->getChildByTag(kZRSceneMainTag)) : nullptr;
    if (!hub)
    {
        CCScene* scene = ZR_SceneMain::scene();
        if (!scene)
            return;
        director->replaceScene(scene);
        // replaceScene takes effect only with the next frame, so the main screen is looked up in
        // the new scene and not in the running one.
        hub = dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag));
    }
    // Made before the page changes, so a failure returns without enterLayer being called or the
    // chat window being removed.
    ZR_MailEdit* compose = ZR_MailEdit::create(m_strName);
    if (!hub || !compose)
        return;
    // The compose window takes the main screen's place directly: the friends page
    // would fetch its list and later open over a main screen no longer shown.
    hub->enterLayer(kMainLayerMain, kSubLayerFriend, false);
    if (ZR_LayerWindow* main = hub->getSubLayer())
        main->pushLayer(compose, true);
    // This board goes with the chat window; both live to the end of the frame.
    window->retain();
    window->removeFromParentAndCleanup(true);
    window->autorelease();
}
