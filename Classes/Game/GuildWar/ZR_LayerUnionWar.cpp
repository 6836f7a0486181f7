/*
 * Draws the phase the guild war is in by comparing the server's clock with the dates held in
 * ZR_UnionWarDataManager. Reading the layout binds its named nodes into three arrays, after which
 * onResetWnd() chooses between the sign-up view, the hand-over to the map and drawResult(). A
 * two-second tick, started in init() before the sign-up phase has ended, watches for the
 * hand-over. The tick, the close button and a late sign-up reply can all pop the screen, so these
 * paths stop the tick first and keep the object alive until the autorelease pool drains.
 */
#include "ZR_LayerUnionWar.h"

#include <ctime>
#include <string>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_LayerUnionWarReport.h"
#include "ZR_UnionWarDataManager.h"
#include "ZR_UnionWarTouch.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kSignReply = 13504;
const unsigned short kRecordListReply = 13516;
const unsigned short kSignPush = 13524;
// The constructor registers and the destructor unregisters exactly this list, so a new id has to
// be added here as well as to the switch in onServerMsgRecv().
const unsigned short kReplies[] = {kSignReply, kRecordListReply, kSignPush};

// The values index both m_labels and kLabelNames, so the two lists must keep the same order and
// match kLabels in the header. For example, kScore is 8 and kLabelNames[8] is "m_pLabelScore".
enum Label { kPreStart, kPreEnd, kWarTime, kResultTime, kUnionName1, kGetStar1, kUnionName2, kGetStar2, kScore,
             kNowScore, kRank };
const char* const kLabelNames[] = {"m_pPreStart",   "m_pPreEnd",     "m_pWarTime",      "m_pResultTime",
                                   "m_pUnionName1", "m_pGetStar1",   "m_pUnionName2",   "m_pGetStar2",
                                   "m_pLabelScore", "m_pLabelNowScore", "m_pLabelRank"};
// Same pairing as for the labels, with kNodes as the size: kNodeWin is 4 and kNodeNames[4] is
// "m_pNodeWin".
enum Node { kNodePre, kNodePreSign, kNodePreSigned, kReport, kNodeWin, kNodeFail, kNodeEqual };
const char* const kNodeNames[] = {"m_pNodePre", "m_pNodePreSign", "m_pNodePreSigned", "m_pReport",
                                  "m_pNodeWin", "m_pNodeFail",    "m_pNodeEqual"};
enum Sprite { kSpriteBattle, kSpriteResult, kSpritePre };
const char* const kSpriteNames[] = {"m_pSpriteBattle", "m_pSpriteResult", "m_pSpritePre"};

const size_t kTextBytes = 256;

// Keys are numbers here so that callers can add a server result code to a base key before the
// lookup.
std::string text(unsigned int key)
{
    return ZR_TextMgr::getText(std::to_string(key));
}

// A member that the layout does not contain stays null, so a missing node is skipped and the rest
// of the screen is still drawn.
void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void write(CCLabelTTF* label, const std::string& value)
{
    if (label)
        label->setString(value.c_str());
}

// "month.day" of a server time in the device's local time.
std::string date(int seconds)
{
    time_t t = (time_t)seconds;
    struct tm local;
    // A time that cannot be converted gives an empty string, which blanks the label.
    if (!localtime_r(&t, &local))
        return "";
    // tm_mon counts from 0, hence the + 1: for 5 March tm_mon is 2 and tm_mday is 5, which gives
    // "3.5".
    return std::to_string(local.tm_mon + 1) + "." + std::to_string(local.tm_mday);
}

int now()
{
    return (int)SocketClient::getInstance()->getServerTime();
}

}  // namespace

ZR_LayerUnionWar::ZR_LayerUnionWar()
    : m_pNodeSign(nullptr)
    , m_bCanSign(true)
    , m_bTicking(false)
{
    // Raw arrays start with undefined contents. The destructor releases each element that is not
    // null, even when init() failed before anything was bound, so they must be cleared here.
    for (CCLabelTTF*& label : m_labels)
        label = nullptr;
    for (CCNode*& node : m_nodes)
        node = nullptr;
    for (CCSprite*& sprite : m_sprites)
        sprite = nullptr;
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerUnionWar::onServerMsgRecv), this);
}

