/*
 * Runs the tournament page from sign-up through the preliminary, drawing the state held in
 * ZR_OnesData. The constructor registers for five server replies, and onServerMsgRecv routes them
 * by id. onResetWnd picks the texts by status and starts a timer, which asks the server for fresh
 * state when the countdown ends. Live fights and result lists share one table: a handler fills
 * m_pLines, then onResetLive copies the count to m_nRows and reloads. liveSetup or showList must
 * have built that table through makeTable first.
 */
#include "ZR_LayerOnesJonin.h"

#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCString.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/CrossServer/ZR_LayerOnesHelp.h"
#include "Game/CrossServer/ZR_LayerOnesRankList.h"
#include "Game/CrossServer/ZR_NodeOnesRpUnit.h"
#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_kingsever1.ccbi";
// The constructor registers these ids and the destructor unregisters the same array. An id added
// here also needs a case in onServerMsgRecv, or it falls to the default and is dropped.
const unsigned short kReplies[] = {12921, 12901, 12911, 12925, 12907};
const char* const kSkyHeading = "-----------进入天榜的主公-----------";
const char* const kEarthHeading = "-----------进入地榜的主公-----------";

// The array retains the line, so the release gives up the reference from new and leaves the array
// as sole owner; emptying the array then frees the line.
void addLine(CCArray* lines, const std::string& text)
{
    ZR_KingFightUnitDescrible* line = new ZR_KingFightUnitDescrible();
    line->setType(2);
    line->setDescrible(text.c_str());
    lines->addObject(line);
    line->release();
}

// A null list gives an empty vector. Entries that are not CCString are skipped, which moves later
// names up and so changes the pairs appendNames makes of them.
std::vector<std::string> namesOf(CCArray* list)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; list && i < list->count(); ++i)
        if (CCString* s = dynamic_cast<CCString*>(list->objectAtIndex(i)))
            out.push_back(s->getCString());
    return out;
}

// A list of names as 12907 carries it; false when it was cut (the names read stay).
bool readNames(SerBuffer* buffer, std::vector<std::string>& out)
{
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    for (unsigned short i = 0; i < n; ++i)
    {
        std::string name;
        buffer->ReadString(name);
        // Tested before push_back so that a name cut off halfway is not shown, while the whole
        // names before it remain in `out`.
        if (buffer->ReadCutShort())
            return false;
        out.push_back(name);
    }
    return true;
}

// Null when no scene is running, when it has no child tagged 101, or when that child is of another
// type.
ZR_SceneMain* hubLayer()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(101)) : nullptr;
}

}  // namespace

// Each page takes the value before the increment, so the newest page is the one with m_nLayerId +
// 1 == LayerId.
int ZR_LayerOnesJonin::LayerId = 0;

