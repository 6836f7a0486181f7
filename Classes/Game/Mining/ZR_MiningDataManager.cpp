/*
 * Keeps the client's picture of the mining game: mine types from an XML table, and everything else
 * from numbered server messages. The cs_ methods send requests, and the answers come back through
 * onServerMsgRecv, which picks an sc_ handler by message number. The handlers decode the body
 * field by field and fill the lists, counters and deadlines that the screens read through getters.
 * Server end times are moved to the local server clock before they are stored. Some handlers send
 * a further request, so one reply can start another round trip.
 */
#include "ZR_MiningDataManager.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "support/CCNotificationCenter.h"
#include "support/user_default/CCUserDefault.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// In the order they are registered.
const unsigned short kReplies[] = {13702, 13704, 13709, 13711, 13715, 13718, 13724, 13733,
                                   13736, 13719, 13721, 13737, 13739, 13741, 13742, 13743};

// Prefix only: reportKey() appends the role's UID to it.
const char* const kMineReportHighestHistID = "MineReportID";
const char* const kInviteListMessage = "mine_msg_iv_list";

// The fight kind that ends in the replay result window, and the replay type of mining reports.
const int kReplayFightKind = 7;
const unsigned char kMineReplayType = 6;

// Shows the text stored under a text key, so callers pass a key such as "80000021", not a
// sentence.
void lite(const char* key)
{
    ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(key).c_str());
}

// Success is judged by ReadCutShort() after the read, because an empty string is a valid value,
// for example a role with no guild.
bool readString(SerBuffer* b, std::string& out)
{
    b->ReadString(out);  // an empty text is no failure; a cut one is
    return !b->ReadCutShort();
}

// Reads one byte and widens it to the field's type. On failure out keeps its old value, so a
// caller's default survives.
template <typename T>
bool readU8(SerBuffer* b, T& out)
{
    unsigned char v = 0;
    if (!b->ReadUINT8(&v))
        return false;
    out = (T)v;
    return true;
}

// Same contract as readU8 for four bytes. The cast to a signed field matters: 0xFFFFFFFF arrives
// in an int as -1, which is how a negative guard id gets through.
template <typename T>
bool readU32(SerBuffer* b, T& out)
{
    unsigned int v = 0;
    if (!b->ReadUINT32(&v))
        return false;
    out = (T)v;
    return true;
}

// The && chain is the wire order: each read moves the buffer on, so swapping two terms would
// misread every later field. It stops at the first cut field and leaves r partly filled, so
// callers must drop r on false.
bool readPartner(SerBuffer* b, ZR_MineFriendData& r)
{
    return readU32(b, r.roleID) && readString(b, r.name) && readU8(b, r.relation) && readU32(b, r.level) &&
           readU32(b, r.fightPower) && readU8(b, r.inviteLimit) && readU8(b, r.inviteCount) &&
           readString(b, r.guildName);
}

// Wire order again. The id is a full 64 bits wide, while type and result take one byte each.
bool readReport(SerBuffer* b, ZR_MineReportData& r)
{
    return b->ReadUINT64(&r.id) && readU8(b, r.type) && readString(b, r.attackerName) &&
           readString(b, r.replayAttackerName) && readString(b, r.defenderName) && readU8(b, r.result) &&
           readU32(b, r.coin) && readU32(b, r.time);
}

// Takes the number at the start of the text: "12abc" gives 12, and text without leading digits
// gives 0.
int leadingInt(const std::string& text)
{
    return atoi(text.c_str());
}

}  // namespace

// The base is built afresh rather than copied, so the copy starts with its own reference count
// instead of inheriting the source's. The table stores these objects by value, which depends on
// that.
ZR_MineTemplete::ZR_MineTemplete(const ZR_MineTemplete& other)
    : CCObject(), m_ID(other.m_ID), m_Name(other.m_Name), m_Icon(other.m_Icon), m_Star(other.m_Star), m_Cost(other.m_Cost)
{
}

