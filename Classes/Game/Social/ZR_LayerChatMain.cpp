/*
 * Shows a chat button that can be dragged, slides to the nearest screen edge when let go and opens
 * the chat window on a tap. A pushed message sets m_bActive, and the "active" sequence then
 * repeats until a tap clears it. m_bDragged carries the difference between tap and drag from
 * ccTouchMoved to ccTouchEnded. While the chat window is in the running scene, the button takes no
 * new touch and pushes don't set the mark.
 */
#include "ZR_LayerChatMain.h"

#include <cmath>
#include <cstring>

#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_LayerChatList.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "SocketClient.h"
#include "actions/CCActionInterval.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "cocoa/CCArray.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#include "menu_nodes/CCMenu.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_chat_btn.ccbi";
// cocos2d-x asks lower priorities first; -128 is also the default level of CCMenu.
const int kTouchPriority = -128;
const unsigned short kPushed = 12603;
const int kChatWindowTag = 111;
const int kChatWindowZ = 7;
const float kDragThreshold = 3.0f;
const float kSnapSeconds = 0.1f;

// The window is found by its tag among the scene's direct children, so onChatClick has to set that
// tag and add the window to the scene itself.
bool chatWindowOpen()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene && scene->getChildByTag(kChatWindowTag);
}

}  // namespace

ZR_LayerChatMain::ZR_LayerChatMain()
    : m_pRootNode(nullptr)
    , m_pSprite(nullptr)
    , m_pAnimationManager(nullptr)
    , m_bDragged(false)
    , m_bActive(false)
{
    SocketClient::getInstance()->registerResponseObject(
        kPushed, callfuncND_selector(ZR_LayerChatMain::onServerMsgRecv), this);
}

ZR_LayerChatMain::~ZR_LayerChatMain()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kPushed, this);
    // The manager may outlive this layer through another reference, so its callback is cleared
    // before the layer is gone.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pRootNode);
    CC_SAFE_RELEASE(m_pSprite);
}

ZR_LayerChatMain* ZR_LayerChatMain::create()
{
    ZR_LayerChatMain* button = new ZR_LayerChatMain();
    if (button->init())
    {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool ZR_LayerChatMain::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    // A missing layout isn't a failure: create still returns a layer, but one with no root and
    // touches not enabled. That is why other methods test m_pRootNode and m_pAnimationManager.
    if (!root)
        return true;
    CC_SAFE_RETAIN(m_pAnimationManager);
    m_pRootNode = root;
    m_pRootNode->retain();
    addChild(root);
    setTouchEnabled(true);
    m_screenSize = CCDirector::sharedDirector()->getWinSize();
    CCSize button = m_pSprite ? m_pSprite->getContentSize() : CCSizeZero;
    // Starts in the top right corner, with the position taken as the button's centre: a button of
    // 80 by 80 on a screen of 960 by 640 goes to (920, 600). Without the sprite the size is zero
    // and the root sits exactly in the corner.
    root->setPosition(ccp(m_screenSize.width - button.width / 2, m_screenSize.height - button.height / 2));
    onResetWnd();
    return true;
}

void ZR_LayerChatMain::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!m_pAnimationManager)
        return;
    if (m_bActive)
    {
        // Each end of the sequence starts it again while the mark stays set.
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerChatMain::dirty));
        m_pAnimationManager->runAnimationsForSequenceNamed("active");
    }
    else
    {
        // The callback is removed before the idle sequence runs; otherwise the end of that
        // sequence would call dirty and start it over.
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
        m_pAnimationManager->runAnimationsForSequenceNamed("noactive");
    }
}

void ZR_LayerChatMain::onExit()
{
    // Stops the repeating sequence from asking for a refresh of a layer that has left the scene.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    ZR_LayerWindow::onExit();
}

// The message itself isn't read; its arrival is enough to set the mark.
void ZR_LayerChatMain::onServerMsgRecv(CCNode*, void*)
{
    if (chatWindowOpen())
        return;
    m_bActive = true;
    dirty();
}