ZR_LayerOnesJonin* ZR_LayerOnesJonin::create()
{
    ZR_LayerOnesJonin* page = new ZR_LayerOnesJonin();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

ZR_LayerOnesJonin::ZR_LayerOnesJonin()
    : m_pOnesTitle(nullptr)
    , m_pTimeTick(nullptr)
    , m_pLabelDes(nullptr)
    , m_pNodeSign(nullptr)
    , m_pLabelSignLimit(nullptr)
    , m_pNodeNow(nullptr)
    , m_pNodeLast(nullptr)
    , m_pNodeGoing(nullptr)
    , m_pNodeLive(nullptr)
    , m_pButton(nullptr)
    , m_pNodeOver(nullptr)
    , m_nLayerId(LayerId++)
    , m_bLive(false)
    , m_bWaitingLive(false)
    , m_pLines(nullptr)
    , m_nRows(0)
    , m_pTable(nullptr)
{
    // Registering here rather than in init pairs with the destructor, which also runs when init
    // fails and create deletes the page.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerOnesJonin::onServerMsgRecv), this);
}

ZR_LayerOnesJonin::~ZR_LayerOnesJonin()
{
    // Only the newest sign-up screen that followed the preliminary stops the pushes.
    if (m_nLayerId + 1 == LayerId && m_bLive && SocketClient::isAlive())
        ZR_OnesData::getInstance()->cs_cross_leave();
    CC_SAFE_RELEASE(m_pLines);
    CC_SAFE_RELEASE(m_pOnesTitle);
    CC_SAFE_RELEASE(m_pTimeTick);
    CC_SAFE_RELEASE(m_pLabelDes);
    CC_SAFE_RELEASE(m_pNodeSign);
    CC_SAFE_RELEASE(m_pLabelSignLimit);
    CC_SAFE_RELEASE(m_pNodeNow);
    CC_SAFE_RELEASE(m_pNodeLast);
    CC_SAFE_RELEASE(m_pNodeGoing);
    CC_SAFE_RELEASE(m_pNodeLive);
    CC_SAFE_RELEASE(m_pButton);
    CC_SAFE_RELEASE(m_pNodeOver);
    // An entry left behind would let the client call into a deleted page.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

bool ZR_LayerOnesJonin::init()
{
    if (!CCLayer::init())
        return false;
    // This page is passed as the owner, so onAssignCCBMemberVariable can fill the node members
    // during the call. A node the layout lacks leaves its member null, hence the null checks that
    // follow.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    for (CCNode* node : {m_pNodeNow, m_pNodeGoing, m_pNodeLive, m_pNodeOver})
        if (node)
            node->setVisible(false);
    // Both lists grow with a taller screen.
    if (m_pNodeOver)
        DeviceHelper::convertScollerViewSuitable(m_pNodeOver);
    if (m_pNodeGoing)
        DeviceHelper::convertScollerViewSuitable(m_pNodeGoing);
    // Comes after the resizing because it can reach showList, and makeTable sizes the table from
    // the holder's content size at that moment.
    onResetWnd();
    return true;
}

static void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Redraws the page from ZR_OnesData. Sign-up is offered at status 2 to a player who has not
// signed; everything else goes through the switch, where status 2 with a signed player lands in
// the default case. In each case the syncing text is set last, so that it replaces the phase text.
void ZR_LayerOnesJonin::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    setText(m_pOnesTitle, ZR_Format::fill("第%d届 问鼎预选赛", {(unsigned)ones->getSessionID()}));
    if (m_pNodeSign)
        m_pNodeSign->setVisible(true);
    const unsigned char status = ones->getStatus();
    const bool syncing = ones->getIsAllServerOK() == 0;
    if (status == 2 && ones->getIsSign() == 0)
    {
        if (m_pButton)
            m_pButton->setVisible(true);
        setText(m_pLabelSignLimit, ZR_Format::fill("%d级以上主公可报名参加",
                                                   {(unsigned)ZR_RoleData::getInstance()->getRoleOnesSignLimit()}));
        setText(m_pLabelDes, "报名剩余时间");
    }
    else
    {
        setText(m_pLabelDes, "报名剩余时间");
        if (m_pButton)
            m_pButton->setVisible(false);
        switch (status)
        {
        case 1:
            setText(m_pLabelDes, "距离报名开始时间还剩");
            if (syncing)
                setText(m_pLabelDes, "正在同步其他服务器");
            break;
        case 3:
            setText(m_pLabelDes, "距离预选赛开始还剩");
            if (ones->getIsSign() == 1)
                setText(m_pLabelSignLimit, "已报名");
            if (syncing)
                setText(m_pLabelDes, "正在同步其他服务器");
            break;
        case 4:
            setText(m_pLabelDes, "预选赛进行中");
            setText(m_pTimeTick, " ");
            // Makes the destructor send cs_cross_leave. Once set, it stays set for the life of the
            // page.
            m_bLive = true;
            if (ones->getIsSign() == 1)
                setText(m_pLabelSignLimit, "  ");
            // The live list fills as the server fights: wait for its first row.
            if (ones->getIsPreOver() == 0 && m_pNodeGoing && !m_pNodeGoing->isVisible() && !m_bWaitingLive)
            {
                // The flag keeps later redraws from putting up another wait box. liveSetup clears
                // it with the first live data, and replies 12921 and 12925 clear it too.
                m_bWaitingLive = true;
                ZR_Message::sharedZR_Message()->showMessage("", 15);
            }
            if (ones->getIsPreOver() == 1)
            {
                setText(m_pLabelSignLimit, "  ");
                // showList leaves a visible live list in place, so a player who watched the fights
                // keeps that table while the label turns to the countdown for the next stage.
                showList();
                setText(m_pLabelDes, "正赛开始倒计时:");
            }
            if (syncing)
                setText(m_pLabelDes, "等待其他服务器结果");
            break;
        default:
            if (ones->getIsSign() == 1)
                setText(m_pLabelSignLimit, "已报名");
            if (syncing)
                setText(m_pLabelDes, "正在同步其他服务器");
            break;
        }
    }
    if (m_pNodeLast)
        m_pNodeLast->setVisible(true);
    // The redraw only draws: asking again at zero is the scheduled tick's alone,
    // so that a reply whose end is already past does not bring another request.
    drawCountdown(false);
    // Done on each redraw because drawCountdown stops the tick after asking at zero; the redraw
    // that follows the reply starts it again.
    schedule(schedule_selector(ZR_LayerOnesJonin::timeTick), 0.8f);
}

// Whole hours decide the form. 86399 seconds is 23 hours and gives "23:59:59"; 100000 seconds is
// 27 hours, and 27 / 24 + 1 gives "2天", so a started day counts as a full one. `remain` must not
// be negative, which drawCountdown ensures by clamping it to zero.
std::string ZR_LayerOnesJonin::countdownText(long long remain)
{
    const long long hours = remain / 3600;
    if (hours >= 24)
        return ZR_Format::fill("%d天", {hours / 24 + 1});
    return ZR_Format::fill("%02d:%02d:%02d", {remain / 3600, remain % 3600 / 60, remain % 60});
}

void ZR_LayerOnesJonin::timeTick(float)
{
    drawCountdown(true);
}

void ZR_LayerOnesJonin::drawCountdown(bool ask)
{
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    // Zero stands for no end time: the label is blanked and no request goes out, not even from the
    // tick.
    if (ones->getLeftSeconds() == 0)
    {
        setText(m_pTimeTick, " ");
        return;
    }
    // The value is used as an end moment on the server's clock, not as a duration: an end of 1000
    // at server time 940 leaves 60, drawn as "00:01:00". The signed 64-bit casts let an end
    // already past come out negative instead of wrapping.
    long long remain = (long long)ones->getLeftSeconds() - (long long)SocketClient::getInstance()->getServerTime();
    if (remain <= 0)
    {
        remain = 0;
        if (ask)
        {
            ZR_Message::sharedZR_Message()->showMessage("", 15);
            ones->cs_cross_info(0);
            // Without this the tick would ask again every 0.8 seconds until the reply came.
            unschedule(schedule_selector(ZR_LayerOnesJonin::timeTick));
        }
    }
    if (ones->getIsAllServerOK() == 0)
    {
        setText(m_pTimeTick, " ");
        setText(m_pLabelDes, "正在同步其他服务器");
        return;
    }
    // No countdown is drawn during the fights, so the blank set by onResetWnd stays. The test sits
    // after the request above, so an end reached in this phase still asks for the state.
    if (ones->getStatus() == 4 && ones->getIsPreOver() == 0)
        return;
    setText(m_pTimeTick, countdownText(remain));
}

// Starts an empty list in `holder`: new lines, no rows, new table. Callers clear the holder's
// children first, because the table lives as its child and m_pTable holds no reference of its own.
// Setting m_nRows to 0 makes the next onResetLive do a plain reload.
void ZR_LayerOnesJonin::makeTable(CCNode* holder)
{
    CC_SAFE_RELEASE(m_pLines);
    m_pLines = new CCArray();
    m_nRows = 0;
    // This row is built without a line just to be measured; cellSizeForTable then returns its size
    // for every row.
    if (ZR_NodeOnesRpUnit* measure = ZR_NodeOnesRpUnit::create(nullptr))
        m_cellSize = measure->getUnitSize();
    m_pTable = CCTableView::create(this, holder->getContentSize());
    if (!m_pTable)
        return;
    m_pTable->setSwaller(false);
    m_pTable->setDirection(kCCScrollViewDirectionVertical);
    m_pTable->setDelegate(this);
    m_pTable->setVerticalFillOrder(kCCTableViewFillTopDown);
    holder->addChild(m_pTable);
    m_pTable->setTouchEnabled(true);
}

// Opens the live view when the first live data comes. The visibility of m_pNodeGoing doubles as
// the mark that the view is built, so later calls return at once and keep the lines gathered so
// far. Without that node nothing is built here and m_pLines may still be null, which both callers
// check.
void ZR_LayerOnesJonin::liveSetup()
{
    if (!m_pNodeGoing || m_pNodeGoing->isVisible())
        return;
    if (m_bWaitingLive)
    {
        m_bWaitingLive = false;
        ZR_Message::removeALLMessage();
    }
    if (m_pNodeLive)
        m_pNodeLive->setVisible(true);
    m_pNodeGoing->removeAllChildren();
    m_pNodeGoing->setVisible(true);
    makeTable(m_pNodeGoing);
}

// Handles one list per call. Five names give the heading, two paired lines and the fifth name
// alone. An empty name is drawn as dashes, so that its partner keeps its column and the line is
// not blank.
void ZR_LayerOnesJonin::appendNames(CCArray* lines, const char* heading, const std::vector<std::string>& names)
{
    addLine(lines, heading);
    const size_t pairs = names.size() / 2;
    for (size_t i = 0; i < pairs; ++i)
    {
        const std::string& a = names[2 * i];
        const std::string& b = names[2 * i + 1];
        const std::string first = a.empty() ? "-----" : a;
        addLine(lines, b.empty() ? ZR_Format::fill("%s       ------", {first})
                                 : ZR_Format::fill("%s       %s", {first, b}));
    }
    if (names.size() % 2 == 1)
        addLine(lines, names.back().empty() ? std::string("-----") : names.back());
}

void ZR_LayerOnesJonin::sc_cross_new_fight(SerBuffer* buffer)
{
    ZR_OnesRec* rec = ZR_OnesRec::create(buffer);
    // Tested before liveSetup, so that a cut reply neither opens the live view nor closes the wait
    // box.
    if (buffer->ReadCutShort())
    {
        // Part of a fight is no fight.
        rec->release();
        zr_logCutReply(12901);
        return;
    }
    liveSetup();
    if (!m_pLines)
    {
        rec->release();
        return;
    }
    rec->setIsNew(true);
    ZR_OnesRec::addDescribe(m_pLines, rec);
    onResetLive();
}

// Replaces the fight lines with the two result lists. `earth` is read only when `sky` came whole,
// since after a cut the read position no longer marks the start of the second list. If sky is cut,
// its names so far appear and the earth heading is left out; if earth is cut, both headings appear
// with the names read so far.
void ZR_LayerOnesJonin::sc_cross_fight_list(SerBuffer* buffer)
{
    liveSetup();
    if (!m_pLines)
        return;
    m_pLines->removeAllObjects();
    std::vector<std::string> sky, earth;
    const bool skyWhole = readNames(buffer, sky);
    const bool earthWhole = skyWhole && readNames(buffer, earth);
    if (!earthWhole)
        zr_logCutReply(12907);
    appendNames(m_pLines, kSkyHeading, sky);
    if (skyWhole)
        appendNames(m_pLines, kEarthHeading, earth);
    onResetLive();
}

// Shows the results stored in ZR_OnesData. The first call builds the table in m_pNodeOver; later
// calls refill the lines and keep the table. Clearing both holders drops any earlier table before
// makeTable points m_pTable at the new one.
void ZR_LayerOnesJonin::showList()
{
    if (m_pNodeGoing && m_pNodeGoing->isVisible())
        return;
    if (!m_pNodeOver)
        return;
    if (!m_pNodeOver->isVisible())
    {
        m_pNodeOver->setVisible(true);
        if (m_pNodeGoing)
            m_pNodeGoing->removeAllChildren();
        m_pNodeOver->removeAllChildren();
        makeTable(m_pNodeOver);
    }
    if (!m_pLines)
        return;
    m_pLines->removeAllObjects();
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    appendNames(m_pLines, kSkyHeading, namesOf(ones->getListSKy()));
    appendNames(m_pLines, kEarthHeading, namesOf(ones->getListEarth()));
    onResetLive();
}

// Call this after changing m_pLines. m_nRows has to be updated before reloadData, because
// numberOfCellsInTableView answers from it, and the offset is read before the reload so that it
// can be put back adjusted.
void ZR_LayerOnesJonin::onResetLive()
{
    if (!m_pTable || !m_pLines)
        return;
    const int old = m_nRows;
    const int now = (int)m_pLines->count();
    m_nRows = now;
    const CCPoint offset = m_pTable->getContentOffset();
    const float view = m_pTable->getViewSize().height;
    const float row = m_cellSize.height;
    // First fill, or a list shorter than the view: with a view 300 high and rows 40 high, 7 lines
    // take 280, so no offset is set.
    if (old == 0 || view > now * row)
    {
        m_pTable->reloadData();
        return;
    }
    m_pTable->reloadData();
    // Offsets count from the bottom of the content, so 0 shows the newest lines. A list that has
    // just outgrown the view, from 280 to 320 in a view of 300, goes to 0, and one already at 0
    // stays there. A reader scrolled up to -80 is moved to -120: one new row of 40 at the bottom
    // pushes the older ones up, and the shift keeps the same lines in sight.
    if (view > old * row)
        m_pTable->setContentOffset(CCPoint(offset.x, 0));
    else if (offset.y != 0)
        m_pTable->setContentOffset(CCPoint(offset.x, offset.y - row));
    else
        m_pTable->setContentOffset(CCPoint(offset.x, 0));
}

CCTableViewCell* ZR_LayerOnesJonin::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A reused cell still holds its former row, which would otherwise show beneath the new one.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // m_pLines can shrink before onResetLive updates m_nRows, so the index is checked against the
    // array itself; an index beyond it yields a row created from null.
    CCObject* line = m_pLines && idx < m_pLines->count() ? m_pLines->objectAtIndex(idx) : nullptr;
    if (ZR_NodeOnesRpUnit* row = ZR_NodeOnesRpUnit::create(line))
    {
        row->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
        row->setIsPre(true);
        cell->addChild(row);
    }
    return cell;
}

