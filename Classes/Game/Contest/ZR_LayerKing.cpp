/*
 * Shows the king contest: edition, round and last result, then either a countdown with one entry
 * panel or a list of running fights. The data lives in ZR_KingDataManager, and onResetWnd redraws
 * labels, panels and table from it. Buttons send requests through the manager; onServerMsgRecv
 * receives the answers and either calls dirty() or hands the body to the report, ranking or replay
 * code. When the countdown ends, timeTick sends the enter request. Replies stay registered from
 * constructor to destructor, and init measures the cell size before the first redraw.
 */
#include "ZR_LayerKing.h"

#include <cmath>

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButtonWithFX.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/Contest/ZR_LayerKingAddBuffer.h"
#include "Game/Contest/ZR_LayerKingHelp.h"
#include "Game/Contest/ZR_LayerKingRank.h"
#include "Game/Contest/ZR_LayerKingReport.h"
#include "Game/Contest/ZR_LayerRpUnit.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_king.ccbi";
// The constructor and the destructor both walk this list, so an id added here is registered and
// unregistered alike; it also needs a case in onServerMsgRecv.
const unsigned short kReplies[] = {12102, 12103, 12111, 12130, 12151, 12161, 12141};
const unsigned char kFightsRunning = 3;
const unsigned char kSignUpOpen = 1;
const unsigned char kPage = 64;
const float kWaitSeconds = 60;
const int kReplayFightKind = 7;
const unsigned char kReplayType = 1;
const unsigned char kHeadingType = 2;
const unsigned char kChampionType = 3;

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

void waitBox()
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
}

void addLine(CCArray* lines, unsigned char type, const std::string& text, unsigned int at)
{
    ZR_KingFightUnitDescrible* line = new ZR_KingFightUnitDescrible();
    line->setType(type);
    line->setDescrible(text.c_str());
    if (at < lines->count())
        lines->insertObject(line, at);
    else
        lines->addObject(line);
    line->release();
}

// The heading of fight `u` at `pos`: inserted before a fight it names the stage
// below it; appended at the end it names the fight's own stage.
void addHeading(CCArray* lines, ZR_KingFightUnit* u, unsigned int pos)
{
    // The low seven bits of the type hold the stage, so type 131 is stage 3. Inserted, that fight
    // yields stageHeading(2); appended, r becomes 4 and the result is stageHeading(3). The count
    // has to be tested before addLine changes it.
    int r = u->getType() & 127;
    if (pos >= lines->count())
        r += 1;
    addLine(lines, kHeadingType, ZR_KingDataManager::stageHeading(r - 1), pos);
}

}  // namespace

int ZR_LayerKing::ms_nLayerID = 0;

ZR_LayerKing* ZR_LayerKing::create()
{
    ZR_LayerKing* screen = new ZR_LayerKing();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// Pointers start null because init binds the layout's nodes later and may leave some unbound. The
// first screen takes number 0 and leaves the counter at 1.
ZR_LayerKing::ZR_LayerKing()
    : m_pChapterTile(nullptr)
    , m_pRand(nullptr)
    , m_pTimeStr(nullptr)
    , m_pLastRank(nullptr)
    , m_pNowRank(nullptr)
    , m_pLastRankName(nullptr)
    , m_pNodeJoin(nullptr)
    , m_pNodeNeedVip(nullptr)
    , m_pNodeFull(nullptr)
    , m_pNodeJoined(nullptr)
    , m_pNodeRank(nullptr)
    , m_pScore(nullptr)
    , m_pRank(nullptr)
    , m_pAddBuff(nullptr)
    , m_pGoing(nullptr)
    , m_pNodeGoing(nullptr)
    , m_pFightDiscribe(nullptr)
    , m_pButton(nullptr)
    , m_pTable(nullptr)
    , m_pReport(nullptr)
    , m_pRankPopup(nullptr)
    , m_nRows(0)
    , m_nLayerID(ms_nLayerID++)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerKing::onServerMsgRecv), this);
}

