/*
 * Runs the client side of the guild war: it sends the requests, decodes the replies into one
 * shared manager and holds both guilds with their fighters. Messages for ten ids arrive at
 * onServerMsgRecv, which hands the payload to a decoder. A fighter reply replaces both sides
 * together, and star pushes then adjust them in place. The selected fighter and the player's own
 * are kept as role ids and looked up on each call, so a new line-up leaves no stale pointer
 * behind. The score comes from the info reply and is passed on again with each result entry, so
 * the info has to be requested first.
 */
#include "ZR_UnionWarDataManager.h"

#include <string>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "CCDirector.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Replies are numbered one above their request, e.g. 13501 leads to 13502 and 13521 to 13522. The
// last two ids are pushes that no request here asks for.
const unsigned short kInfoReply = 13502;
const unsigned short kSignReply = 13504;
const unsigned short kFightersReply = 13509;
const unsigned short kAttackReply = 13511;
const unsigned short kResultReply = 13513;
const unsigned short kRecordListReply = 13516;
const unsigned short kReplayReply = 13520;
const unsigned short kHistoryReply = 13522;
const unsigned short kStarPush = 13523;
const unsigned short kSignPush = 13524;

const unsigned short kReplies[] = {kInfoReply,       kSignReply,   kFightersReply, kAttackReply, kResultReply,
                                   kRecordListReply, kReplayReply, kHistoryReply,  kStarPush,    kSignPush};

// Removes the dialogs and shows the language text of `key` as the lite notice.
void notice(unsigned int key)
{
    ZR_Message::removeALLMessage();
    ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(std::to_string(key)).c_str());
}

// A counted string; an empty one leaves `out` as it is. False when cut short.
bool readName(SerBuffer* buffer, std::string& out)
{
    std::string text;
    // ReadString also returns false for an empty string, so its result can't tell empty from cut;
    // ReadCutShort decides that. Fields preset to " " therefore keep the blank when the wire holds
    // an empty name.
    if (buffer->ReadString(text))
        out = text;
    return !buffer->ReadCutShort();
}

// Inserts a fighter by its title: 1 first, the 2s behind it (the later in
// front), every other title appended.
void place(CCArray* fighters, ZR_UnionFighter* fighter)
{
    // Titles arriving as 3, 2, 1, 2 build up as [3], [2, 3], [1, 2, 3] and [1, 2, 2, 3], with the
    // newer 2 directly behind the 1. A 2 that meets an empty array is simply appended, which keeps
    // objectAtIndex(0) below from running on nothing.
    if (fighter->getFamilyTitle() == 1)
        fighters->insertObject(fighter, 0);
    else if (fighter->getFamilyTitle() == 2 && fighters->count() > 0)
    {
        ZR_UnionFighter* first = static_cast<ZR_UnionFighter*>(fighters->objectAtIndex(0));
        fighters->insertObject(fighter, first->getFamilyTitle() == 1 ? 1 : 0);
    }
    else
        fighters->addObject(fighter);
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

ZR_UnionFighter::ZR_UnionFighter()
    : m_FighterName(" ")
    , m_AttackTimes(0)
    , m_DefineTimes(0)
    , m_RoleId(0)
    , m_FamilyTitle(0)
    , m_RoleStar(0)
    , m_IsJoinWar(0)
{
}

ZR_FightUnionData::ZR_FightUnionData()
    : m_Fighter(new CCArray())
    , m_Star(0)
    , m_ServerId(0)
    , m_FamilyId(0)
    , m_WorldRank(0)
{
}

ZR_FightUnionData::~ZR_FightUnionData()
{
    // Emptying the array first lets go of the fighters even if someone else still retains the
    // array itself.
    m_Fighter->removeAllObjects();
    m_Fighter->release();
}

// Searches from the front, so with equal role ids the earlier fighter wins. The pointer is
// borrowed: retain the fighter if it has to outlive this side.
ZR_UnionFighter* ZR_FightUnionData::fighterOf(unsigned int roleId) const
{
    for (unsigned int i = 0; i < m_Fighter->count(); ++i)
    {
        ZR_UnionFighter* fighter = static_cast<ZR_UnionFighter*>(m_Fighter->objectAtIndex(i));
        if (fighter->getRoleId() == roleId)
            return fighter;
    }
    return nullptr;
}

// The names start as a blank, which remains when the server sends an empty string.
ZR_UnionFighteRecord::ZR_UnionFighteRecord()
    : m_AttackName(" ")
    , m_DefineName(" ")
    , m_WinFamilyName(" ")
    , m_WinStar(0)
    , m_Result(0)
    , m_RecordUID(0)
    , m_AttackRoleID(0)
    , m_DefenderRoleID(0)
{
}

ZR_UnionFighteRecord* ZR_UnionFighteRecord::read(SerBuffer* buffer)
{
    ZR_UnionFighteRecord* record = new ZR_UnionFighteRecord();
    // The record goes to the autorelease pool at once, so a half-read one needs no cleanup. A
    // caller that wants to keep the result must retain it or put it into a container that does.
    record->autorelease();
    // The read order is the wire layout, and the chain stops at the first read that fails.
    bool read = buffer->ReadUINT8(&record->m_WinStar) && buffer->ReadUINT8(&record->m_Result) &&
                readName(buffer, record->m_AttackName) && readName(buffer, record->m_DefineName) &&
                readName(buffer, record->m_WinFamilyName) && buffer->ReadUINT64(&record->m_RecordUID) &&
                buffer->ReadUINT32(&record->m_AttackRoleID) && buffer->ReadUINT32(&record->m_DefenderRoleID);
    return read ? record : nullptr;
}

// Returns an array even when the count can't be read, so callers need no null check, but they
// can't tell a cut list from a short one by the result. The array is autoreleased and has to be
// retained to be kept.
CCArray* ZR_UnionFighteRecord::readList(SerBuffer* buffer)
{
    CCArray* records = CCArray::create();
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return records;
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_UnionFighteRecord* record = read(buffer);
        if (!record)
        {
            // With a count of 5 and a cut inside the third record, i is 2: the log says "after 2
            // of 5" and the two whole records are returned.
            CCLog("zr_log_Warning: guild war record list cut after %u of %u records", i, (unsigned)count);
            break;
        }
        records->addObject(record);
    }
    return records;
}