unsigned int ZR_LayerOnesJonin::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)(m_nRows < 0 ? 0 : m_nRows);
}

// Opens a requested list as a popup. Wait boxes are removed first, so that the notice for an empty
// list is not removed along with them. The body holds the list type, a count and then the entries.
void ZR_LayerOnesJonin::sc_cross_view_list(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    m_bWaitingLive = false;
    unsigned char which = 0;
    unsigned short n = 0;
    if (!buffer->ReadUINT8(&which) || !buffer->ReadUINT16(&n))
    {
        zr_logCutReply(12925);
        return;
    }
    if (n == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("还没有榜单信息");
        return;
    }
    CCArray* names = CCArray::create();
    for (unsigned short i = 0; i < n; ++i)
    {
        std::string name;
        buffer->ReadString(name);
        unsigned short server = 0;
        // An empty name has no server id after it; reading one would take bytes from the next
        // entry.
        if (!name.empty())
            buffer->ReadUINT16(&server);
        // One test covers both reads. The broken entry is dropped, and the popup still opens with
        // the entries gathered before it.
        if (buffer->ReadCutShort())
        {
            zr_logCutReply(12925);
            break;
        }
        // A known server gives "name[server]", an unknown id leaves the bare name. Empty names are
        // still added, because the position in the list decides which names share a row.
        ServerList* record = name.empty() ? nullptr : ZR_ServerList::getInstance()->getServerListByID(server);
        names->addObject(CCString::create(record ? ZR_Format::fill("%s[%s]", {name, record->name}) : name));
    }
    if (ZR_LayerOnesRankList* popup = ZR_LayerOnesRankList::create(names, which))
        pushLayer(popup, true);
}

