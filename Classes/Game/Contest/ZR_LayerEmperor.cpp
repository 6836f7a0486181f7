/*
 * Shows the emperor contest bracket and reacts to what the server sends about it. The page draws
 * from ZR_EmperorDataManager in onResetWnd, a scheduled tick runs the countdown, and replies come
 * in through onServerMsgRecv, which opens popups, refreshes the page or adds rows to the live
 * view. ZR_NodeEmperorHead is the cell for one player, built anew at each reset. The static rules
 * turn round, game number and time left into texts and button counts. The visibility of
 * m_pNodeLive is the switch between bracket and live view and decides which of them takes the
 * taps.
 */
#include "ZR_LayerEmperor.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/Contest/ZR_ContestList.h"
#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_EmperorLiveData.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/Contest/ZR_LayerEmperorBet.h"
#include "Game/Contest/ZR_LayerEmperorGuess.h"
#include "Game/Contest/ZR_LayerEmperorHelp.h"
#include "Game/Contest/ZR_LayerEmperorReplay.h"
#include "Game/Contest/ZR_NodeEmperorRpUnit.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LabelFit.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_kingup.ccbi";
const char* const kHeadLayout = "ccbfiles/obj_role_unit4.ccbi";
// A name under a head keeps clear of the bracket's lines beside it.
const float kNameWidth = 40;
// The constructor and the destructor both walk this list, and onServerMsgRecv has a case for each
// id, so a new reply needs an entry here and a case there.
const unsigned short kReplies[] = {12816, 12811, 12808, 12806, 12820, 12804};
// Shorter than a second, so the seconds in the label do not normally skip a value between two
// ticks.
const float kTickSeconds = 0.8f;
const float kWaitSeconds = 15.0f;
// The notice shown on reply 12820 promises closing after one minute, so this value and that text
// must change together.
const float kLiveCloseSeconds = 60.0f;

// A member stays null when the layout has no node of its name, so labels are set through this
// check.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Seconds from the server clock to the low 32 bits of `next`, signed.
long long secondsTo(unsigned long long next)
{
    // The result is read as a signed 32-bit number, so a start already past comes out negative: a
    // next of 1000 at server time 1010 gives -10, not a huge positive number.
    return (int)((unsigned int)next - SocketClient::getInstance()->getServerTime());
}

// The notice raised here is taken down by reply 12804, which also restarts the tick and has the
// page redrawn.
void askState()
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_EmperorDataManager::getInstance()->cs_emperor_enter();
}

}  // namespace

// ---------------------------------------------------------------------------
// The head cell

ZR_NodeEmperorHead* ZR_NodeEmperorHead::create(CCObject* player)
{
    // The new cell starts with one reference: autorelease hands it over on success, and a failed
    // init leaves it to be deleted directly. init fails when the object is null or not a
    // ZR_EmperorData.
    ZR_NodeEmperorHead* cell = new ZR_NodeEmperorHead();
    if (cell->init(player))
    {
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

ZR_NodeEmperorHead::ZR_NodeEmperorHead() : m_pPlayer(nullptr), roleName(nullptr), roleIcon(nullptr), m_pTap(nullptr) {}

ZR_NodeEmperorHead::~ZR_NodeEmperorHead()
{
    // Gives back the reference taken on the player in init and those held on the nodes bound from
    // the layout. m_pTap is not retained; it goes with the cell's children.
    CC_SAFE_RELEASE(m_pPlayer);
    CC_SAFE_RELEASE(roleName);
    CC_SAFE_RELEASE(roleIcon);
}

bool ZR_NodeEmperorHead::init(CCObject* object)
{
    ZR_EmperorData* player = dynamic_cast<ZR_EmperorData*>(object);
    if (!player)
        return false;
    // Reading the layout with this cell as owner calls onAssignCCBMemberVariable, which fills
    // roleName and roleIcon; the steps below rely on that.
    if (CCNode* root = zr_window::readLayout(kHeadLayout, this))
        addChild(root);
    // The head layout is shared with lists that scroll: the tap over the icon is the cell's own.
    if (roleIcon)
    {
        // The item has no picture; its content size alone gives it the icon's area to be touched.
        CCMenuItem* tap = CCMenuItem::create(this, menu_selector(ZR_NodeEmperorHead::onCompareClick));
        const CCRect box = roleIcon->boundingBox();
        tap->setContentSize(box.size);
        tap->setPosition(CCPoint(box.getMidX(), box.getMidY()));
        m_pTap = CCMenu::create(tap, NULL);
        // CCMenu places itself at the middle of the window by default, so it is moved to the
        // origin for the item's position to be the icon's.
        m_pTap->setPosition(CCPointZero);
        addChild(m_pTap);
    }
    // The cell keeps its own reference, so a tap can still read the player after the array it came
    // from is emptied.
    player->retain();
    m_pPlayer = player;
    setRoleName(player->getRoleName());
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The frames must be in the cache before spriteFrameByName looks one up below.
    frames->addSpriteFramesWithFile("pic_2.plist");
    if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(player->getTitle()))
    {
        // Sex 1 takes the M frame, any other value the F frame. A missing title, name or frame
        // leaves the layout's own picture in place.
        const char* name = player->getSex() == 1 ? title->getMFaceFrame() : title->getFFaceFrame();
        if (CCSpriteFrame* frame = name ? frames->spriteFrameByName(name) : nullptr)
            if (roleIcon)
                roleIcon->setDisplayFrame(frame);
    }
    return true;
}

void ZR_NodeEmperorHead::setRoleName(const char* text)
{
    if (!roleName)
        return;
    roleName->setString(text ? text : "");
    zr_window::fitLabelWidth(roleName, kNameWidth);
}

// Does nothing for a cell without an icon, which has no menu. A new cell starts out tappable.
void ZR_NodeEmperorHead::setTappable(bool tappable)
{
    if (m_pTap)
        m_pTap->setEnabled(tappable);
}

void ZR_NodeEmperorHead::onCompareClick(CCObject*)
{
    if (!m_pPlayer)
        return;
    // The role's own head is answered here, without a request to the server.
    if (m_pPlayer->getRoleID() == ZR_RoleData::getInstance()->getUID())
    {
        ZR_Message::sharedZR_Message()->showMessage("不能对比自己");
        return;
    }
    ZR_TeamData::getInstance()->cs_ger_view_other(m_pPlayer->getRoleID(), 0);
}

bool ZR_NodeEmperorHead::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "roleName", pNode, roleName) || bind(name, "roleIcon", pNode, roleIcon);
}