// ---------------------------------------------------------------------------
// Manager

ZR_UnionWarDataManager* ZR_UnionWarDataManager::s_pInstance = nullptr;

ZR_UnionWarDataManager* ZR_UnionWarDataManager::getInstance()
{
    // The reference from new belongs to the singleton pointer and is given up in destroyInstance.
    if (!s_pInstance)
        s_pInstance = new ZR_UnionWarDataManager();
    return s_pInstance;
}

void ZR_UnionWarDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_UnionWarDataManager* data = s_pInstance;
        // Cleared before the release, so getInstance can't return the object while it is being
        // destroyed.
        s_pInstance = nullptr;
        data->release();
    }
}

// Both sides start as null and are filled by a complete fighter reply, so code that uses them has
// to allow for null.
ZR_UnionWarDataManager::ZR_UnionWarDataManager()
    : m_UinionLeft(nullptr)
    , m_UinionRight(nullptr)
    , m_PreBeginTime(0)
    , m_PreEndTime(0)
    , m_RandomEndTime(0)
    , m_BattleTime(0)
    , m_ResultTime(0)
    , m_IsSign(false)
    , m_CheckIsOur(false)
    , m_hasCheck(false)
    , m_checkRoleId(0)
    , m_hasSelf(false)
    , m_selfRoleId(0)
    , m_State(0)
    , m_SignNeedNum(0)
    , m_Period(0)
    , m_ScoreCount(0)
    , m_GetStars(0)
    , m_AttackTimes(0)
    , m_AttackTimesUsed(0)
    , m_DefendTimes(0)
    , m_DefendTimesUsed(0)
    , m_WinScore(0)
    , m_EqScore(0)
    , m_LoseScore(0)
    , m_NowRank(0)
    , m_OldRank(0)
    , m_Now_Rank(0)
    , m_Win_Star(0)
    , m_Em_Star(0)
    , m_FightResult(0)
    , m_NowReplayID(0)
    , m_EnemySeverID(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_UnionWarDataManager::onServerMsgRecv), this);
}