// A message without a body is ignored. Cases 12911 and 12921 do not read the buffer but look at
// ZR_OnesData, so it must already hold the new state when they run.
void ZR_LayerOnesJonin::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    switch (id)
    {
    case 12901:
        sc_cross_new_fight(buffer);
        break;
    case 12907:
        sc_cross_fight_list(buffer);
        break;
    case 12911:
        if (ones->getIsSign() == 1)
        {
            if (m_pButton)
                m_pButton->setVisible(false);
            setText(m_pLabelSignLimit, "已报名");
        }
        break;
    case 12921:
    {
        ZR_Message::removeALLMessage();
        m_bWaitingLive = false;
        // Statuses 1 to 4 belong to this page and mark it for redrawing, 0 gives the not-open
        // notice, and a higher one hands over to another layer through the hub, or does nothing
        // when hubLayer finds none.
        const unsigned char status = ones->getStatus();
        if (status >= 1 && status <= 4)
            dirty();
        else if (status == 0)
            ZR_Message::sharedZR_Message()->showMessage("活动尚未开启");
        else if (ZR_SceneMain* hub = hubLayer())
            hub->enterLayer(3, 27, false);
        break;
    }
    case 12925:
        sc_cross_view_list(buffer);
        break;
    default:
        break;
    }
}