ZR_LayerKing::~ZR_LayerKing()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        // Only the newest contest screen tells the server that the contest was left.
        if (m_nLayerID + 1 == ms_nLayerID)
            ZR_KingDataManager::getInstance()->cs_king_quit();
    }
    // CC_SAFE_RELEASE skips null, which covers unbound members. m_pTable, m_pReport and
    // m_pRankPopup are plain pointers holding no reference, so they are not released here.
    CC_SAFE_RELEASE(m_pChapterTile);
    CC_SAFE_RELEASE(m_pRand);
    CC_SAFE_RELEASE(m_pTimeStr);
    CC_SAFE_RELEASE(m_pLastRank);
    CC_SAFE_RELEASE(m_pNowRank);
    CC_SAFE_RELEASE(m_pLastRankName);
    CC_SAFE_RELEASE(m_pNodeJoin);
    CC_SAFE_RELEASE(m_pNodeNeedVip);
    CC_SAFE_RELEASE(m_pNodeFull);
    CC_SAFE_RELEASE(m_pNodeJoined);
    CC_SAFE_RELEASE(m_pNodeRank);
    CC_SAFE_RELEASE(m_pScore);
    CC_SAFE_RELEASE(m_pRank);
    CC_SAFE_RELEASE(m_pAddBuff);
    CC_SAFE_RELEASE(m_pGoing);
    CC_SAFE_RELEASE(m_pNodeGoing);
    CC_SAFE_RELEASE(m_pFightDiscribe);
    CC_SAFE_RELEASE(m_pButton);
}

bool ZR_LayerKing::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // A row built without a fight serves only to give the cell size. onResetWnd may create the
    // table at once, so the size must be known by then.
    if (ZR_LayerRpUnit* measure = ZR_LayerRpUnit::create(nullptr))
        m_cellSize = measure->getUnitSize();
    onResetWnd();
    return true;
}

// Rounds a place up to the next power of two, the bracket it reached: 3 gives 4, 5 gives 8, 100
// gives 128 and 512 stays 512. Places 1 and 2 have their own titles; 0 and places above 512 give
// dashes.
std::string ZR_LayerKing::lastRankText(unsigned short rank)
{
    if (rank == 1)
        return "冠军";
    if (rank == 2)
        return "亚军";
    if (rank < 3 || rank > 512)
        return "--";
    int e = 0;
    while ((1 << e) < rank)
        ++e;
    return ZR_Format::fill("%.0f强", {std::pow(2.0, e)});
}

// 3725 seconds give 1:02:05; hours do not roll over into days, so 90000 seconds give 25:00:00.
std::string ZR_LayerKing::countdownText(long long t)
{
    return ZR_Format::fill("%d:%02d:%02d", {t / 3600, (t % 3600) / 60, (t % 3600) % 60});
}