ZR_UnionWarDataManager::~ZR_UnionWarDataManager()
{
    // These give back the references that readSide returned and the fighter reply stored here.
    CC_SAFE_RELEASE(m_UinionLeft);
    CC_SAFE_RELEASE(m_UinionRight);
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// Resolves the stored role id anew on each call. The result is null when nothing is selected or
// when neither side has that id.
ZR_UnionFighter* ZR_UnionWarDataManager::getNowCheckFighter() const
{
    if (!m_hasCheck)
        return nullptr;
    // m_CheckIsOur sets the search order, not a limit: if both sides hold role id 7, true gives
    // the left one and false the right one, while an id found on one side is returned either way.
    ZR_FightUnionData* first = m_CheckIsOur ? m_UinionLeft : m_UinionRight;
    ZR_FightUnionData* second = m_CheckIsOur ? m_UinionRight : m_UinionLeft;
    ZR_UnionFighter* fighter = first ? first->fighterOf(m_checkRoleId) : nullptr;
    if (!fighter && second)
        fighter = second->fighterOf(m_checkRoleId);
    return fighter;
}

void ZR_UnionWarDataManager::setNowCheckFighter(ZR_UnionFighter* fighter)
{
    // The separate flag tells "no fighter" from a fighter whose role id is 0. The fighter itself
    // is not retained.
    m_hasCheck = fighter != nullptr;
    m_checkRoleId = fighter ? fighter->getRoleId() : 0;
}

ZR_UnionFighter* ZR_UnionWarDataManager::getIFighter() const
{
    // The player's own guild is the left side, so the right one is not searched; a fighter there
    // may carry the same role id.
    return m_hasSelf && m_UinionLeft ? m_UinionLeft->fighterOf(m_selfRoleId) : nullptr;
}

void ZR_UnionWarDataManager::setIFighter(ZR_UnionFighter* fighter)
{
    m_hasSelf = fighter != nullptr;
    m_selfRoleId = fighter ? fighter->getRoleId() : 0;
}

// ---------------------------------------------------------------------------
// Requests

void ZR_UnionWarDataManager::cs_family_fight_info()
{
    SocketRequest::sendEmpty(13501, kInfoReply);
}

void ZR_UnionWarDataManager::cs_family_fight_sign()
{
    SocketRequest::sendEmpty(13503, kSignReply);
}

void ZR_UnionWarDataManager::cs_family_fighter_info()
{
    SocketRequest::sendEmpty(13508, kFightersReply);
}

void ZR_UnionWarDataManager::cs_family_fight_attack(unsigned int serverId, unsigned int familyId, unsigned int roleId)
{
    // The target is written as server, family, role; the three have the same width, so a swapped
    // order would still send without an error.
    SocketRequest* request = SocketRequest::begin(13510);
    request->getRequestData()->WriteUINT32(serverId);
    request->getRequestData()->WriteUINT32(familyId);
    request->getRequestData()->WriteUINT32(roleId);
    SocketRequest::send(request, kAttackReply);
}

void ZR_UnionWarDataManager::cs_family_fight_result()
{
    SocketRequest::sendEmpty(13512, kResultReply);
}

void ZR_UnionWarDataManager::cs_family_get_fight_record_list()
{
    SocketRequest::sendEmpty(13515, kRecordListReply);
}

void ZR_UnionWarDataManager::cs_family_fight_replay(unsigned long long replayId)
{
    // This message is taken down by sc_family_fight_replay when the reply comes.
    ZR_Message::sharedZR_Message()->showMessage(" ", 15.0f);
    // The reply handler takes the two names from m_ReplayDefineName and m_ReplayAttackName, so
    // they have to be set before the reply arrives.
    m_NowReplayID = replayId;
    SocketRequest* request = SocketRequest::begin(13519);
    request->getRequestData()->WriteUINT64(replayId);
    SocketRequest::send(request, kReplayReply);
}

void ZR_UnionWarDataManager::cs_familyfighte_get_fighter_history(unsigned int roleId)
{
    SocketRequest* request = SocketRequest::begin(13521);
    request->getRequestData()->WriteUINT32(roleId);
    SocketRequest::send(request, kHistoryReply);
}

// ---------------------------------------------------------------------------
// Replies

void ZR_UnionWarDataManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kInfoReply:
        sc_family_fight_info(buffer);
        break;
    case kSignReply:
        sc_family_fight_sign(buffer);
        break;
    case kFightersReply:
        sc_family_fighter_info(buffer);
        break;
    case kAttackReply:
        sc_family_fight_attack(buffer);
        break;
    case kResultReply:
        sc_family_fight_result(buffer);
        break;
    case kRecordListReply:
        sc_family_get_fight_record_list(buffer);
        break;
    case kReplayReply:
        sc_family_fight_replay(buffer);
        break;
    case kHistoryReply:
        sc_familyfighte_get_fighter_history(buffer);
        break;
    case kStarPush:
        sc_familyfight_update_star_info(buffer);
        break;
    case kSignPush:
    {
        unsigned char sign = 0;
        // A cut push leaves the flag alone; a whole one sets it for 1 and clears it for any other
        // value.
        if (buffer->ReadUINT8(&sign))
            m_IsSign = sign == 1;
        break;
    }
    default:
        break;
    }
}