// Assigns the data fields only. The CCObject part, with its reference count, stays that of the
// target.
ZR_MineTemplete& ZR_MineTemplete::operator=(const ZR_MineTemplete& other)
{
    m_ID = other.m_ID;
    m_Name = other.m_Name;
    m_Icon = other.m_Icon;
    m_Star = other.m_Star;
    m_Cost = other.m_Cost;
    return *this;
}

// Extends the same chained reading to the buff terms. Fields read before a cut keep their new
// values, so the struct is mixed old and new after false.
bool ZR_MineBuffInfo::read(SerBuffer* b)
{
    return readU8(b, useLimit) && readU8(b, useCount) && readU32(b, goldPrice) && readU32(b, rewardValue1) &&
           readU32(b, rewardValue2) && readU32(b, duration) && readU8(b, extraValue);
}

// Null, text without a number and a value too large for 64 bits all give 0, which callers treat as
// "no report seen yet".
unsigned long long my_atoll(const char* s)
{
    if (!s)
        return 0;
    std::istringstream in(s);
    unsigned long long v = 0;
    if (!(in >> v))
        return 0;
    return v;
}

// Inverse of my_atoll, used to keep a 64-bit report id as text in the user defaults.
std::string my_lltostr(unsigned long long v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

ZR_MiningDataManager* ZR_MiningDataManager::m_pShareData = nullptr;

// The pointer is set only after the constructor returns, so nothing the constructor calls may use
// getInstance(): it would still find null and build another manager.
ZR_MiningDataManager* ZR_MiningDataManager::getInstance()
{
    if (!m_pShareData)
        m_pShareData = new ZR_MiningDataManager();
    return m_pShareData;
}

// The static pointer is cleared before the release, so it never points at an object being
// destroyed. If someone else still holds a reference, the old object lives on while getInstance()
// already builds a new one.
void ZR_MiningDataManager::destoryInstance()
{
    if (m_pShareData)
    {
        ZR_MiningDataManager* data = m_pShareData;
        m_pShareData = nullptr;
        data->release();
    }
}

// Loads the type table first, then registers this object for each number in kReplies. A new reply
// needs both an entry there and a case in onServerMsgRecv.
ZR_MiningDataManager::ZR_MiningDataManager()
    : m_replayReportID(0)
    , m_DigFinishTime(0)
    , m_BufFinishTime(0)
    , m_AttackTimes(0)
    , m_DigTimes(0)
    , m_InviteGuardID(0)
    , m_NewHistNum(0)
    , m_ExplodeFinishTime(0)
    , m_NewPartnerInviteNum(0)
{
    initTemplete();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MiningDataManager::onServerMsgRecv), this);
}

// Takes back each registration so that the client keeps no target that has been destroyed. The
// isAlive() check comes first because at shutdown the client may be gone before this object.
ZR_MiningDataManager::~ZR_MiningDataManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

// The old table is cleared before the file is read, so an unreadable file leaves an empty table,
// not the previous one. Pointers from GetMineTemplete() do not survive a reload.
void ZR_MiningDataManager::initTemplete(const char* path)
{
    m_templetes.clear();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "mine")
            continue;
        // A new object for each row, so an attribute missing here falls back to 0 or empty text
        // instead of carrying over from the row before.
        ZR_MineTemplete t;
        for (const std::pair<std::string, std::string>& a : row.attributes)
        {
            if (a.first == "id")
                t.setID(leadingInt(a.second));
            else if (a.first == "name")
                t.setName(a.second);
            else if (a.first == "icon")
                t.setIcon(a.second);
            else if (a.first == "star")
                t.setStar(leadingInt(a.second));
            else if (a.first == "cost")
                t.setCost(leadingInt(a.second));
        }
        // When two rows share an id, the later one replaces the earlier. A row without an id lands
        // under key 0.
        m_templetes[t.getID()] = t;
    }
}