// Can run repeatedly, so each path undoes what the other left: running fights stop the timer and
// keep a table, while any other state drops the table and runs the countdown. The labels set
// before that split are common to both.
void ZR_LayerKing::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    setText(m_pChapterTile, ZR_Format::fill("第%d届 皇权争霸战", {(long long)king->getLastPeriodId() + 1}));
    setText(m_pRand, ZR_Format::fill("第%d轮", {(int)king->getRound()}));
    if (m_pButton)
    {
        // Up to round 1 the button offers the last edition's report, later this edition's.
        // CCControlButton keeps a title per state, so the text is set for all four.
        CCString* title = CCString::create(king->getRound() <= 1 ? "上届战报" : "本届战报");
        for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted, CCControlStateDisabled,
                                     CCControlStateSelected})
            m_pButton->setTitleForState(title, state);
    }
    if (king->getLastPeriodId() != 0)
    {
        setText(m_pLastRank, ZR_Format::fill("第%d届", {king->getLastPeriodId()}));
        setText(m_pLastRankName, king->getLastChampion());
    }
    else
    {
        setText(m_pLastRank, "--");
        setText(m_pLastRankName, "--");
    }
    setText(m_pNowRank, lastRankText(king->getMyLastRank()));
    // With all five hidden first, the code below only has to show the one that applies.
    for (CCNode* node : {m_pNodeNeedVip, m_pNodeFull, m_pNodeJoin, m_pNodeJoined, m_pGoing})
        setShown(node, false);

    if (king->getState() == kFightsRunning)
    {
        unschedule(schedule_selector(ZR_LayerKing::timeTick));
        setShown(m_pGoing, true);
        setText(m_pFightDiscribe, "战斗进行中");
        setText(m_pTimeStr, " ");
        const unsigned int before = m_nRows;
        // numberOfCellsInTableView returns m_nRows, so the new count must be stored before
        // reloadData; the old count is kept for the scroll decision.
        m_nRows = king->getFightList()->count();
        if (!m_pTable)
        {
            if (m_pNodeGoing)
            {
                m_pTable = CCTableView::create(this, m_pNodeGoing->getContentSize());
                if (m_pTable)
                {
                    // Touches go on to the rows' replay buttons.
                    m_pTable->setSwaller(false);
                    m_pTable->setDirection(kCCScrollViewDirectionVertical);
                    m_pTable->setDelegate(this);
                    m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
                    m_pNodeGoing->addChild(m_pTable);
                    m_pTable->reloadData();
                }
            }
        }
        else
        {
            // Read before reloadData lays the content out again. The offset counts from the bottom
            // of the content: y = 0 shows the last rows, a negative y shows rows further up.
            const CCPoint offset = m_pTable->getContentOffset();
            const float h = m_pTable->getViewSize().height;
            const float c = m_cellSize.height;
            m_pTable->reloadData();
            // A short list, or one read to its end, shows its end with the new rows.
            if (!(h > m_nRows * c))
            {
                // Rows times c is the content height. With h 300, c 100 and 5 rows growing to 6, a
                // reader at y = -50 goes to -150: the new row adds 100 at the bottom, so the same
                // rows stay in view. At y = 0, or if the old list did not fill the view, the end
                // is shown.
                if (h > before * c || offset.y == 0)
                    m_pTable->setContentOffset(CCPoint(offset.x, 0), false);
                else
                    m_pTable->setContentOffset(CCPoint(offset.x, offset.y - c), false);
            }
        }
        return;
    }

    // The parent node's reference keeps the table alive, so the pointer is cleared along with the
    // removal; the next running phase builds a new table.
    if (m_pTable)
    {
        m_pTable->removeFromParentAndCleanup(true);
        m_pTable = nullptr;
    }
    m_nRows = 0;
    setText(m_pFightDiscribe, "战斗开始倒计时");
    // Filled now because the first tick comes a second later. Both times are cast to signed before
    // subtracting, so a start already passed gives a negative difference.
    setText(m_pTimeStr, countdownText((long long)king->getBeginTime() -
                                      (long long)SocketClient::getInstance()->getServerTime()));
    // In cocos2d-x, scheduling a selector that is already scheduled only updates its interval, so
    // repeated redraws do not stack timers.
    schedule(schedule_selector(ZR_LayerKing::timeTick), 1.0f);
    // Order matters: too low a VIP level wins even over having signed up, and replaces the place
    // written above with dashes. Next comes the signed-up panel; otherwise state kSignUpOpen shows
    // the sign-up panel and other states the full one.
    if (ZR_RoleData::getInstance()->getVipLevel() < king->getVipLimit())
    {
        setShown(m_pNodeNeedVip, true);
        setText(m_pNowRank, "--");
    }
    else if (king->getIsJoin())
    {
        setShown(m_pNodeJoined, true);
        setText(m_pScore, ZR_Format::fill("%d", {(int)king->getScore()}));
        setText(m_pRank, king->getRound() == 1 ? std::string("-")
                                               : ZR_Format::fill("%d", {(int)king->getMyCurRank()}));
        setText(m_pAddBuff, ZR_Format::fill("+%d%%战斗力", {(int)king->getBufferLevel() * 10}));
    }
    else
        setShown(king->getState() == kSignUpOpen ? m_pNodeJoin : m_pNodeFull, true);
}

void ZR_LayerKing::timeTick(float)
{
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    const long long left = (long long)king->getBeginTime() - (long long)SocketClient::getInstance()->getServerTime();
    setText(m_pTimeStr, countdownText(left));
    if (left <= 0)
    {
        // Stopped before the request goes out, so that later ticks do not repeat it; a redraw
        // outside the running state starts the timer again.
        unschedule(schedule_selector(ZR_LayerKing::timeTick));
        king->cs_king_enter();
    }
}

// A dequeued cell still carries the row of an earlier use, so it is emptied first. The list
// belongs to the manager and can differ in length from m_nRows, which changes only in onResetWnd;
// an index past its end gives an empty cell, not null.
CCTableViewCell* ZR_LayerKing::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCArray* list = ZR_KingDataManager::getInstance()->getFightList();
    if (idx < list->count())
        if (ZR_LayerRpUnit* row = ZR_LayerRpUnit::create(list->objectAtIndex(idx)))
        {
            row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(row);
        }
    return cell;
}

// ---------------------------------------------------------------------------
// Replies