SEL_MenuHandler ZR_NodeEmperorHead::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCompareClick", ZR_NodeEmperorHead::onCompareClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeEmperorHead::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

// ---------------------------------------------------------------------------
// Rules of the screen

std::string ZR_LayerEmperor::roundText(unsigned char round, unsigned char lround, long long remaining)
{
    // From round 4 on the line announces the next edition instead of a game.
    if (round >= 4)
        return "下一届开始时间";
    const char* stage = round == 1 ? "四强赛" : round == 2 ? "半决赛" : round == 3 ? "决赛" : "";
    // Once the start is reached, lround itself is the game shown; while time is left, it is the
    // one after: round 2 with lround 1 gives game 1 at 0 seconds and game 2 at 30. An lround of 0
    // falls through to the line below, so the text never says game 0.
    if (remaining < 1 && lround != 0)
        return ZR_Format::fill("%s 第%d局", {stage, (int)lround});
    return ZR_Format::fill("%s  第%d局", {stage, (int)lround + 1});
}

int ZR_LayerEmperor::replayButtonsShown(unsigned char round, unsigned char lround, long long remaining)
{
    // True from lround 2 on, or at lround 1 while the clock runs toward another game. Round 2 with
    // lround 1 thus gives 6 buttons at 30 seconds left and 4 at 0.
    const bool gameDone = lround >= 2 || (lround == 1 && remaining >= 1);
    // Positions 1 to 4 belong to round 1, 5 and 6 to round 2, and 7 to round 3. Each round keeps
    // the buttons of those before it and adds its own once gameDone holds.
    switch (round)
    {
    case 1: return gameDone ? 4 : 0;
    case 2: return gameDone ? 6 : 4;
    case 3: return gameDone ? 7 : 6;
    case 4: return 7;
    default: return 0;
    }
}