// Null for an unknown type. It uses find() because operator[] would add an empty entry and is not
// available on a const map.
const ZR_MineTemplete* ZR_MiningDataManager::GetMineTemplete(int id) const
{
    std::map<int, ZR_MineTemplete>::const_iterator it = m_templetes.find(id);
    return it == m_templetes.end() ? nullptr : &it->second;
}

// Returns the first match as a pointer into m_mines. It goes stale when the next explore reply
// clears the list, so look the mine up again rather than keeping the pointer.
ZR_MineDataUnit* ZR_MiningDataManager::GetMineData(int ownerID)
{
    for (ZR_MineDataUnit& m : m_mines)
        if (m.getOwnerID() == ownerID)
            return &m;
    return nullptr;
}

// An index outside the list gives null. The pointer is good only until the next partners reply
// refills m_friends.
const ZR_MineFriendData* ZR_MiningDataManager::GetMineFriendByIndex(int i) const
{
    return i < 0 || i >= (int)m_friends.size() ? nullptr : &m_friends[i];
}

// Same rule for the invitations, whose storage is also replaced by RemovePartnerInviteFromList().
const ZR_MineFriendData* ZR_MiningDataManager::GetMinePartnerInviteByIndex(int i) const
{
    return i < 0 || i >= (int)m_invites.size() ? nullptr : &m_invites[i];
}

// Same rule for the reports, which each history reply clears and refills.
const ZR_MineReportData* ZR_MiningDataManager::GetMineReportByIndex(int i) const
{
    return i < 0 || i >= (int)m_reports.size() ? nullptr : &m_reports[i];
}

// Both role and relation must match, since one role can invite as a friend and as a guild member.
// The rest keep their order. m_NewPartnerInviteNum is not touched; callers adjust it themselves.
void ZR_MiningDataManager::RemovePartnerInviteFromList(int roleID, int relation)
{
    std::vector<ZR_MineFriendData> kept;
    for (const ZR_MineFriendData& r : m_invites)
        if (!(r.roleID == roleID && r.relation == relation))
            kept.push_back(r);
    m_invites.swap(kept);
}

// Observers run inside this call, before it returns, so the data they read must already be in
// place.
void ZR_MiningDataManager::SendNotifyMessage(const char* name)
{
    CCNotificationCenter::sharedNotificationCenter()->postNotification(name);
}

// Carries the remaining time over to the local clock, which hides any offset between the two. With
// end 1500, sent 1400 and a local time of 1390, the result is 1490. An end already past works too,
// because the unsigned arithmetic wraps back: end 100, sent 160 and now 1000 give 940.
int ZR_MiningDataManager::localDeadline(unsigned int end, unsigned int sent)
{
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    return (int)(now + (end - sent));
}

// The UID keeps roles on one device apart: UID 1001 gives "MineReportID1001". The prefix and the
// longest int need 24 bytes with the terminator, well within the buffer.
std::string ZR_MiningDataManager::reportKey()
{
    char key[64];
    snprintf(key, sizeof(key), "%s%d", kMineReportHighestHistID, ZR_RoleData::getInstance()->getUID());
    return key;
}

// --- requests ---

void ZR_MiningDataManager::cs_mine_info() { SocketRequest::sendEmpty(13701, 13702); }
// In each of these calls the first number is the request and the second the reply it pairs with.
// This reply refills m_mines.
void ZR_MiningDataManager::cs_mine_explore() { SocketRequest::sendEmpty(13703, 13704); }
void ZR_MiningDataManager::cs_mine_self() { SocketRequest::sendEmpty(13708, 13709); }
// The reply to this one is not decoded here, so m_selfMine changes only when cs_mine_self() is
// answered.
void ZR_MiningDataManager::cs_mine_refresh() { SocketRequest::sendEmpty(13710, 13711); }
void ZR_MiningDataManager::cs_mine_partners() { SocketRequest::sendEmpty(13714, 13715); }
void ZR_MiningDataManager::cs_mine_partner_invite_list() { SocketRequest::sendEmpty(13720, 13721); }
void ZR_MiningDataManager::cs_mine_hist() { SocketRequest::sendEmpty(13732, 13733); }