// Reads everything into locals and copies to the members once the last field is in, so a cut reply
// can't mix old and new values.
void ZR_UnionWarDataManager::sc_family_fight_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    if (result == 2 || result == 3 || result == 4)
    {
        // The table is indexed from result 2: 2 gives 50000012, 3 gives 50000013 and 4 gives
        // 50000105. The last key doesn't follow on, so a plain sum would not do.
        static const unsigned int kTexts[] = {50000012, 50000013, 50000105};
        notice(kTexts[result - 2]);
        return;
    }
    if (result != 1)
        return;
    unsigned short skipped = 0, signNeed = 0, period = 0;
    unsigned char state = 0, sign = 0;
    // In wire order: preparation begin, preparation end, random end, battle, result.
    unsigned int times[5] = {0, 0, 0, 0, 0};
    unsigned int score = 0, rank = 0;
    unsigned short counts[5] = {0, 0, 0, 0, 0};
    unsigned short scores[3] = {0, 0, 0};
    bool read = buffer->ReadUINT16(&skipped) && buffer->ReadUINT8(&state) && buffer->ReadUINT8(&sign) &&
                buffer->ReadUINT16(&signNeed) && buffer->ReadUINT16(&period);
    // Once a read has failed, read stays false and the remaining loops pass through without
    // touching the buffer.
    for (unsigned int& t : times)
        read = read && buffer->ReadUINT32(&t);
    read = read && buffer->ReadUINT32(&score);
    for (unsigned short& c : counts)
        read = read && buffer->ReadUINT16(&c);
    read = read && buffer->ReadUINT32(&rank);
    for (unsigned short& s : scores)
        read = read && buffer->ReadUINT16(&s);
    if (!read)
    {
        zr_logCutReply(kInfoReply);
        return;
    }
    m_State = state;
    m_IsSign = sign == 1;
    m_SignNeedNum = signNeed;
    m_Period = period;
    m_PreBeginTime = (int)times[0];
    m_PreEndTime = (int)times[1];
    m_RandomEndTime = (int)times[2];
    m_BattleTime = (int)times[3];
    m_ResultTime = (int)times[4];
    m_ScoreCount = score;
    // The guild data holds its own copy of the score, so both have to be set together.
    ZR_GuildDataManager::getInstance()->setGuildWarScore(score);
    m_GetStars = counts[0];
    m_AttackTimes = counts[1];
    m_AttackTimesUsed = counts[2];
    m_DefendTimes = counts[3];
    m_DefendTimesUsed = counts[4];
    // The rank comes as 32 bits but just the low 16 are kept: 65535 stays as it is, 65537 would
    // become 1.
    m_NowRank = (unsigned short)(rank & 0xFFFF);
    m_WinScore = scores[0];
    m_EqScore = scores[1];
    m_LoseScore = scores[2];
}

void ZR_UnionWarDataManager::sc_family_fight_sign(SerBuffer* buffer)
{
    unsigned char result = 0;
    // Any other result, or a cut reply, leaves the flag as it was and shows no notice.
    if (buffer->ReadUINT8(&result) && result == 1)
        m_IsSign = true;
}