void ZR_LayerEmperor::betButtonsOfDay(const std::tm& local, bool shown[7])
{
    // Cleared first, so the early return and the days without an offer leave seven false values
    // and the caller need not initialise the array.
    for (int i = 0; i < 7; ++i)
        shown[i] = false;
    // The offer runs from 00:00:00 to 19:59:59; hour 20 is the first one closed.
    if (local.tm_hour < 0 || local.tm_hour > 19)
        return;
    // tm_wday counts from Sunday as 0, so 4, 5 and 6 are Thursday, Friday and Saturday, one day
    // for each round's matches.
    switch (local.tm_wday)
    {
    case 4:
        for (int i = 0; i < 4; ++i)
            shown[i] = true;
        break;
    case 5:
        shown[4] = shown[5] = true;
        break;
    case 6:
        shown[6] = true;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The screen

int ZR_LayerEmperor::LayerId = 0;

ZR_LayerEmperor* ZR_LayerEmperor::create()
{
    ZR_LayerEmperor* page = new ZR_LayerEmperor();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

ZR_LayerEmperor::ZR_LayerEmperor()
    : m_pTimeCount(nullptr)
    , m_pRound(nullptr)
    , m_pBetRole(nullptr)
    , m_pBetCoin(nullptr)
    , m_pLine()
    , m_pLine2()
    , m_pLine3()
    , m_pNode()
    , m_pNodeEmperor(nullptr)
    , m_pEmperorName(nullptr)
    , m_pReplay()
    , m_pBet()
    , m_pNodeGoing(nullptr)
    , m_pNodeLive(nullptr)
    , m_pNodeClose(nullptr)
    , m_pLiveList(nullptr)
    , m_pLiveTable(nullptr)
    , m_nShownRows(0)
    , m_nLayerId(LayerId++)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerEmperor::onServerMsgRecv), this);
}

ZR_LayerEmperor::~ZR_LayerEmperor()
{
    // Asked once for both uses below: a page destroyed after the socket client neither sends a
    // quit nor unregisters.
    const bool alive = SocketClient::isAlive();
    // LayerId counts the pages built and m_nLayerId is the count before this one, so the test
    // holds for the newest page. With pages 0 and 1 built, LayerId is 2: page 0 goes without a
    // quit, as page 1 may still be open, and page 1 sends it.
    if (alive && m_nLayerId + 1 == LayerId)
        ZR_EmperorDataManager::getInstance()->cs_emperor_quit();
    // These nodes were bound from the layout. m_pLiveTable is not among them, because the page
    // never retains it and its parent node owns it.
    for (CCObject* o : std::initializer_list<CCObject*>{m_pTimeCount, m_pRound, m_pBetRole, m_pBetCoin, m_pNodeEmperor,
                                                        m_pEmperorName, m_pNodeGoing, m_pNodeLive, m_pNodeClose})
        CC_SAFE_RELEASE(o);
    for (auto* o : m_pLine) CC_SAFE_RELEASE(o);
    for (auto* o : m_pLine2) CC_SAFE_RELEASE(o);
    for (auto* o : m_pLine3) CC_SAFE_RELEASE(o);
    for (auto* o : m_pNode) CC_SAFE_RELEASE(o);
    for (auto* o : m_pReplay) CC_SAFE_RELEASE(o);
    for (auto* o : m_pBet) CC_SAFE_RELEASE(o);
    // The list was made with new, so the page owns that reference.
    if (m_pLiveList)
    {
        m_pLiveList->removeAllObjects();
        m_pLiveList->release();
    }
    if (alive)
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

bool ZR_LayerEmperor::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Hidden before onResetWnd, which reads this visibility to decide whether the bracket takes
    // taps.
    setShown(m_pNodeLive, false);
    // Scheduled before the first countdown, which may unschedule it when a game is already
    // running; the other way round the tick would go on regardless.
    schedule(schedule_selector(ZR_LayerEmperor::tickTime), kTickSeconds);
    countdown(false);
    onResetWnd();
    return true;
}

void ZR_LayerEmperor::tickTime(float)
{
    countdown(true);
}

// Works out the time left afresh from the manager's start time at each call, so a late or missed
// tick causes no drift.
void ZR_LayerEmperor::countdown(bool ask)
{
    ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
    const long long remaining = secondsTo(emperor->getNextFIghtTime());
    if (remaining <= 0)
    {
        if (emperor->getRound() == 4)
        {
            // Only the scheduled tick asks for the next edition, so that a reply
            // whose start is already past does not bring another request at once.
            if (ask)
            {
                // The tick stops until reply 12804 schedules it again, so one request goes out
                // instead of one every 0.8 seconds.
                unschedule(schedule_selector(ZR_LayerEmperor::tickTime));
                askState();
            }
            return;
        }
        // While a game runs there is nothing to count; reply 12804 starts the tick again with the
        // new state.
        unschedule(schedule_selector(ZR_LayerEmperor::tickTime));
        setText(m_pTimeCount, "比赛中");
        hideBetButtons();
        return;
    }
    // 90000 seconds are 25 hours and show as 1 day, the rest being dropped; 3725 seconds show as
    // 01:02:05.
    const long long hours = remaining / 3600;
    if (hours >= 24)
        setText(m_pTimeCount, ZR_Format::fill("%d天后开启", {hours / 24}));
    else
        setText(m_pTimeCount, ZR_Format::fill("%02d:%02d:%02d", {hours, remaining % 3600 / 60, remaining % 60}));
    // Repeated at each tick, so the buttons appear when a day's offer begins while the page is
    // open.
    if (emperor->getIsBet() == 2)
        showBetButtonsOfDay();
}