// Reply 13707 is not in kReplies, so this class does not receive the outcome of the attack.
void ZR_MiningDataManager::cs_mine_attack(unsigned int ownerID)
{
    SocketRequest* request = SocketRequest::begin(13706);
    request->getRequestData()->WriteUINT32(ownerID);
    SocketRequest::send(request, 13707);
}

// The role is noted before sending, so getInviteGuardID() names the invited role while the answer
// is pending. The reply then overwrites it with the guard id, or with 0 on refusal.
void ZR_MiningDataManager::cs_mine_invite_guard(int roleID, int relation)
{
    m_InviteGuardID = roleID;
    SocketRequest* request = SocketRequest::begin(13717);
    request->getRequestData()->WriteUINT32((unsigned int)roleID);
    request->getRequestData()->WriteUINT8((unsigned char)relation);
    SocketRequest::send(request, 13718);
}

void ZR_MiningDataManager::cs_mine_partner_invite(bool agree, int roleID)
{
    SocketRequest* request = SocketRequest::begin(13722);
    // On the wire 1 means accept and 2 means decline; a plain bool would send 0 for the latter.
    request->getRequestData()->WriteUINT8(agree ? 1 : 2);
    request->getRequestData()->WriteUINT32((unsigned int)roleID);
    SocketRequest::send(request, 13742);
}

void ZR_MiningDataManager::cs_mine_cancel_invite(int roleID)
{
    SocketRequest* request = SocketRequest::begin(13723);
    request->getRequestData()->WriteUINT32((unsigned int)roleID);
    SocketRequest::send(request, 13724);
}

// The id must be stored before sending: sc_mine_replay() uses it to find the names of the two
// sides, as the handler takes no report id from the reply.
void ZR_MiningDataManager::cs_mine_replay(unsigned long long reportID)
{
    m_replayReportID = reportID;
    SocketRequest* request = SocketRequest::begin(13735);
    request->getRequestData()->WriteUINT64(reportID);
    SocketRequest::send(request, 13736);
}

void ZR_MiningDataManager::cs_mine_detail(int ownerID)
{
    SocketRequest* request = SocketRequest::begin(13738);
    request->getRequestData()->WriteUINT32((unsigned int)ownerID);
    SocketRequest::send(request, 13739);
}

// Sends the highest report id this role has stored, or 0 when nothing is stored. The answer
// becomes m_NewHistNum. The id is sent as it stood at the last history reply, so opening the
// history is what moves it on.
void ZR_MiningDataManager::cs_mine_unread_hist_num()
{
    const std::string stored = CCUserDefault::sharedUserDefault()->getStringForKey(reportKey().c_str());
    const unsigned long long last = stored.empty() ? 0 : my_atoll(stored.c_str());
    SocketRequest* request = SocketRequest::begin(13740);
    request->getRequestData()->WriteUINT64(last);
    SocketRequest::send(request, 13741);
}

// --- replies ---

void ZR_MiningDataManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Yields the message body and fills in its number; a message without a body is dropped.
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    // A handler or a notified observer may end up calling destoryInstance(). This extra reference
    // keeps the object alive until the switch is done, so no path may return before the release()
    // below.
    retain();
    switch (id)
    {
    case 13702: sc_mine_info(b); break;
    case 13704: sc_mine_explore(b); break;
    case 13709: sc_mine_self(b); break;
    case 13711: break;  // the own-mine screen reads the result
    case 13715: sc_mine_partners(b); break;
    case 13718: sc_mine_invite_guard(b); break;
    case 13719: sc_mine_partner_invite_tip(b); break;
    case 13721:
        sc_mine_partner_invite_list(b);
        // Posted after the list is refilled, and also after a cut reply, when the list holds just
        // the records that could be read.
        SendNotifyMessage(kInviteListMessage);
        break;
    case 13724: sc_mine_cancel_invite(b); break;
    case 13733: sc_mine_hist(b); break;
    case 13736: sc_mine_replay(b); break;
    // This message serves only as a signal: its body is ignored and the unread count is asked for
    // anew.
    case 13737: cs_mine_unread_hist_num(); break;
    case 13739: sc_mine_detail(b); break;
    case 13741: sc_mine_unread_hist_num(b); break;
    case 13742: sc_mine_partner_invite(b); break;
    case 13743: sc_mine_buff_notice(b); break;
    default: break;
    }
    release();
}