// Returns a side whose reference belongs to the caller, or null when the data ends early.
// foundSelf is set to true but not reset, so the caller has to start it at false and ignore it
// after a null.
ZR_FightUnionData* ZR_UnionWarDataManager::readSide(SerBuffer* buffer, bool own, bool* foundSelf)
{
    ZR_FightUnionData* side = new ZR_FightUnionData();
    unsigned short entries = 0;
    bool read = buffer->ReadUINT16(&entries);
    const unsigned int self = (unsigned int)ZR_RoleData::getInstance()->getUID();
    // With several entries the guild fields are overwritten and end up as those of the last one,
    // while the fighters of all entries collect in the same array. No entries give an empty side,
    // not null.
    for (unsigned int e = 0; read && e < entries; ++e)
    {
        unsigned int familyId = 0, serverId = 0, star = 0, worldRank = 0;
        std::string name;
        unsigned short count = 0;
        read = buffer->ReadUINT32(&familyId) && buffer->ReadUINT32(&serverId) && readName(buffer, name) &&
               buffer->ReadUINT32(&star) && buffer->ReadUINT32(&worldRank) && buffer->ReadUINT16(&count);
        if (!read)
            break;
        side->setFamilyId(familyId);
        // For the own side the server id from the wire is replaced by the one the server list
        // holds as current. It still has to be read above, or the following fields would shift.
        side->setServerId(own ? (unsigned int)ZR_ServerList::getInstance()->getNowServerID() : serverId);
        side->setUnionName(name.c_str());
        side->setStar(star);
        side->setWorldRank(worldRank);
        for (unsigned int f = 0; read && f < count; ++f)
        {
            unsigned int roleId = 0;
            // An empty name on the wire leaves this blank in place, whereas the guild name above
            // would stay empty.
            std::string fighterName = " ";
            unsigned char title = 0, join = 0, attacks = 0, defences = 0, stars = 0;
            read = buffer->ReadUINT32(&roleId) && readName(buffer, fighterName) && buffer->ReadUINT8(&title) &&
                   buffer->ReadUINT8(&join) && buffer->ReadUINT8(&attacks) && buffer->ReadUINT8(&defences) &&
                   buffer->ReadUINT8(&stars);
            if (!read)
                break;
            ZR_UnionFighter* fighter = new ZR_UnionFighter();
            fighter->setRoleId(roleId);
            fighter->setFighterName(fighterName.c_str());
            fighter->setFamilyTitle(title);
            fighter->setIsJoinWar(join);
            fighter->setAttackTimes(attacks);
            fighter->setDefineTimes(defences);
            fighter->setRoleStar(stars);
            place(side->getFighter(), fighter);
            // The array retained the fighter on insertion, so dropping the reference from new
            // leaves the array as its owner.
            fighter->release();
            // The check is tied to the own side, so an enemy with the same role id isn't taken for
            // the player.
            if (own && roleId == self)
                *foundSelf = true;
        }
    }
    if (!read)
    {
        // Releasing the side also frees the fighters read so far.
        side->release();
        return nullptr;
    }
    return side;
}

void ZR_UnionWarDataManager::sc_family_fighter_info(SerBuffer* buffer)
{
    // Cleared before reading, so after a refused or cut reply getIFighter returns null although
    // the former sides are still there.
    setIFighter(nullptr);
    unsigned char result = 0;
    if (buffer->ReadUINT8(&result))
    {
        if (result == 1)
        {
            bool foundSelf = false;
            ZR_FightUnionData* left = readSide(buffer, true, &foundSelf);
            // The right side starts in the buffer where the left one ended, so it can't be read
            // when the left one failed.
            ZR_FightUnionData* right = left ? readSide(buffer, false, &foundSelf) : nullptr;
            if (left && right)
            {
                // The old sides are let go once both new ones are complete. The references from
                // readSide move into the members, hence no retain. Fighter pointers taken from the
                // old sides may be dead from here on.
                CC_SAFE_RELEASE(m_UinionLeft);
                CC_SAFE_RELEASE(m_UinionRight);
                m_UinionLeft = left;
                m_UinionRight = right;
                m_hasSelf = foundSelf;
                m_selfRoleId = foundSelf ? (unsigned int)ZR_RoleData::getInstance()->getUID() : 0;
            }
            else
            {
                // A cut reply replaces nothing.
                CC_SAFE_RELEASE(left);
                zr_logCutReply(kFightersReply);
            }
        }
        else if (result >= 2 && result <= 5)
        {
            // Results 2 to 5 map to 50000014, 50000015, 50000047 and 50000048; results outside
            // that range show nothing.
            static const unsigned int kTexts[] = {50000014, 50000015, 50000047, 50000048};
            notice(kTexts[result - 2]);
        }
    }
    // The selection is dropped whatever the result was, so a screen has to select again after each
    // fighter reply.
    setNowCheckFighter(nullptr);
}

void ZR_UnionWarDataManager::sc_family_fight_attack(SerBuffer* buffer)
{
    unsigned char result = 0;
    const bool read = buffer->ReadUINT8(&result);
    // Takes down open messages even if the reply is cut, so none stays up waiting.
    ZR_Message::removeALLMessage();
    // The text key is a sum: result 2 shows 50000016. Success shows nothing here.
    if (read && result != 1)
        notice(50000014u + result);
}

