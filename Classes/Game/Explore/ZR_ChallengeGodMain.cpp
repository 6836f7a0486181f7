/*
 * Runs the god challenge window: it registers for the counters reply on construction, and init
 * loads the layout, puts the dungeon board into a scroll view, draws the labels and asks the
 * server for the counters. The labels are drawn from ZR_RoleData alone, once at the start and
 * again on each reply, so the window keeps no counters of its own. Opening a dungeon hides the
 * board and pushes the ready screen over the window.
 */
#include "ZR_ChallengeGodMain.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_LayerGodList.h"
#include "ZR_LayerGodReady.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
const char* const kLayout = "ccbfiles/gui_main_god.ccbi";
const unsigned short kInfoRequest = 12701;
const unsigned short kInfoReply = 12702;
}  // namespace

ZR_ChallengeGodMain::ZR_ChallengeGodMain()
    : m_pScrollNode(nullptr), m_pTotalTimes(nullptr), m_pPayTimes(nullptr), times_desc(nullptr),
      m_pScrollView(nullptr)
{
    SocketClient::getInstance()->registerResponseObject(
        kInfoReply, callfuncND_selector(ZR_ChallengeGodMain::onServerMsgRecv), this);
}

ZR_ChallengeGodMain::~ZR_ChallengeGodMain()
{
    // The registration holds a raw pointer to this window, so it is removed while the client still
    // exists. This also covers a window that create deletes after a failed init.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
    CC_SAFE_RELEASE(m_pScrollNode);
    CC_SAFE_RELEASE(m_pTotalTimes);
    CC_SAFE_RELEASE(m_pPayTimes);
    CC_SAFE_RELEASE(times_desc);
    CC_SAFE_RELEASE(m_pScrollView);
}

ZR_ChallengeGodMain* ZR_ChallengeGodMain::create()
{
    ZR_ChallengeGodMain* window = new ZR_ChallengeGodMain();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_ChallengeGodMain::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    // The scroll node is the one bound member the window cannot do without; the labels may be
    // missing and are checked on use.
    if (!root || !m_pScrollNode)
        return false;
    // Measured in the window once its layout stands where it will be shown.
    addChild(root, 0, 0);
    DeviceHelper::convertScollerViewSuitable(m_pScrollNode);
    ZR_LayerGodList* board = ZR_LayerGodList::create();
    CCScrollView* view = CCScrollView::create(m_pScrollNode->getContentSize());
    if (!board || !view)
        return false;
    view->setDirection(kCCScrollViewDirectionVertical);
    // The places' buttons beneath take the taps that do not drag the board.
    view->setSwaller(false);
    view->setContainer(board);
    // The scroll view passes this size on to its container, so the board has to be set first.
    view->setContentSize(board->getContentSize());
    m_pScrollNode->addChild(view);
    // The container is placed by its bottom edge, so this offset brings the top of the board to
    // the top of the view: a view 400 high and a board 1000 high give -600.
    view->setContentOffset(CCPoint(0, view->getViewSize().height - board->getContentSize().height), false);
    // Matches the release in the destructor, so the member stays valid even if the view is taken
    // off its parent.
    view->retain();
    m_pScrollView = view;
    // Shows the counters already held in the role data until the reply to the request below
    // arrives.
    updateChallengeInfo();
    cs_challengeGod_info();
    return true;
}

void ZR_ChallengeGodMain::cs_challengeGod_info()
{
    SocketRequest::sendEmpty(kInfoRequest, kInfoReply);
}

// Only the id is used here and the body is not parsed, so the labels show what ZR_RoleData holds
// at that moment.
void ZR_ChallengeGodMain::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    if (id == kInfoReply)
        sc_challengeGod_info();
}

void ZR_ChallengeGodMain::sc_challengeGod_info()
{
    updateChallengeInfo();
}

void ZR_ChallengeGodMain::updateChallengeInfo()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (m_pPayTimes)
        m_pPayTimes->setString(ZR_Format::fill("%d", {(int)role->getChallengeEachPayPrice()}).c_str());
    // Free challenges are shown before paid ones: 2 free and 5 paid show 2 with the free caption,
    // 0 free and 5 paid show 5 with the paid caption. With none of either, it is 0 with the paid
    // caption.
    const bool free = role->getChallengeFreeTimes() != 0;
    const int times = free ? role->getChallengeFreeTimes() : role->getChallengePayTimes();
    if (m_pTotalTimes)
        m_pTotalTimes->setString(ZR_Format::fill("%d", {times}).c_str());
    if (times_desc)
        times_desc->setString(free ? "免费次数:" : "付费次数:");
}

void ZR_ChallengeGodMain::goChallengeReadyLayer(unsigned short dungeonId)
{
    if (ZR_RoleData::getInstance()->getChallengeGodTimes() == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("次数不足");
        return;
    }
    ZR_LayerGodReady* ready = ZR_LayerGodReady::create(dungeonId);
    if (!ready)
        return;
    // Hidden only once the ready screen exists, so a failed create leaves the board in view. This
    // class does not show it again by itself; that takes a call of setVisableGerList(true).
    setVisableGerList(false);
    pushLayer(ready, false);
    // Placed at the middle of the window: a size of 640 by 960 gives 320, 480.
    const CCSize size = getContentSize();
    ready->setPosition(CCPoint(size.width / 2, size.height / 2));
}

void ZR_ChallengeGodMain::setVisableGerList(bool visible)
{
    if (m_pScrollNode)
        m_pScrollNode->setVisible(visible);
}

bool ZR_ChallengeGodMain::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // The chain stops at the first name that matches, and only names unknown here reach the base
    // class.
    return zr_window::bind(name, "m_pScrollNode", pNode, m_pScrollNode)
        || zr_window::bind(name, "m_pTotalTimes", pNode, m_pTotalTimes)
        || zr_window::bind(name, "m_pPayTimes", pNode, m_pPayTimes)
        || zr_window::bind(name, "times_desc", pNode, times_desc)
        || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Offers no handlers, so a menu item in this layout that asks this window for one gets null.
SEL_MenuHandler ZR_ChallengeGodMain::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_ChallengeGodMain::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