// Everything is read into locals first, so a refusal or a cut reply leaves the former deadlines
// and counters as they were.
void ZR_MiningDataManager::sc_mine_info(SerBuffer* b)
{
    unsigned char result = 0;
    if (!b->ReadUINT8(&result) || result != 1)
        return;
    unsigned int buffEnd = 0, buffSent = 0, digEnd = 0, digSent = 0;
    unsigned char attacks = 0, attacked = 0, digs = 0, dug = 0;
    if (!(b->ReadUINT32(&buffEnd) && b->ReadUINT32(&buffSent) && b->ReadUINT32(&digEnd) && b->ReadUINT32(&digSent) &&
          b->ReadUINT8(&attacks) && b->ReadUINT8(&attacked) && b->ReadUINT8(&digs) && b->ReadUINT8(&dug)))
    {
        zr_logCutReply(13702);
        return;
    }
    m_BufFinishTime = localDeadline(buffEnd, buffSent);
    m_DigFinishTime = localDeadline(digEnd, digSent);
    // The server sends the limit and the number used; the difference is what remains. A limit of 5
    // with 2 used stores 3.
    m_AttackTimes = (int)attacks - (int)attacked;
    m_DigTimes = (int)digs - (int)dug;
}

// Decodes one record for both the explore and the detail reply. The mine is written only once the
// whole record has been read, so m is unchanged on false.
bool ZR_MiningDataManager::readMine(SerBuffer* b, ZR_MineDataUnit& m)
{
    int owner = 0, level = 0, power = 0, type = 0, limit = 0, attacked = 0, coin = 0;
    unsigned int end = 0, sent = 0;
    std::string ownerName, guardName;
    if (!(readU32(b, owner) && readString(b, ownerName) && readString(b, guardName) && readU32(b, level) &&
          readU32(b, power) && readU32(b, type) && readU8(b, limit) && readU8(b, attacked) && readU32(b, coin) &&
          b->ReadUINT32(&end) && b->ReadUINT32(&sent)))
        return false;
    m.setOwnerID(owner);
    m.setOwnerName(ownerName);
    m.setGuardName(guardName);
    m.setGuardLevel(level);
    m.setGuardPower(power);
    m.setMineTypeID(type);
    m.setAttackedTimesLimit(limit);
    // Stored as what is left, although the wire carries the attacks already made: limit 3 with 1
    // made gives 2.
    m.setAttackedTimes(limit - attacked);
    m.setRobGainCoin(coin);
    // The raw server time is kept beside the converted one; only the latter can be compared with
    // the local server time.
    m.setMineLifeTime((int)end);
    m.setMineFinishTime(localDeadline(end, sent));
    return true;
}

// Appends to out without clearing it, so callers empty the list first. Records complete before a
// cut stay in out even though the result is false.
bool ZR_MiningDataManager::readPartners(SerBuffer* b, std::vector<ZR_MineFriendData>& out)
{
    unsigned short count = 0;
    if (!b->ReadUINT16(&count))
        return false;
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_MineFriendData r;
        if (!readPartner(b, r))
            return false;
        out.push_back(r);
    }
    return true;
}

// The old list goes first, so a cut reply leaves only the mines decoded before the cut, and a
// count of 0 leaves none.
void ZR_MiningDataManager::sc_mine_explore(SerBuffer* b)
{
    m_mines.clear();
    unsigned short count = 0;
    if (!b->ReadUINT16(&count))
    {
        zr_logCutReply(13704);
        return;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_MineDataUnit m;
        if (!readMine(b, m))
        {
            zr_logCutReply(13704);
            return;
        }
        m_mines.push_back(m);
    }
}