void ZR_UnionWarDataManager::sc_family_fight_result(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    // Handled ahead of the general case, whose sum would give 50000024 for a 6 instead of
    // 50000050.
    if (result == 6)
    {
        notice(50000050);
        return;
    }
    if (result != 1)
    {
        // For example, result 2 shows text 50000020.
        notice(50000018u + result);
        return;
    }
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return;
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    // Each entry overwrites the same members, so with several the last one read whole remains. A
    // cut in the second entry keeps the first.
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char outcome = 0;
        unsigned short winStar = 0, emStar = 0;
        unsigned int nowRank = 0, oldRank = 0, enemyServer = 0;
        // Starts from the current name because readName leaves its target alone for an empty
        // string; an entry without a name thus keeps the former one.
        std::string enemyName = m_EnemyServerName;
        const bool read = buffer->ReadUINT8(&outcome) && buffer->ReadUINT16(&winStar) &&
                          buffer->ReadUINT16(&emStar) && buffer->ReadUINT32(&nowRank) &&
                          buffer->ReadUINT32(&oldRank) && buffer->ReadUINT32(&enemyServer) &&
                          readName(buffer, enemyName);
        if (!read)
        {
            zr_logCutReply(kResultReply);
            return;
        }
        m_FightResult = outcome;
        m_Win_Star = winStar;
        m_Em_Star = emStar;
        m_Now_Rank = nowRank;
        guild->setGuildWorldRank(nowRank);
        // The reply carries no score, so this passes on the one from the last info reply, or 0 if
        // none has come yet.
        guild->setGuildWarScore(m_ScoreCount);
        m_OldRank = oldRank;
        m_EnemySeverID = enemyServer;
        m_EnemyServerName = enemyName;
    }
}

void ZR_UnionWarDataManager::sc_family_get_fight_record_list(SerBuffer* buffer)
{
    // The screens that asked read the records.
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
}

void ZR_UnionWarDataManager::sc_family_fight_replay(SerBuffer* buffer)
{
    // Comes before decoding, so the message put up by the request also goes away when the reply is
    // cut.
    ZR_Message::removeALLMessage();
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(buffer);
    if (!fight)
    {
        zr_logCutReply(kReplayReply);
        return;
    }
    // Set before the scene is built, since the scene is created from this fight.
    fight->fightKind = 7;
    // The defender's name goes in ahead of the attacker's; both are strings, so a swap would
    // compile unnoticed.
    CCScene* scene =
        ZR_SceneGame::scene(fight, m_ReplayDefineName.c_str(), m_ReplayAttackName.c_str(), 1, 0, 5);
    if (!scene)
        return;
    // pushScene keeps the current scene on the director's stack, so popping the replay leads back
    // to it.
    CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
}

void ZR_UnionWarDataManager::sc_familyfighte_get_fighter_history(SerBuffer*)
{
    // The war map reads the history.
}

void ZR_UnionWarDataManager::sc_familyfight_update_star_info(SerBuffer* buffer)
{
    unsigned int attacker = 0, defender = 0;
    unsigned char ignored = 0;
    unsigned short stars = 0;
    // All four fields are read before a fighter is touched, so a cut push changes nothing. The
    // byte before the stars is read to move past it.
    if (!(buffer->ReadUINT32(&attacker) && buffer->ReadUINT32(&defender) && buffer->ReadUINT8(&ignored) &&
          buffer->ReadUINT16(&stars)))
    {
        zr_logCutReply(kStarPush);
        return;
    }
    if (!m_UinionLeft)
        return;
    ZR_FightUnionData* sides[] = {m_UinionLeft, m_UinionRight};
    // Both sides are searched because the push doesn't say which one attacked. The breaks leave
    // the inner loop alone, so the attacker can be found on one side and the defender on the
    // other.
    for (ZR_FightUnionData* side : sides)
    {
        if (!side)
            continue;
        CCArray* fighters = side->getFighter();
        for (unsigned int i = 0; i < fighters->count(); ++i)
        {
            ZR_UnionFighter* fighter = static_cast<ZR_UnionFighter*>(fighters->objectAtIndex(i));
            if (fighter->getRoleId() == attacker)
            {
                // The fighter and the side's total rise by the same amount: with 2 stars, a
                // fighter at 3 goes to 5 and a side at 20 to 22.
                fighter->setRoleStar((unsigned char)(fighter->getRoleStar() + stars));
                side->setStar(side->getStar() + stars);
                break;
            }
            if (fighter->getRoleId() == defender)
            {
                // Worked out as a signed int so that it can drop below zero: 1 minus 2 gives -1,
                // which is stored as 0. Cast straight to a byte it would become 255.
                const int left = (int)fighter->getDefineTimes() - (int)stars;
                fighter->setDefineTimes((unsigned char)(left < 0 ? 0 : left));
                break;
            }
        }
    }
}