// Turns buttons on and hides none; hiding is left to hideBetButtons.
void ZR_LayerEmperor::showBetButtonsOfDay()
{
    // The moment comes from the server clock, but localtime_r splits it into weekday and hour by
    // the device's time zone.
    const std::time_t now = (std::time_t)SocketClient::getInstance()->getServerTime();
    std::tm local = {};
    if (!localtime_r(&now, &local))
        return;
    bool shown[7];
    betButtonsOfDay(local, shown);
    for (int i = 0; i < 7; ++i)
        if (shown[i])
            setShown(m_pBet[i], true);
}

// The live view lies over the bracket, whose heads and buttons would take its taps first.
void ZR_LayerEmperor::setBracketTappable(bool tappable)
{
    for (CCControlButton* button : m_pReplay)
        if (button)
            button->setTouchEnabled(tappable);
    for (CCControlButton* button : m_pBet)
        if (button)
            button->setTouchEnabled(tappable);
    // The emperor's node holds the same kind of cell as the eight slots, so it joins the loop as a
    // ninth holder.
    std::vector<CCNode*> holders(m_pNode, m_pNode + 8);
    holders.push_back(m_pNodeEmperor);
    for (CCNode* holder : holders)
    {
        CCArray* heads = holder ? holder->getChildren() : nullptr;
        for (unsigned int i = 0; heads && i < heads->count(); ++i)
            if (ZR_NodeEmperorHead* head = dynamic_cast<ZR_NodeEmperorHead*>(heads->objectAtIndex(i)))
                head->setTappable(tappable);
    }
}

void ZR_LayerEmperor::hideBetButtons()
{
    for (auto* button : m_pBet)
        setShown(button, false);
}

// Puts the lines, heads and buttons back to their starting state before applying the manager's
// data. The players then only switch lines off, so nothing hidden for an earlier bracket lingers.
void ZR_LayerEmperor::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
    setShown(m_pEmperorName, false);
    for (auto* line : m_pLine) setShown(line, true);
    for (auto* line : m_pLine2) setShown(line, true);
    for (auto* line : m_pLine3) setShown(line, true);
    for (auto* holder : m_pNode)
        if (holder)
            holder->removeAllChildren();

    const unsigned char round = emperor->getRound();
    const unsigned short isBet = emperor->getIsBet();
    const unsigned char lround = emperor->getLround();
    const long long remaining = secondsTo(emperor->getNextFIghtTime());
    setText(m_pRound, roundText(round, lround, remaining));

    ZR_EmperorData* betPlayer = nullptr;
    ZR_EmperorData* theEmperor = nullptr;
    CCArray* players = emperor->getBetArray();
    // The index in the array is the slot in the bracket: an entry of the wrong type leaves its
    // slot empty instead of moving the others up, and entries past eight are ignored.
    for (unsigned int i = 0; players && i < players->count() && i < 8; ++i)
    {
        ZR_EmperorData* player = dynamic_cast<ZR_EmperorData*>(players->objectAtIndex(i));
        if (!player)
            continue;
        if (m_pNode[i])
            if (ZR_NodeEmperorHead* head = ZR_NodeEmperorHead::create(player))
                m_pNode[i]->addChild(head);
        if (player->getRoleID() == emperor->getBetRoleID())
            betPlayer = player;
        if (player->getRoleID() == emperor->getemperorID())
        {
            theEmperor = player;
            setShown(m_pLine3[i < 4 ? 0 : 1], false);
        }
        // For index 5, a round number of 2 hides m_pLine[5], and 3 or 4 also hides m_pLine2[2]. If
        // that player is the emperor, m_pLine3[1] goes as well, being the line of slots 4 to 7.
        const unsigned char reached = player->getRoundNum();
        if (reached == 2 || reached == 3 || reached == 4)
            setShown(m_pLine[i], false);
        if (reached == 3 || reached == 4)
            setShown(m_pLine2[i / 2], false);
    }

    // State 2 is the one in which bets are offered, so no bet is shown. In any other state without
    // a matching player both labels keep their text.
    if (isBet == 2)
    {
        setText(m_pBetRole, "--");
        setText(m_pBetCoin, "--");
    }
    else if (betPlayer)
    {
        setText(m_pBetRole, betPlayer->getRoleName());
        setText(m_pBetCoin, ZR_Format::fill("%d", {emperor->getBetMoney()}));
    }

    // Emptied even when there is no emperor, so the head of an earlier edition does not stay.
    if (m_pNodeEmperor)
        m_pNodeEmperor->removeAllChildren();
    if (theEmperor)
    {
        if (ZR_NodeEmperorHead* head = ZR_NodeEmperorHead::create(theEmperor))
        {
            if (m_pNodeEmperor)
                m_pNodeEmperor->addChild(head);
            // The name goes into m_pEmperorName below, so the one under this head is blanked.
            head->setRoleName(" ");
        }
        setText(m_pEmperorName, theEmperor->getRoleName());
        setShown(m_pEmperorName, true);
    }

    // Must follow the building of the heads: new ones take taps, and a reset can come while the
    // live view covers them.
    setBracketTappable(!m_pNodeLive || !m_pNodeLive->isVisible());

    // All buttons are hidden first, since the steps below just turn some on.
    hideBetButtons();
    for (auto* button : m_pReplay) setShown(button, false);
    const int replays = replayButtonsShown(round, lround, remaining);
    for (int i = 0; i < replays && i < 7; ++i)
        setShown(m_pReplay[i], true);
    if (isBet == 2)
        showBetButtonsOfDay();
}