// The click does not hide the button; that happens when reply 12911 or a redraw finds the player
// signed.
void ZR_LayerOnesJonin::onJoinClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_sign();
}

void ZR_LayerOnesJonin::onLastSkyClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_view_list(0);
}

void ZR_LayerOnesJonin::onLastEarthClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_view_list(1);
}

// Type 3 gets the same earth title as type 1. The popup takes its title from the type in the
// reply, not from the one sent here.
void ZR_LayerOnesJonin::onEarthClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15);
    ZR_OnesData::getInstance()->cs_cross_view_list(3);
}

void ZR_LayerOnesJonin::onDetailClick(CCObject*, CCControlEvent)
{
    if (ZR_LayerOnesHelp* help = ZR_LayerOnesHelp::create())
        pushLayer(help, true);
}

void ZR_LayerOnesJonin::onReportClick(CCObject*, CCControlEvent)
{
}

// The chain stops at the first bind that accepts the name, and a name none of them takes goes on
// to ZR_LayerWindow. A new node member needs an entry here, a null in the constructor and a
// release in the destructor.
bool ZR_LayerOnesJonin::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pOnesTitle", pNode, m_pOnesTitle) || bind(name, "m_pTimeTick", pNode, m_pTimeTick) ||
           bind(name, "m_pLabelDes", pNode, m_pLabelDes) || bind(name, "m_pNodeSign", pNode, m_pNodeSign) ||
           bind(name, "m_pLabelSignLimit", pNode, m_pLabelSignLimit) || bind(name, "m_pNodeNow", pNode, m_pNodeNow) ||
           bind(name, "m_pNodeLast", pNode, m_pNodeLast) || bind(name, "m_pNodeGoing", pNode, m_pNodeGoing) ||
           bind(name, "m_pNodeLive", pNode, m_pNodeLive) || bind(name, "m_pButton", pNode, m_pButton) ||
           bind(name, "m_pNodeOver", pNode, m_pNodeOver) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerOnesJonin::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

// Each line returns its handler when target and name both match, so the strings must equal the
// selector names in the layout. An unknown name falls through to null.
SEL_CCControlHandler ZR_LayerOnesJonin::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onJoinClick", ZR_LayerOnesJonin::onJoinClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLastSkyClick", ZR_LayerOnesJonin::onLastSkyClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLastEarthClick", ZR_LayerOnesJonin::onLastEarthClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClick", ZR_LayerOnesJonin::onDetailClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReportClick", ZR_LayerOnesJonin::onReportClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onEarthClick", ZR_LayerOnesJonin::onEarthClick);
    return nullptr;
}