ZR_LayerUnionWar::~ZR_LayerUnionWar()
{
    for (CCLabelTTF* label : m_labels)
        CC_SAFE_RELEASE(label);
    for (CCNode* node : m_nodes)
        CC_SAFE_RELEASE(node);
    for (CCSprite* sprite : m_sprites)
        CC_SAFE_RELEASE(sprite);
    CC_SAFE_RELEASE(m_pNodeSign);
    // The ids registered in the constructor are taken back, but getInstance() is used only while
    // the socket client is still alive.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerUnionWar* ZR_LayerUnionWar::create()
{
    // The new object is deleted directly when init() fails, and on success is handed to the
    // autorelease pool, so the caller must push or retain it. The result is also non-null when
    // init() has already handed over to the map.
    ZR_LayerUnionWar* screen = new ZR_LayerUnionWar();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerUnionWar::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_coalitionlist_warfare.ccbi", this);
    if (!root)
        return false;
    // Lower priorities receive touches first in cocos2d-x, so one below kCCMenuHandlerPriority
    // comes ahead of menus that use the default.
    zr_unionwar::raiseButtons(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    // Once the random end time has passed, the redraw below settles the phase by itself and no
    // tick is started.
    if (now() < ZR_UnionWarDataManager::getInstance()->getRandomEndTime())
    {
        m_bTicking = true;
        schedule(schedule_selector(ZR_LayerUnionWar::tickToResult), 2.0f);
    }
    // The redraw may hand over to the map and pop the screen.
    retain();
    onResetWnd();
    release();
    return true;
}

// Scans the member list anew on each call, so the result follows changes of the list. It is null
// when there is no list or the role is not in it, and onResetWnd() then treats the role like a
// member without an office.
ZR_GuildMemberTemplete* ZR_LayerUnionWar::ownMember()
{
    CCArray* members = ZR_GuildDataManager::getInstance()->getGuildMemberArray();
    if (!members)
        return nullptr;
    const unsigned int self = (unsigned int)ZR_RoleData::getInstance()->getUID();
    for (unsigned int i = 0; i < members->count(); ++i)
    {
        // The dynamic_cast skips entries that are null or of another type.
        ZR_GuildMemberTemplete* member = dynamic_cast<ZR_GuildMemberTemplete*>(members->objectAtIndex(i));
        if (member && member->getMemberRoleID() == self)
            return member;
    }
    return nullptr;
}

// A missing list counts as 0 members, which makes onSignClick() refuse as long as at least one
// member is needed.
unsigned int ZR_LayerUnionWar::memberCount()
{
    CCArray* members = ZR_GuildDataManager::getInstance()->getGuildMemberArray();
    return members ? members->count() : 0;
}

// Reads the clock once and picks the phase from it. With begin 100, sign-up end 200, random end
// 250 and battle 300, a time of 150 shows the sign-up, 220 shows it closed, 270 leaves for the map
// and 300 draws the result.
void ZR_LayerUnionWar::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    const int t = now();
    // The flag starts as true and the phases below only clear it; the menu is set from it at the
    // end.
    m_bCanSign = true;
    for (CCSprite* sprite : m_sprites)
        show(sprite, false);
    write(m_labels[kPreStart], date(war->getPreBeginTime()));
    write(m_labels[kPreEnd], date(war->getPreEndTime()));
    write(m_labels[kWarTime], date(war->getBattleTime()));
    write(m_labels[kResultTime], date(war->getResultTime()));
    ZR_GuildMemberTemplete* member = ownMember();
    if (t < war->getPreBeginTime())
    {
        show(m_nodes[kNodePre], true);
        show(m_nodes[kReport], false);
        show(m_nodes[kNodePreSign], false);
        show(m_nodes[kNodePreSigned], false);
    }
    else if (t < war->getRandomEndTime())
    {
        show(m_sprites[kSpritePre], true);
        show(m_nodes[kNodePre], true);
        show(m_nodes[kReport], false);
        show(m_nodes[kNodePreSign], false);
        show(m_nodes[kNodePreSigned], false);
        // Signing up takes a member with a non-zero office. Others see the signed mark if the
        // guild has signed, or lose the sign-up menu if it has not.
        if (member && member->getMemberOfficalPosition() != 0)
        {
            if (!war->getIsSign())
                show(m_nodes[kNodePreSign], true);
            else
            {
                show(m_nodes[kNodePreSigned], true);
                m_bCanSign = false;
            }
        }
        else
        {
            if (war->getIsSign())
                show(m_nodes[kNodePreSigned], true);
            else
                show(m_pNodeSign, false);
            m_bCanSign = false;
        }
        // This has to follow the office check, because it overrides what was shown there: from the
        // sign-up end until the random end even an officer can no longer sign.
        if (t >= war->getPreEndTime())
        {
            show(m_nodes[kNodePreSign], false);
            m_bCanSign = false;
            if (war->getIsSign())
                show(m_nodes[kNodePreSigned], true);
            else
                show(m_pNodeSign, false);
        }
    }
    else
    {
        m_bCanSign = false;
        // The map belongs to the gap between the random end and the battle. The return matters, as
        // the screen has been popped by then and the menu update below must not run.
        if (t < war->getBattleTime())
        {
            goChangeStatus();
            return;
        }
        drawResult();
    }
    if (m_pNodeSign)
        m_pNodeSign->setEnabled(m_bCanSign);
}

// Fills the view used from the battle time on: both guilds with their stars, the score, the rank
// change and the outcome.
void ZR_LayerUnionWar::drawResult()
{
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    const int t = now();
    show(m_nodes[kNodePre], false);
    // Both comparisons are strict, so with battle 300 and result 400 the reports are open from 301
    // to 399.
    show(m_nodes[kReport], war->getBattleTime() < t && t < war->getResultTime());
    show(m_sprites[kSpriteResult], true);
    ZR_ServerList* servers = ZR_ServerList::getInstance();
    if (ServerList* own = servers->getServerListByID(servers->getNowServerID()))
        write(m_labels[kUnionName1],
              ZR_Format::fill(text(50000002), {ZR_GuildDataManager::getInstance()->getGuildName(), own->id, own->name},
                              kTextBytes));
    write(m_labels[kGetStar1], std::to_string(war->getWin_Star()));
    // An enemy server that is not in the server list gives "--", whereas the own name above keeps
    // its former text in that case.
    if (ServerList* enemy = servers->getServerListByID((int)war->getEnemySeverID()))
        write(m_labels[kUnionName2],
              ZR_Format::fill(text(50000002), {war->getEnemyServerName(), enemy->id, enemy->name}, kTextBytes));
    else
        write(m_labels[kUnionName2], "--");
    write(m_labels[kGetStar2], std::to_string(war->getEm_Star()));
    write(m_labels[kNowScore], ZR_Format::fill(text(50000004), {war->getScoreCount()}, kTextBytes));
    // A first ranking must be tested before o < n, or old 0 and new 5 would take the text for a
    // grown rank number. Ranks 3 to 8 give 50000005, 4 to 4 give 50000006, and 8 to 3 matches no
    // branch and keeps the initial 50000007.
    const unsigned int o = war->getOldRank(), n = war->getNow_Rank();
    unsigned int key = 50000007;
    if (o == 0 && n != 0)
        key = 50000007;
    else if (o < n)
        key = 50000005;
    else if (o == n)
        key = 50000006;
    write(m_labels[kRank], ZR_Format::fill(text(key), {o, n}, kTextBytes));
    show(m_nodes[kNodeWin], false);
    show(m_nodes[kNodeFail], false);
    show(m_nodes[kNodeEqual], false);
    // -1 stands for "no outcome": with a fight result other than 1, 2 or 3 no outcome node is
    // shown and the score label is left alone. A score of 0 is still written.
    int score = -1;
    switch (war->getFightResult())
    {
    case 1:
        show(m_nodes[kNodeWin], true);
        score = war->getWinScore();
        break;
    case 2:
        show(m_nodes[kNodeFail], true);
        score = war->getLoseScore();
        break;
    case 3:
        show(m_nodes[kNodeEqual], true);
        score = war->getEqScore();
        break;
    default:
        break;
    }
    if (score >= 0)
        write(m_labels[kScore], ZR_Format::fill(text(50000003), {score}, kTextBytes));
}

// May be called repeatedly; the flag makes later calls do nothing, so each path that leaves the
// screen can call it without checking.
void ZR_LayerUnionWar::stopTick()
{
    if (!m_bTicking)
        return;
    m_bTicking = false;
    unschedule(schedule_selector(ZR_LayerUnionWar::tickToResult));
}

// Both limits are exclusive. With random end 250 and battle 300, a tick at exactly 250 waits for
// the next one, a tick at 252 hands over, and a tick at 301 ends the ticking.
void ZR_LayerUnionWar::tickToResult(float)
{
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    const int t = now();
    if (war->getRandomEndTime() < t && t < war->getBattleTime())
    {
        // goChangeStatus() pops the screen while this method is still running, so a reference is
        // held across the call.
        retain();
        goChangeStatus();
        release();
    }
    else if (t > war->getBattleTime())
        stopTick();
}

void ZR_LayerUnionWar::goChangeStatus()
{
    // Nothing of the screen is touched after it is popped; it lives to the end of the frame.
    stopTick();
    // The retain is paid back when the pool drains, which delays destruction until this method and
    // its callers have returned.
    retain();
    autorelease();
    popLayer(true);
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    ZR_UnionWarDataManager::getInstance()->cs_family_fighter_info();
}

void ZR_LayerUnionWar::onCloseClick(CCObject*)
{
    stopTick();
    retain();
    autorelease();
    popLayer(true);
}

// Checks again what the menu state already expresses, since m_bCanSign dates from the last redraw
// while getIsSign() is current. The outcome arrives later as kSignReply.
void ZR_LayerUnionWar::onSignClick(CCObject*)
{
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    if (war->getIsSign() || !m_bCanSign)
        return;
    // Too few members stop the request locally and name the number needed: with 10 required, 9 are
    // refused and 10 go on to the server.
    if (memberCount() < (unsigned int)war->getSignNeedNum())
    {
        ZR_Message::sharedZR_Message()->showMessage(
            ZR_Format::fill(text(50000024), {(int)war->getSignNeedNum()}, kTextBytes).c_str());
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    war->cs_family_fight_sign();
}

// Sends the request only; the report window is built in onServerMsgRecv() when kRecordListReply
// arrives.
void ZR_LayerUnionWar::onReportClick(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    ZR_UnionWarDataManager::getInstance()->cs_family_get_fight_record_list();
}

// Handles the three registered messages. Reads from the buffer advance it, so the result byte has
// to be taken before the record list that follows it.
void ZR_LayerUnionWar::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    unsigned char result = 0;
    // A handler may pop the screen: it stays alive to the end of the call.
    retain();
    switch (id)
    {
    case kSignReply:
        buffer->ReadUINT8(&result);
        ZR_Message::removeALLMessage();
        dirty();
        // After the random end the sign-up view is out of date, so each result but 1 closes the
        // screen instead of showing a text.
        if (result != 1 && now() > war->getRandomEndTime())
        {
            stopTick();
            retain();
            autorelease();
            // The text keys run on without a gap although 4 is handled apart: results 0 to 3 give
            // 50000025 to 50000028, and 5 gives 50000024 + 5 = 50000029.
            popLayer(true);
        }
        else if (result < 4)
            ZR_Message::sharedZR_Message()->showMessage(text(50000025u + result).c_str());
        else if (result == 4)
        {
            war->setIsSign(true);
            ZR_Message::sharedZR_Message()->showMessage(text(50000106).c_str());
        }
        else
            ZR_Message::sharedZR_Message()->showMessage(text(50000024u + result).c_str());
        break;
    case kRecordListReply:
        buffer->ReadUINT8(&result);
        ZR_Message::removeALLMessage();
        // 1 means that the list follows in the same buffer. Other results select a text, for
        // example 2 gives 50000032.
        if (result == 1)
        {
            if (ZR_LayerUnionWarReport* list = ZR_LayerUnionWarReport::create(ZR_UnionFighteRecord::readList(buffer)))
                pushLayer(list, true);
        }
        else
            ZR_Message::sharedZR_Message()->showMessage(text(50000030u + result).c_str());
        break;
    case kSignPush:
        dirty();
        break;
    default:
        break;
    }
    // This must stay the last step, because it may destroy the screen.
    release();
}

// Called by the layout reader for each named node. Names meant for another target are refused, and
// names not known here go on to the base class.
bool ZR_LayerUnionWar::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < kLabels; ++i)
        if (zr_window::bind(name, kLabelNames[i], pNode, m_labels[i]))
            return true;
    for (int i = 0; i < kNodes; ++i)
        if (zr_window::bind(name, kNodeNames[i], pNode, m_nodes[i]))
            return true;
    for (int i = 0; i < kSprites; ++i)
        if (zr_window::bind(name, kSpriteNames[i], pNode, m_sprites[i]))
            return true;
    return zr_window::bind(name, "m_pNodeSign", pNode, m_pNodeSign) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// A null name is searched as an empty string and finds nothing. A known name also gives null if
// the layout did not bind it.
CCNode* ZR_LayerUnionWar::getMember(const char* name) const
{
    const std::string want = name ? name : "";
    for (int i = 0; i < kLabels; ++i)
        if (want == kLabelNames[i])
            return m_labels[i];
    for (int i = 0; i < kNodes; ++i)
        if (want == kNodeNames[i])
            return m_nodes[i];
    for (int i = 0; i < kSprites; ++i)
        if (want == kSpriteNames[i])
            return m_sprites[i];
    return want == "m_pNodeSign" ? m_pNodeSign : nullptr;
}

SEL_MenuHandler ZR_LayerUnionWar::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // Each macro returns its handler when target and name both match, so the strings must equal
    // the names in the layout.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionWar::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSignClick", ZR_LayerUnionWar::onSignClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onReportClick", ZR_LayerUnionWar::onReportClick);
    return nullptr;
}