// The table is told m_nShownRows as its count, not the list's own, and the two can differ while
// fights are being added. The index is therefore checked against the list, and a null row is
// passed on when it lies outside.
CCTableViewCell* ZR_LayerEmperor::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    ZR_NodeEmperorRpUnit* row = m_pLiveList && idx < m_pLiveList->count()
                                    ? ZR_NodeEmperorRpUnit::create(m_pLiveList->objectAtIndex(idx))
                                    : nullptr;
    return zr_contest::cellWithRow(table, row, m_liveCellSize);
}

// ---------------------------------------------------------------------------
// Replies

void ZR_LayerEmperor::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 12804:
        ZR_Message::removeALLMessage();
        // The tick may have been stopped by countdown, so it is scheduled again, and before
        // countdown(false), which stops it once more if a game is running. The body is not read
        // here, as the page takes its data from the manager.
        schedule(schedule_selector(ZR_LayerEmperor::tickTime), kTickSeconds);
        countdown(false);
        dirty();
        break;
    case 12806:
        // A pushed fight answers no request of the page, so a notice waiting for another reply
        // stays up.
        sc_emperor_broadcast_fightinfo(buffer);
        break;
    case 12808:
        ZR_Message::removeALLMessage();
        sc_emperor_replay(buffer);
        break;
    case 12811:
        ZR_Message::removeALLMessage();
        sc_emperor_get_bet_info(buffer);
        break;
    case 12816:
        ZR_Message::removeALLMessage();
        sc_emperor_bet_info(buffer);
        break;
    case 12820:
        ZR_Message::sharedZR_Message()->showMessage("1分钟后自动或点按钮关闭");
        setShown(m_pNodeClose, true);
        // A second 12820 replaces the running timer, so the minute starts over and one closing is
        // due, not two.
        stopActionByTag(kLiveOverTag);
        {
            CCAction* close = CCSequence::create(CCDelayTime::create(kLiveCloseSeconds),
                                                 CCCallFunc::create(this, callfunc_selector(ZR_LayerEmperor::onLiveOver)),
                                                 NULL);
            close->setTag(kLiveOverTag);
            runAction(close);
        }
        break;
    default:
        break;
    }
}

void ZR_LayerEmperor::sc_emperor_replay(SerBuffer* buffer)
{
    // The list's one decoder is the manager's; it keeps the fights read whole.
    CCArray* list = CCArray::create();
    // A cut list still opens the popup with the fights read before the cut. The notice needs a
    // whole and empty list; a cut one without fights is just logged.
    const bool whole = ZR_EmperorDataManager::readReplayList(buffer, list);
    if (!whole)
        zr_logCutReply(12808);
    if (list->count() == 0)
    {
        if (whole)
            ZR_Message::sharedZR_Message()->showMessage("本轮尚未结束");
        return;
    }
    if (ZR_LayerEmperorReplay* popup = ZR_LayerEmperorReplay::create(list))
        pushLayer(popup, true);
}

void ZR_LayerEmperor::sc_emperor_get_bet_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12811);
        return;
    }
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("主公您尚未参与竞猜");
        return;
    }
    CCArray* list = CCArray::create();
    // A cut list is logged, and the popup still opens with what the list holds.
    if (!ZR_EmperorDataManager::readBetInfoList(buffer, list))
        zr_logCutReply(12811);
    if (ZR_LayerEmperorGuess* popup = ZR_LayerEmperorGuess::create(list))
        pushLayer(popup, true);
}