void ZR_LayerKing::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // Cases that clear messages do so before calling their handler, because removeALLMessage
    // afterwards would also remove the notice that onReport or onRanking may have just shown.
    switch (id)
    {
    case 12102:
        dirty();
        break;
    case 12103:
        // The screen goes with its own removal: it stays alive until the frame ends.
        retain();
        popLayer(false);
        ZR_Message::sharedZR_Message()->showMessage("活动未开启");
        autorelease();
        break;
    case 12111:
        ZR_Message::removeALLMessage();
        dirty();
        break;
    case 12130:
        ZR_KingDataManager::getInstance()->sc_king_new_fight(buffer);
        dirty();
        break;
    case 12141:
        ZR_Message::removeALLMessage();
        onReplay(buffer);
        break;
    case 12151:
        ZR_Message::removeALLMessage();
        onReport(buffer);
        break;
    case 12161:
        ZR_Message::removeALLMessage();
        onRanking(buffer);
        break;
    default:
        break;
    }
}

// Each heading follows the fights it names. Stages 1, 2, 2 give: champion line, fight,
// stageHeading(1), fight, fight, stageHeading(2). A masked stage is at most 127, so the starting
// 255 makes the first fight count as a change.
CCArray* ZR_LayerKing::reportLines(CCArray* fights)
{
    CCArray* lines = CCArray::create();
    int prev = 255;
    const unsigned int n = fights ? fights->count() : 0;
    for (unsigned int i = 0; i < n; ++i)
    {
        ZR_KingFightUnit* fight = dynamic_cast<ZR_KingFightUnit*>(fights->objectAtIndex(i));
        if (!fight)
            continue;
        const unsigned int idx = lines->count();
        lines->addObject(fight);
        const int r = fight->getType() & 127;
        if (r != prev)
        {
            if (r == 1)
            {
                // The top bit set means the attacker won: type 129 names the attacker, type 1 the
                // defender.
                const char* winner = (fight->getType() & 128) ? fight->getAttackName() : fight->getDefenderName();
                addLine(lines, kChampionType,
                        ZR_Format::fill("经过一场大战，本轮的冠军得主是%s", {std::string(winner)}), idx);
            }
            else
                addHeading(lines, fight, idx);
        }
        // No later fight will bring a heading for the last stage, so it is appended here; passing
        // the count selects addHeading's appending case.
        if (i + 1 == n)
            addHeading(lines, fight, lines->count());
        prev = r;
    }
    return lines;
}

// A cut reply is logged, and any fights already in the array are still shown. An open window is
// refilled; after removeReport the next reply creates a new one.
void ZR_LayerKing::onReport(SerBuffer* buffer)
{
    CCArray* fights = CCArray::create();
    if (!ZR_KingDataManager::readHistory(buffer, fights))
        zr_logCutReply(12151);
    if (fights->count() == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("没有更多战报信息");
        return;
    }
    CCArray* lines = reportLines(fights);
    if (!m_pReport)
    {
        ZR_LayerKingReport* popup = ZR_LayerKingReport::create();
        if (!popup)
            return;
        popup->setOwner(this);
        m_pReport = popup;
        pushLayer(popup, true);
    }
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    // Counts fights only, since lines also holds headings. Type, round and start come from the
    // manager's last request, not from the reply.
    m_pReport->setArrayCount((int)fights->count());
    m_pReport->reSetData(lines, king->getLastRequestType(), king->getLastRequestRound(), king->getLastStartPos());
}

void ZR_LayerKing::onRanking(SerBuffer* buffer)
{
    CCArray* rows = CCArray::create();
    if (!ZR_KingDataManager::readRank(buffer, rows))
        zr_logCutReply(12161);
    if (rows->count() == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("没有更多排名信息");
        return;
    }
    if (!m_pRankPopup)
    {
        ZR_LayerKingRank* popup = ZR_LayerKingRank::create();
        if (!popup)
            return;
        popup->setOwner(this);
        m_pRankPopup = popup;
        pushLayer(popup, true);
    }
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    m_pRankPopup->resetData(king->getLastRequestType(), rows, king->getLastStartPos());
}

// The reply supplies the fight itself; names and replay id come from the fight the manager holds
// as the one being replayed.
void ZR_LayerKing::onReplay(SerBuffer* buffer)
{
    ZR_KingFightUnit* held = ZR_KingDataManager::getInstance()->getNowReplayData();
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(buffer);
    if (!fight)
    {
        zr_logCutReply(12141);
        return;
    }
    // Without the fight that was asked for there are no names to show.
    if (!held || !fight->actionList)
    {
        // On this path the fight never reaches the scene, so it is freed here.
        ZR_NetStructFight::freeFight(fight);
        return;
    }
    fight->fightKind = kReplayFightKind;
    CCScene* scene = ZR_SceneGame::scene(fight, held->getDefenderName(), held->getAttackName(),
                                         held->getFightReplayUID(), 0, kReplayType);
    if (!scene)
        return;
    // pushScene keeps the current scene on the director's stack, so this screen and its reply
    // registrations survive beneath the replay.
    CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
}