void ZR_LayerChatMain::registerWithTouchDispatcher()
{
    // The last argument swallows touches: one accepted by ccTouchBegan doesn't go on to targets
    // further down the order.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ZR_LayerChatMain::ccTouchBegan(CCTouch* pTouch, CCEvent*)
{
    if (!m_pSprite || !isVisible() || chatWindowOpen())
        return false;
    // A sibling with a higher z order blocks the button wherever it lies and even if it is hidden;
    // one with the same z order doesn't.
    if (CCNode* parent = getParent())
    {
        CCArray* siblings = parent->getChildren();
        for (unsigned int i = 0; siblings && i < siblings->count(); ++i)
        {
            CCNode* sibling = dynamic_cast<CCNode*>(siblings->objectAtIndex(i));
            if (sibling && sibling != this && sibling->getZOrder() > getZOrder())
                return false;
        }
    }
    // The test runs in the sprite's own space, so it follows the button wherever it was dragged. A
    // touch exactly on the border misses.
    const CCPoint at = m_pSprite->convertToNodeSpace(pTouch->getLocation());
    const CCSize size = m_pSprite->getContentSize();
    if (!(at.x > 0 && at.x < size.width && at.y > 0 && at.y < size.height))
        return false;
    m_bDragged = false;
    m_lastDelta = CCPointZero;
    return true;
}

void ZR_LayerChatMain::ccTouchMoved(CCTouch* pTouch, CCEvent*)
{
    if (!m_pRootNode)
        return;
    const CCPoint delta = pTouch->getDelta();
    m_lastDelta = delta;
    m_pRootNode->setPosition(ccpAdd(m_pRootNode->getPosition(), delta));
    // The threshold applies to a single step, not to the whole path: four steps of 2 points move
    // the button by 8 and still count as a tap, while one step of 4 makes it a drag.
    if (fabsf(delta.x) > kDragThreshold || fabsf(delta.y) > kDragThreshold)
        m_bDragged = true;
}

// Picks the nearest edge from the distances to left, right, bottom and top, where a tie keeps the
// earlier one. With a screen of 960 by 640 and a button of 80 by 80, (700, 500) gives 700, 260,
// 500 and 140, so the top wins and the result is (700, 600).
CCPoint ZR_LayerChatMain::snapPosition(const CCPoint& p, const CCSize& button, const CCSize& screen)
{
    const float w = button.width, h = button.height, W = screen.width, H = screen.height;
    const float distances[4] = {p.x, W - p.x, p.y, H - p.y};
    int edge = 0;
    for (int i = 1; i < 4; ++i)
    {
        if (distances[i] < distances[edge])
            edge = i;
    }
    // Keeps the coordinate along the edge at least half a button from the corners: (20, 10) is
    // nearest to the bottom, and its x of 20 is raised to 40, giving (40, 40).
    const float y = p.y < h / 2 ? h / 2 : (H - p.y < h / 2 ? H - h / 2 : p.y);
    const float x = p.x < w / 2 ? w / 2 : (W - p.x < w / 2 ? W - w / 2 : p.x);
    switch (edge)
    {
    case 0: return ccp(w / 2, y);
    case 1: return ccp(W - w / 2, y);
    case 2: return ccp(x, h / 2);
    default: return ccp(x, H - h / 2);
    }
}

void ZR_LayerChatMain::ccTouchEnded(CCTouch* pTouch, CCEvent*)
{
    // A tap goes on to the snap below too, because steps under the threshold may have moved the
    // button off its edge.
    if (!m_bDragged)
        onChatClick();
    if (!m_pRootNode || !m_pSprite)
        return;
    const CCPoint p = ccpAdd(m_pRootNode->getPosition(), pTouch ? pTouch->getDelta() : CCPointZero);
    const CCPoint to = snapPosition(p, m_pSprite->getContentSize(), m_screenSize);
    m_pRootNode->runAction(CCMoveTo::create(kSnapSeconds, to));
}

void ZR_LayerChatMain::onChatClick()
{
    // The mark is cleared before the window is created, so the repeating sequence stops even if
    // that fails.
    m_bActive = false;
    onResetWnd();
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ZR_LayerChatList* chat = ZR_LayerChatList::create(kChatChannelWorld);
    if (!scene || !chat)
        return;
    chat->setTag(kChatWindowTag);
    scene->addChild(chat, kChatWindowZ);
}

bool ZR_LayerChatMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // Nothing is stored for this name; the menu is just told to let touches through to what lies
    // beneath it.
    if (pMemberVariableName && strcmp(pMemberVariableName, "scroller") == 0)
    {
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return false;
    }
    // On a match the macro retains the sprite, which the destructor releases, and returns true
    // from this method.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSprite", CCSprite*, m_pSprite);
    return false;
}

// The layout's buttons get no handlers from this class; taps are recognised by the touch methods
// above.
SEL_MenuHandler ZR_LayerChatMain::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerChatMain::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