void ZR_LayerEmperor::sc_emperor_bet_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12816);
        return;
    }
    // Codes 2 to 4 give a notice each and unknown ones go to the log; all of them end here, before
    // the offer is read.
    switch (result)
    {
    case 1: break;
    case 2: ZR_Message::sharedZR_Message()->showMessage("该位置不存在"); return;
    case 3: ZR_Message::sharedZR_Message()->showMessage("已下过注"); return;
    case 4: ZR_Message::sharedZR_Message()->showMessage("不在下注时间内"); return;
    default: CCLog("betinfo error code %d", (int)result); return;
    }
    unsigned char tierId[3] = {};
    unsigned int silver[3] = {};
    unsigned int roleId[2] = {};
    unsigned int worth[2] = {};
    // The first failed read makes this false and short-circuits all later ones. The offer is three
    // pairs of one-byte tier id and four-byte silver, then two pairs of four-byte role id and
    // worth, 31 bytes in all.
    bool whole = true;
    for (int t = 0; t < 3; ++t)
        whole = whole && buffer->ReadUINT8(&tierId[t]) && buffer->ReadUINT32(&silver[t]);
    for (int p = 0; p < 2; ++p)
        whole = whole && buffer->ReadUINT32(&roleId[p]) && buffer->ReadUINT32(&worth[p]);
    // An offer not read whole opens nothing: a bet on it would carry made-up tiers.
    if (!whole)
    {
        zr_logCutReply(12816);
        return;
    }
    ZR_LayerEmperorBet* popup = ZR_LayerEmperorBet::create();
    if (!popup)
        return;
    pushLayer(popup, true);
    for (int t = 0; t < 3; ++t)
        popup->setIDAndMoney((unsigned char)t, tierId[t], silver[t]);
    for (int p = 0; p < 2; ++p)
        popup->setRoleID((unsigned char)p, roleId[p], worth[p]);
    // Comes last, so the popup is drawn with the tiers and roles set above.
    popup->onResetWnd();
}

void ZR_LayerEmperor::sc_emperor_broadcast_fightinfo(SerBuffer* buffer)
{
    // The reference from new is dropped on the cut path or, on success, once the list has taken
    // its own.
    ZR_EmperorLiveData* fight = new ZR_EmperorLiveData();
    std::string name;
    buffer->ReadString(name);
    fight->setAttackName(name.c_str());
    name.clear();
    buffer->ReadString(name);
    fight->setDefineName(name.c_str());
    unsigned char isWin = 0, pos = 0, lround = 0;
    unsigned long long uid = 0;
    buffer->ReadUINT8(&isWin);
    buffer->ReadUINT8(&pos);
    buffer->ReadUINT8(&lround);
    buffer->ReadUINT64(&uid);
    // Asked once for all the reads above, whose own results are not checked.
    if (buffer->ReadCutShort())
    {
        // A fight not read whole adds no row.
        fight->release();
        zr_logCutReply(12806);
        return;
    }
    fight->setIsWin(isWin);
    fight->setPos(pos);
    fight->setlround(lround);
    fight->setFightReplayUID(uid);
    fight->setIsNew(true);

    // The first fight of a live view sets it up. A visible m_pNodeLive goes with a non-null
    // m_pLiveList, which the code after this block depends on; onLiveOver ends both together.
    if (!m_pNodeLive || !m_pNodeLive->isVisible())
    {
        setShown(m_pNodeClose, false);
        if (m_pLiveList)
        {
            m_pLiveList->removeAllObjects();
            m_pLiveList->release();
        }
        m_pLiveList = new CCArray();
        setShown(m_pNodeLive, true);
        setBracketTappable(false);
        m_nShownRows = 0;
        // A row without a fight is built just for its size, which must be known before the table
        // exists, as the table asks for it through cellSizeForTable.
        if (ZR_NodeEmperorRpUnit* measure = ZR_NodeEmperorRpUnit::create(nullptr))
            m_liveCellSize = measure->getUnitSize();
        if (m_pNodeGoing && !m_pLiveTable)
        {
            m_pLiveTable = CCTableView::create(this, m_pNodeGoing->getContentSize());
            if (m_pLiveTable)
            {
                m_pLiveTable->setSwaller(false);
                m_pLiveTable->setDirection(kCCScrollViewDirectionVertical);
                m_pLiveTable->setDelegate(this);
                m_pLiveTable->setVerticalFillOrder(kCCTableViewFillTopDown);
                m_pNodeGoing->addChild(m_pLiveTable);
            }
        }
    }
    // Count and last row are taken before the new fight is added, so it can be compared with the
    // one before it.
    const unsigned int n = m_pLiveList->count();
    CCObject* last = n ? m_pLiveList->lastObject() : nullptr;
    m_pLiveList->addObject(fight);
    fight->release();
    ZR_EmperorLiveData* lastFight = dynamic_cast<ZR_EmperorLiveData*>(last);
    // A heading opens the list and each change of game number. Inserting at n puts it right before
    // the new fight: with three rows, the fight lands at 3, the heading takes 3 and the fight
    // moves to 4. The last row is thus a fight at every call.
    if (n == 0 || (lastFight && lastFight->getlround() != lround))
    {
        ZR_KingFightUnitDescrible* heading = new ZR_KingFightUnitDescrible();
        heading->setType(2);
        // The positions are those of the match buttons: 1 to 4, then 5 and 6, then 7.
        const char* format = pos < 5    ? "-------------8进4  第%d局-------------"
                             : pos < 7 ? "-------------半决赛  第%d局-------------"
                                       : "-------------决赛  第%d局-------------";
        heading->setDescrible(ZR_Format::fill(format, {(int)lround}).c_str());
        m_pLiveList->insertObject(heading, n);
        heading->release();
    }
    onRestLive();
}