// Unlike the list replies, this one is all or nothing: fields and prices are gathered in locals
// and stored at the end, so a cut reply keeps the previous mine whole.
void ZR_MiningDataManager::sc_mine_self(SerBuffer* b)
{
    int type = 0, life = 0, coin = 0, gain = 0, guard = 0, cost = 0, limit = 0, used = 0;
    unsigned short count = 0;
    if (!(readU32(b, type) && readU32(b, life) && readU32(b, coin) && readU8(b, gain) && readU32(b, guard) &&
          readU32(b, cost) && readU32(b, limit) && readU32(b, used) && b->ReadUINT16(&count)))
    {
        zr_logCutReply(13709);
        return;
    }
    std::vector<int> prices;
    for (unsigned int i = 0; i < count; ++i)
    {
        int price = 0;
        if (!readU32(b, price))
        {
            zr_logCutReply(13709);
            return;
        }
        prices.push_back(price);
    }
    m_selfMine.setMineTypeID(type);
    m_selfMine.setMineLifetime(life);
    m_selfMine.setBaseRewardCoin(coin);
    m_selfMine.setPromiseGain(gain);
    // The unsigned wire value becomes negative here for a pending invitation: 4294967291 is stored
    // as -5, meaning role 5 was asked.
    m_selfMine.setGuardID(guard);
    m_selfMine.setRefreshCost(cost);
    m_selfMine.setFreeRefTimesLimit(limit);
    m_selfMine.setFreeRefTimes(used);
    m_selfMine.minePrices.swap(prices);
}

void ZR_MiningDataManager::sc_mine_partners(SerBuffer* b)
{
    m_friends.clear();
    if (!readPartners(b, m_friends))
        zr_logCutReply(13715);
}

// The guard id follows only when the result is 1. Messages on screen are removed whatever the
// answer, and the own mine is requested again so that its guard field catches up.
void ZR_MiningDataManager::sc_mine_invite_guard(SerBuffer* b)
{
    unsigned char result = 0;
    const bool read = b->ReadUINT8(&result);
    ZR_Message::removeALLMessage();
    int guard = 0;
    if (read && result == 1 && !readU32(b, guard))
    {
        zr_logCutReply(13718);
        guard = 0;
    }
    m_InviteGuardID = result == 1 ? guard : 0;
    cs_mine_self();
}

// Keeps the count of new invitations without loading the list. Kind 1 adds one, kind 2 takes one
// away but does nothing at 0, and other kinds are ignored.
void ZR_MiningDataManager::sc_mine_partner_invite_tip(SerBuffer* b)
{
    unsigned char kind = 0;
    if (!b->ReadUINT8(&kind))
        return;
    if (kind == 1)
        ++m_NewPartnerInviteNum;
    else if (kind == 2 && (int)m_invites.size() + m_NewPartnerInviteNum >= 1 && m_NewPartnerInviteNum > 0)
        --m_NewPartnerInviteNum;
}

// Refills m_invites only; the new-invitation counter is left as it is.
void ZR_MiningDataManager::sc_mine_partner_invite_list(SerBuffer* b)
{
    m_invites.clear();
    if (!readPartners(b, m_invites))
        zr_logCutReply(13721);
}

// Clears old messages before showing the success text, since the other order would remove that
// text as well. The own mine is then requested again whatever the result.
void ZR_MiningDataManager::sc_mine_cancel_invite(SerBuffer* b)
{
    unsigned char result = 0;
    b->ReadUINT8(&result);
    ZR_Message::removeALLMessage();
    if (result == 1)
        lite("80000021");
    m_InviteGuardID = 0;
    cs_mine_self();
}

