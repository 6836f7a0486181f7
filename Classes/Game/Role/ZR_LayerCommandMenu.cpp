/*
 * Runs the shared life of a sliding command menu, from loading its layout to removing it after the
 * closing animation. A derived menu calls initWithLayout and then buildList, and both reads bind
 * named nodes through onAssignCCBMemberVariable. The node bound as scrollsize then sets the width
 * of the scrolling row and the area outside which a touch closes the menus. Closing ends in
 * onCloseComplete, called by the animation manager or directly when there is none. The remaining
 * helpers give derived menus hub switching, level checks, notices and server replies.
 */
#include "ZR_LayerCommandMenu.h"

#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerCommandMenu::ZR_LayerCommandMenu()
    : m_pAnimationManager(nullptr)
    , m_pScrollView(nullptr)
    , scrollsize(nullptr)
{
}

ZR_LayerCommandMenu::~ZR_LayerCommandMenu()
{
    // The manager may outlive this menu if something else holds it, so the callback is cleared
    // before the reference is dropped. m_pScrollView is not released here because it was never
    // retained; its frame owns it.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(scrollsize);
}

bool ZR_LayerCommandMenu::initWithLayout(const char* layout)
{
    if (!CCLayer::init())
        return false;
    // Also fills m_pAnimationManager, which the destructor releases. If no root comes back the
    // menu still initialises, only without content.
    CCNode* root = zr_window::readLayout(layout, this, &m_pAnimationManager);
    if (root)
        addChild(root);
    return true;
}

void ZR_LayerCommandMenu::buildList(CCNode* frame, const char* listLayout)
{
    if (!frame)
    {
        CCLog("ZR_LayerCommandMenu: no frame for the list '%s'", listLayout);
        return;
    }
    m_pScrollView = CCScrollView::create(frame->getContentSize());
    if (!m_pScrollView)
        return;
    frame->addChild(m_pScrollView);
    m_pScrollView->setDirection(kCCScrollViewDirectionHorizontal);
    m_pScrollView->setTouchPriority(kTouchPriority);

    CCNode* root = zr_window::readLayout(listLayout, this);
    if (!root)
        return;
    // The container must be set before the content size, since the scroll view passes that size on
    // to its container. A row 1000 wide in a frame 640 wide can then scroll by 360.
    m_pScrollView->setContainer(root);
    if (scrollsize)
        m_pScrollView->setContentSize(scrollsize->getContentSize());
    // Starts the row at the frame's lower left corner, whatever position the layout gave its root.
    root->setPosition(CCPointZero);
}

void ZR_LayerCommandMenu::onOpen()
{
    if (m_pAnimationManager)
    {
        // A callback left from an interrupted close would otherwise fire when "open" ends and
        // remove the menu just shown.
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
        m_pAnimationManager->runAnimationsForSequenceNamed("open");
    }
    ZR_Message::removeALLMessage();
}

void ZR_LayerCommandMenu::onClose()
{
    // Goes up before the animation starts, so taps are blocked while the menu slides out;
    // onCloseComplete takes it down again.
    ZR_Message::sharedZR_Message()->showMessage(10.0f);
    if (m_pAnimationManager)
    {
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerCommandMenu::onCloseComplete));
        m_pAnimationManager->runAnimationsForSequenceNamed("close");
    }
    else
    {
        // Without timelines nothing would ever report the end of the animation, so the menu is
        // removed at once.
        onCloseComplete();
    }
}

void ZR_LayerCommandMenu::onCloseComplete()
{
    // Leaving the parent and clearing the callback drop the last references; keep the
    // menu until the end of the frame.
    retain();
    autorelease();
    ZR_Message::removeALLMessage();
    removeFromParentAndCleanup(true);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

// While "close" is running the manager holds a reference to the menu and the menu one to the
// manager. Clearing the callback breaks that cycle if the menu leaves the scene before the
// timeline ends.
void ZR_LayerCommandMenu::onExit()
{
    CCLayer::onExit();
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerCommandMenu::registerWithTouchDispatcher()
{
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ZR_LayerCommandMenu::ccTouchBegan(CCTouch* pTouch, CCEvent*)
{
    // Until scrollsize is bound there is no area to compare with, so the touch is left to others.
    if (!pTouch || !scrollsize)
        return false;
    ZR_SceneMain* hub = findHub();
    if (!hub)
        return false;
    CCPoint p = scrollsize->convertToNodeSpace(pTouch->getLocation());
    const CCSize& size = scrollsize->getContentSize();
    // The point is relative to the node's lower left corner. With a size of 600 by 120, (300, 130)
    // and (-5, 50) close the menus, while (300, -20) does not, because the area below counts as
    // inside.
    if (p.x >= 0 && p.x <= size.width && p.y <= size.height)
        return false;
    hub->onCloseCommander();
    return true;
}

bool ZR_LayerCommandMenu::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pMemberVariableName && strcmp(pMemberVariableName, "scroller") == 0)
    {
        // Lets a touch that begins on an entry reach the scroll list as well, so the row can be
        // dragged from there.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return false;
    }
    // Returns true from inside the macro on a match; the final false leaves other names unclaimed.
    ZR_BIND_NODE("scrollsize", scrollsize);
    return false;
}

SEL_MenuHandler ZR_LayerCommandMenu::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerCommandMenu::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// Looks the hub up anew on each call, so no pointer to it can go stale after a scene change. A
// node of another class under the same tag gives null.
ZR_SceneMain* ZR_LayerCommandMenu::findHub()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
}

std::string ZR_LayerCommandMenu::openAtText(int level)
{
    return ZR_Format::fill("%d级开启", {level});
}

std::string ZR_LayerCommandMenu::openNoticeText(int level)
{
    return ZR_Format::fill("主公，此功能%d级开放", {level});
}

void ZR_LayerCommandMenu::enterHubLayer(int main, int sub)
{
    if (ZR_SceneMain* hub = findHub())
        hub->enterLayer(main, sub, false);
}

void ZR_LayerCommandMenu::showNotice(const std::string& text)
{
    ZR_Message::sharedZR_Message()->showMessage(text.c_str());
}

// Reaching the limit is enough: with a limit of 20, level 20 passes and level 19 shows the notice.
// Because of that notice it suits a tap on an entry, not a silent check while drawing.
bool ZR_LayerCommandMenu::isOpen(int limit)
{
    if (ZR_RoleData::getInstance()->getLevel() >= limit)
        return true;
    showNotice(openNoticeText(limit));
    return false;
}

void ZR_LayerCommandMenu::showWait(const char* text, float seconds)
{
    ZR_Message::sharedZR_Message()->showMessage(text, seconds);
}

// onServerMsgRecv is virtual, so the reply arrives in the derived menu's version.
void ZR_LayerCommandMenu::listen(unsigned short id)
{
    SocketClient::getInstance()->registerResponseObject(
        id, callfuncND_selector(ZR_LayerCommandMenu::onServerMsgRecv), this);
}

// Removes one id only, so a menu that listens for several must call this for each.
void ZR_LayerCommandMenu::stopListening(unsigned short id)
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// Accepts null, as setText does, so a node the layout lacks is simply skipped.
void ZR_LayerCommandMenu::setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void ZR_LayerCommandMenu::setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}