void ZR_LayerEmperor::onRestLive()
{
    const unsigned int previous = m_nShownRows;
    m_nShownRows = m_pLiveList ? m_pLiveList->count() : 0;
    if (!m_pLiveTable)
        return;
    // Read before the reload, as the rules below start from where the user had scrolled. An offset
    // of y 0 shows the bottom of the content, where the newest rows are.
    const CCPoint offset = m_pLiveTable->getContentOffset();
    const float viewHeight = m_pLiveTable->getViewSize().height;
    const float cellHeight = m_liveCellSize.height;
    // With a view of 200 and cells of 40, four rows take 160 and fit, so a reload is enough; five
    // take 200 and go on to the scroll rules.
    if (previous == 0 || viewHeight > m_nShownRows * cellHeight)
    {
        m_pLiveTable->reloadData();
        return;
    }
    m_pLiveTable->reloadData();
    // A view that was not yet full or stood at the bottom follows the newest row. Otherwise the
    // offset drops by a cell to keep the rows being read in place: when 10 rows of 40 become 11,
    // the content grows from 400 to 440 and an offset of -100 becomes -140.
    if (viewHeight > previous * cellHeight || offset.y == 0)
        m_pLiveTable->setContentOffset(CCPoint(offset.x, 0), false);
    else
        m_pLiveTable->setContentOffset(CCPoint(offset.x, offset.y - cellHeight), false);
}

void ZR_LayerEmperor::onLiveOver()
{
    // Reached from the timer and from the close button; stopping the timer here keeps it from
    // ending a later live view early.
    stopActionByTag(kLiveOverTag);
    if (!m_pNodeLive || !m_pNodeLive->isVisible())
        return;
    m_pNodeLive->setVisible(false);
    setBracketTappable(true);
    if (m_pLiveList)
    {
        m_pLiveList->removeAllObjects();
        m_pLiveList->release();
        m_pLiveList = nullptr;
        // Its parent held the table, so the pointer is not used after this and is cleared below;
        // the next live view builds a new one.
        if (m_pLiveTable)
            m_pLiveTable->removeFromParent();
        if (m_pNodeGoing)
            m_pNodeGoing->removeAllChildren();
        m_pLiveTable = nullptr;
    }
    m_nShownRows = 0;
    // The fights may have changed the bracket, so its state is requested anew and the reply
    // redraws the page.
    askState();
}

// ---------------------------------------------------------------------------
// Buttons

void ZR_LayerEmperor::onCloseLiveClick(CCObject*)
{
    onLiveOver();
}

void ZR_LayerEmperor::onDetailClick(CCObject*, CCControlEvent)
{
    if (ZR_LayerEmperorHelp* help = ZR_LayerEmperorHelp::create())
        pushLayer(help, true);
}

void ZR_LayerEmperor::onBetResultClick(CCObject*, CCControlEvent)
{
    ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
    // State 0 is answered here, without a request to the server.
    if (emperor->getIsBet() == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("主公您尚未参与竞猜");
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
    emperor->cs_emperor_get_bet_info();
}

// The argument is the match position, one more than the index in m_pReplay: 1_1 to 1_4 send 1 to
// 4, 2_1 and 2_2 send 5 and 6, and 3_1 sends 7.
void ZR_LayerEmperor::onReplay1_1Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_replay(1); }
void ZR_LayerEmperor::onReplay1_2Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_replay(2); }
void ZR_LayerEmperor::onReplay1_3Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_replay(3); }
void ZR_LayerEmperor::onReplay1_4Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_replay(4); }
void ZR_LayerEmperor::onReplay2_1Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_replay(5); }
void ZR_LayerEmperor::onReplay2_2Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_replay(6); }
void ZR_LayerEmperor::onReplay3_1Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_replay(7); }

