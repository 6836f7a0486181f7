/*
 * Shows how many players bet on each of two sides and opens a stake popup for either. The
 * constructor subscribes to two server replies; init then loads the layout, which binds the node
 * members, and builds the bars on them before the first drawing. No figures are kept here:
 * onResetWnd reads them from the ZR_WorldWarData singleton each time. A reply with one of the two
 * ids calls dirty() instead of drawing directly.
 */
#include "ZR_LayerWorldGuess.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "Game/CrossServer/ZR_LayerWorldWarGuessBuy.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// One table drives both registration and removal, so the two cannot drift apart. onServerMsgRecv
// tests the ids by itself, so a new id has to be added there too.
const unsigned short kReplies[] = {14616, 14614};

}  // namespace

ZR_LayerWorldGuess::ZR_LayerWorldGuess()
    : m_pGetNumRight(nullptr), m_pGetNumLeft(nullptr), m_pEvenBar(nullptr), m_pOddBar(nullptr), m_pTTFLeft(nullptr),
      m_pTTFRight(nullptr), m_pBtnRight(nullptr), m_pBtnLeft(nullptr), m_pOdd(nullptr), m_pEven(nullptr),
      m_pPercentRight(nullptr), m_pPercentLeft(nullptr)
{
    // Registration happens in the constructor, so the destructor's removal has its counterpart
    // even when init fails and create deletes the object.
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerWorldGuess::onServerMsgRecv), this);
}

ZR_LayerWorldGuess::~ZR_LayerWorldGuess()
{
    // One release per node bound from the layout, so a new bound member needs its own line. m_pOdd
    // and m_pEven are not released here, and the class must therefore not retain them.
    CC_SAFE_RELEASE(m_pGetNumRight);
    CC_SAFE_RELEASE(m_pGetNumLeft);
    CC_SAFE_RELEASE(m_pEvenBar);
    CC_SAFE_RELEASE(m_pOddBar);
    CC_SAFE_RELEASE(m_pTTFLeft);
    CC_SAFE_RELEASE(m_pTTFRight);
    CC_SAFE_RELEASE(m_pBtnRight);
    CC_SAFE_RELEASE(m_pBtnLeft);
    CC_SAFE_RELEASE(m_pPercentRight);
    CC_SAFE_RELEASE(m_pPercentLeft);
    // The socket singleton can be gone at shutdown, so it is asked for just while alive. Skipping
    // the removal at other times would leave a registration pointing at a deleted popup.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// The popup comes back autoreleased: the caller has to add it to a parent or retain it. If init
// fails, the object is not in the pool yet, so a plain delete is right.
ZR_LayerWorldGuess* ZR_LayerWorldGuess::create()
{
    ZR_LayerWorldGuess* popup = new ZR_LayerWorldGuess();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerWorldGuess::init()
{
    if (!CCLayer::init())
        return false;
    // Loading calls back into onAssignCCBMemberVariable, so the node members are set from here on.
    // With no layout, init goes on with unbound members and still returns true.
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_main_killsger06.ccbi", this))
        addChild(root);
    // The bars are built from the bound sprites, hence after the layout, and before onResetWnd,
    // which sets their percentages.
    m_pOdd = zr_worldwar::makeBar(m_pOddBar, 0.5f, 0, 0, 1);
    m_pEven = zr_worldwar::makeBar(m_pEvenBar, 0.5f, 0, 0, 1);
    onResetWnd();
    return true;
}

void ZR_LayerWorldGuess::onResetWnd()
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    // These nodes are shown first and hidden below if a stake exists, so each redraw gives the
    // right result whatever the previous one left.
    CCNode* betting[] = {m_pBtnRight, m_pBtnLeft, m_pTTFLeft, m_pTTFRight};
    for (CCNode* node : betting)
        if (node)
            node->setVisible(true);
    zr_worldwar::setText(m_pGetNumLeft, ZR_Format::fill("押注人数:%d", {ladder->getGuessOddNum()}));
    zr_worldwar::setText(m_pGetNumRight, ZR_Format::fill("押注人数:%d", {ladder->getGuessEvenNum()}));
    // One percent of bar per 1000 bettors; the timer stops at 100.
    if (m_pOdd)
        m_pOdd->setPercentage((float)(ladder->getGuessOddNum() / 1000));
    // The division is done on whole numbers before the cast: 999 bettors leave a bar at 0, and
    // 25700 set it to 25.
    if (m_pEven)
        m_pEven->setPercentage((float)(ladder->getGuessEvenNum() / 1000));
    if (ladder->getGuessCoin() > 0)
        for (CCNode* node : betting)
            if (node)
                node->setVisible(false);
    ZR_LayerWindow::onResetWnd();
}

// Left is the odd side, passed as false; right passes true for even. The count labels use the same
// pairing.
void ZR_LayerWorldGuess::onGiveLeft(CCObject*)
{
    if (ZR_LayerWorldWarGuessBuy* stake = ZR_LayerWorldWarGuessBuy::create(false))
        pushLayer(stake, false);
}

void ZR_LayerWorldGuess::onGiveRight(CCObject*)
{
    if (ZR_LayerWorldWarGuessBuy* stake = ZR_LayerWorldWarGuessBuy::create(true))
        pushLayer(stake, false);
}

void ZR_LayerWorldGuess::onCloseClick(CCObject*)
{
    popLayer(true);
}

void ZR_LayerWorldGuess::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    if (id == 14614)
        ZR_Message::removeALLMessage();
    // The reply's contents are not passed on. The redraw takes its numbers from ZR_WorldWarData,
    // which has to be up to date by then.
    if (id == 14614 || id == 14616)
        dirty();
}

// The chain stops at the first bind that accepts the name, and an unmatched name goes to the base
// class. The strings must equal the variable names in the layout.
bool ZR_LayerWorldGuess::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    return bind(name, "m_pTTFLeft", pNode, m_pTTFLeft) || bind(name, "m_pTTFRight", pNode, m_pTTFRight) ||
           bind(name, "m_pGetNumRight", pNode, m_pGetNumRight) || bind(name, "m_pGetNumLeft", pNode, m_pGetNumLeft) ||
           bind(name, "m_pBtnRight", pNode, m_pBtnRight) || bind(name, "m_pBtnLeft", pNode, m_pBtnLeft) ||
           bind(name, "m_pPercentRight", pNode, m_pPercentRight) ||
           bind(name, "m_pPercentLeft", pNode, m_pPercentLeft) || bind(name, "m_pEvenBar", pNode, m_pEvenBar) ||
           bind(name, "m_pOddBar", pNode, m_pOddBar) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Each macro returns its handler if the target is this popup and the name matches, so reaching the
// end means an unknown selector.
SEL_MenuHandler ZR_LayerWorldGuess::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerWorldGuess::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGiveLeft", ZR_LayerWorldGuess::onGiveLeft);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGiveRight", ZR_LayerWorldGuess::onGiveRight);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWorldGuess::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