// Refills the reports and remembers the newest one as seen. After a cut reply the records already
// read are kept and still count towards the stored id.
void ZR_MiningDataManager::sc_mine_hist(SerBuffer* b)
{
    m_reports.clear();
    unsigned short count = 0;
    unsigned long long highest = 0;
    if (!b->ReadUINT16(&count))
        zr_logCutReply(13733);
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_MineReportData r;
        if (!readReport(b, r))
        {
            zr_logCutReply(13733);
            break;
        }
        // The maximum is tracked because the order of the records is not relied on: ids 41, 57 and
        // 49 store 57.
        if (r.id > highest)
            highest = r.id;
        m_reports.push_back(r);
    }
    // An empty history must not overwrite the stored id with 0, or old reports would count as
    // unread again.
    if (highest != 0)
    {
        CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
        defaults->setStringForKey(reportKey().c_str(), my_lltostr(highest));
        defaults->flush();
    }
}

void ZR_MiningDataManager::sc_mine_replay(SerBuffer* b)
{
    unsigned short count = 0;
    if (!b->ReadUINT16(&count))
    {
        zr_logCutReply(13736);
        return;
    }
    // A count of 0 is a valid answer meaning there is no replay to show, so the player gets a
    // message and no cut reply is logged.
    if (count == 0)
    {
        lite("80000022");
        return;
    }
    // Decoding goes on from the same buffer, right after the count.
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(b);
    if (!fight)
    {
        zr_logCutReply(13736);
        return;
    }
    fight->fightKind = kReplayFightKind;
    // Both names stay empty when the report is no longer in m_reports, for instance after a newer
    // history reply; the replay still starts.
    std::string defender, attacker;
    for (const ZR_MineReportData& r : m_reports)
    {
        if (r.id != m_replayReportID)
            continue;
        defender = r.defenderName;
        // The separate replay name wins when the report has one; otherwise the plain attacker name
        // is used.
        attacker = r.replayAttackerName.empty() ? r.attackerName : r.replayAttackerName;
        break;
    }
    CCScene* scene =
        ZR_SceneGame::scene(fight, defender.c_str(), attacker.c_str(), m_replayReportID, 0, kMineReplayType);
    if (!scene)
        return;
    // Pushed, not replaced, so the present scene waits underneath and returns when the replay is
    // popped.
    CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
}

// Result 1 carries a full mine record, and other results carry just the owner id. Either way only
// a mine already in m_mines is updated; an unknown owner is ignored.
void ZR_MiningDataManager::sc_mine_detail(SerBuffer* b)
{
    unsigned char result = 0;
    if (!b->ReadUINT8(&result))
    {
        zr_logCutReply(13739);
        return;
    }
    if (result == 1)
    {
        ZR_MineDataUnit m;
        if (!readMine(b, m))
        {
            zr_logCutReply(13739);
            return;
        }
        // The entry is overwritten in place, so pointers to it stay valid and show the new values.
        if (ZR_MineDataUnit* listed = GetMineData(m.getOwnerID()))
            *listed = m;
        return;
    }
    int owner = 0;
    if (!readU32(b, owner))
    {
        zr_logCutReply(13739);
        return;
    }
    // Setting the end to the present server time marks the mine as finished without removing it
    // from the list.
    if (ZR_MineDataUnit* listed = GetMineData(owner))
        listed->setMineFinishTime((int)SocketClient::getInstance()->getServerTime());
}

// Replaces the count rather than adding to it; a cut reply keeps the old one.
void ZR_MiningDataManager::sc_mine_unread_hist_num(SerBuffer* b)
{
    int count = 0;
    if (readU32(b, count))
        m_NewHistNum = count;
    else
        zr_logCutReply(13741);
}

void ZR_MiningDataManager::sc_mine_partner_invite(SerBuffer* b)
{
    unsigned char result = 0;
    if (b->ReadUINT8(&result) && result == 1)
        ++m_NewPartnerInviteNum;
}

// Pushes a new buff deadline between two info replies, converted in the same way as there.
void ZR_MiningDataManager::sc_mine_buff_notice(SerBuffer* b)
{
    unsigned int end = 0, sent = 0;
    if (b->ReadUINT32(&end) && b->ReadUINT32(&sent))
        m_BufFinishTime = localDeadline(end, sent);
    else
        zr_logCutReply(13743);
}