// Positions are numbered as for the replays. Reply 12816 answers with the offer that opens the bet
// popup.
void ZR_LayerEmperor::onBet1_1Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_bet_info(1); }
void ZR_LayerEmperor::onBet1_2Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_bet_info(2); }
void ZR_LayerEmperor::onBet1_3Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_bet_info(3); }
void ZR_LayerEmperor::onBet1_4Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_bet_info(4); }
void ZR_LayerEmperor::onBet2_1Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_bet_info(5); }
void ZR_LayerEmperor::onBet2_2Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_bet_info(6); }
void ZR_LayerEmperor::onBet3_1Click(CCObject*, CCControlEvent) { ZR_EmperorDataManager::getInstance()->cs_emperor_bet_info(7); }

bool ZR_LayerEmperor::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "m_pTimeCount", pNode, m_pTimeCount) || bind(name, "m_pRound", pNode, m_pRound) ||
        bind(name, "m_pBetRole", pNode, m_pBetRole) || bind(name, "m_pBetCoin", pNode, m_pBetCoin) ||
        bind(name, "m_pNodeEmperor", pNode, m_pNodeEmperor) || bind(name, "m_pEmperorName", pNode, m_pEmperorName) ||
        bind(name, "m_pNodeGoing", pNode, m_pNodeGoing) || bind(name, "m_pNodeLive", pNode, m_pNodeLive) ||
        bind(name, "m_pNodeClose", pNode, m_pNodeClose))
        return true;
    // Layout names count from 1 and the arrays from 0, so m_pLine8 goes to m_pLine[7].
    for (int i = 0; i < 8; ++i)
        if (bind(name, ZR_Format::fill("m_pLine%d", {i + 1}).c_str(), pNode, m_pLine[i]) ||
            bind(name, ZR_Format::fill("m_pNode%d", {i + 1}).c_str(), pNode, m_pNode[i]))
            return true;
    for (int i = 0; i < 4; ++i)
        if (bind(name, ZR_Format::fill("m_pLine2_%d", {i + 1}).c_str(), pNode, m_pLine2[i]))
            return true;
    for (int i = 0; i < 2; ++i)
        if (bind(name, ZR_Format::fill("m_pLine3_%d", {i + 1}).c_str(), pNode, m_pLine3[i]))
            return true;
    // The order gives each match its index: 2_1 stands at 4, so m_pReplay2_1Bt fills m_pReplay[4],
    // and its handler sends position 5.
    static const char* const kMatches[7] = {"1_1", "1_2", "1_3", "1_4", "2_1", "2_2", "3_1"};
    for (int i = 0; i < 7; ++i)
        if (bind(name, ZR_Format::fill("m_pReplay%sBt", {kMatches[i]}).c_str(), pNode, m_pReplay[i]) ||
            bind(name, ZR_Format::fill("m_pBet%sBt", {kMatches[i]}).c_str(), pNode, m_pBet[i]))
            return true;
    // Names not taken above are left to the base window.
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerEmperor::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseLiveClick", ZR_LayerEmperor::onCloseLiveClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEmperor::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler when target and name both match. A new button handler needs a
    // line here, or the layout's name for it resolves to null.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClick", ZR_LayerEmperor::onDetailClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBetResultClick", ZR_LayerEmperor::onBetResultClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_1Click", ZR_LayerEmperor::onReplay1_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_2Click", ZR_LayerEmperor::onReplay1_2Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_3Click", ZR_LayerEmperor::onReplay1_3Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay1_4Click", ZR_LayerEmperor::onReplay1_4Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay2_1Click", ZR_LayerEmperor::onReplay2_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay2_2Click", ZR_LayerEmperor::onReplay2_2Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplay3_1Click", ZR_LayerEmperor::onReplay3_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBet1_1Click", ZR_LayerEmperor::onBet1_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBet1_2Click", ZR_LayerEmperor::onBet1_2Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBet1_3Click", ZR_LayerEmperor::onBet1_3Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBet1_4Click", ZR_LayerEmperor::onBet1_4Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBet2_1Click", ZR_LayerEmperor::onBet2_1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBet2_2Click", ZR_LayerEmperor::onBet2_2Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBet3_1Click", ZR_LayerEmperor::onBet3_1Click);
    return nullptr;
}