void ZR_LayerKing::removeReport()
{
    m_pReport = nullptr;
}

void ZR_LayerKing::removeRank()
{
    m_pRankPopup = nullptr;
}

// ---------------------------------------------------------------------------
// Buttons

void ZR_LayerKing::onDetailClick(CCObject*, CCControlEvent)
{
    if (ZR_LayerKingHelp* help = ZR_LayerKingHelp::create())
        pushLayer(help, true);
}

void ZR_LayerKing::onLastRankClick(CCObject*, CCControlEvent)
{
    waitBox();
    ZR_KingDataManager::getInstance()->cs_king_rank(1, 0, kPage);
}

void ZR_LayerKing::onReportClick(CCObject*, CCControlEvent)
{
    waitBox();
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    // The first argument follows the button's title: round 1 sends 1 for the last edition, round 4
    // sends 2 for the current one.
    king->cs_king_history(king->getRound() == 1 ? 1 : 2, 1, 0, kPage);
}

void ZR_LayerKing::onJoinClick(CCObject*, CCControlEvent)
{
    waitBox();
    ZR_KingDataManager::getInstance()->cs_king_sign();
}

void ZR_LayerKing::onChargeClick(CCObject*, CCControlEvent)
{
    ZR_RoleData::getInstance()->goCharge();
}

void ZR_LayerKing::onRankClick(CCObject*, CCControlEvent)
{
    waitBox();
    ZR_KingDataManager::getInstance()->cs_king_rank(2, 0, kPage);
}

void ZR_LayerKing::onAddBuffClick(CCObject*, CCControlEvent)
{
    if (ZR_LayerKingAddBuffer* popup = ZR_LayerKingAddBuffer::create())
        pushLayer(popup, false);
}

void ZR_LayerKing::onFullClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("所有名额已经饱满，下届请早。");
}

void ZR_LayerKing::onCloseClick(CCObject*)
{
}

// The strings must match the names in the layout, even if a member is renamed. The chain stops at
// the first bind that returns true; unmatched names go to the base class.
bool ZR_LayerKing::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pChapterTile", pNode, m_pChapterTile) || bind(name, "m_pRand", pNode, m_pRand) ||
           bind(name, "m_pTimeStr", pNode, m_pTimeStr) || bind(name, "m_pLastRank", pNode, m_pLastRank) ||
           bind(name, "m_pNowRank", pNode, m_pNowRank) || bind(name, "m_pLastRankName", pNode, m_pLastRankName) ||
           bind(name, "m_pNodeJoin", pNode, m_pNodeJoin) || bind(name, "m_pNodeNeedVip", pNode, m_pNodeNeedVip) ||
           bind(name, "m_pNodeFull", pNode, m_pNodeFull) || bind(name, "m_pNodeJoined", pNode, m_pNodeJoined) ||
           bind(name, "m_pNodeRank", pNode, m_pNodeRank) || bind(name, "m_pScore", pNode, m_pScore) ||
           bind(name, "m_pRank", pNode, m_pRank) || bind(name, "m_pAddBuff", pNode, m_pAddBuff) ||
           bind(name, "m_pGoing", pNode, m_pGoing) || bind(name, "m_pNodeGoing", pNode, m_pNodeGoing) ||
           bind(name, "m_pFightDiscribe", pNode, m_pFightDiscribe) || bind(name, "m_pButton", pNode, m_pButton) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerKing::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerKing::onCloseClick);
    return nullptr;
}

// Each macro returns from the function on a match, so nullptr means that no name fitted. The
// layout's onBattleClick leads to onFullClick.
SEL_CCControlHandler ZR_LayerKing::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClick", ZR_LayerKing::onDetailClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLastRankClick", ZR_LayerKing::onLastRankClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReportClick", ZR_LayerKing::onReportClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onJoinClick", ZR_LayerKing::onJoinClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onChargeClick", ZR_LayerKing::onChargeClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRankClick", ZR_LayerKing::onRankClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onAddBuffClick", ZR_LayerKing::onAddBuffClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBattleClick", ZR_LayerKing::onFullClick);
    return nullptr;
}
