/*
 * Keeps the client's copy of the ladder arena's state, asks the server for it and turns the
 * replies into fields, lists and pushed scenes. The cs_ methods send numbered requests and return
 * at once. The answers come back through onServerMsgRecv, which picks an sc_ handler by reply id.
 * Handlers read the buffer strictly in wire order, storing each value as it is read, so a cut
 * reply leaves the earlier values updated. The lists are retained arrays owned by the singleton
 * and refilled in place, so a pointer got from a getter sees its contents change with later
 * replies.
 */
#include "ZR_WorldWarData.h"

#include <cstdlib>

#include "CCDirector.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_DataTeamCompare.h"
#include "Game/Team/ZR_SceneTeamCompare.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Reply ids the manager listens for. The constructor registers them, the destructor unregisters
// them, and each has its own case in onServerMsgRecv, so a new reply needs an entry in both
// places.
const unsigned short kReplies[] = {14602, 14603, 14605, 14608, 14611, 14614, 14616, 14618, 14620, 14622,
                                   14624, 14626, 14629, 14631, 14633, 14634, 14636, 14638, 14641, 14643};

// User-default key under which the guess flag outlives a restart: set by a successful guess,
// cleared by the sign-up reply, read back in the constructor.
const char kGuessAccessKey[] = "m_nGuessTypeAccess";
const char kComboFile[] = "xml/worldkill.xml";
// Stored in fight->fightKind before the battle scene is built. The two replay kinds equal the
// replay types 8 and 9 that the replay handlers pass to pushReplay as literals.
const int kFightKindChallenge = 4;
const int kFightKindOwnReplay = 8;
const int kFightKindPublicReplay = 9;
const float kWaitSeconds = 15.0f;

// A text field: a zero length is an empty text, a cut one fails.
bool readText(SerBuffer* b, std::string& out)
{
    // Emptied first, so a zero-length text can't leave the caller's earlier value behind.
    out.clear();
    return b->ReadString(out) || !b->ReadCutShort();
}

// Shows a result text and skips an empty one. The result tables return "" for unknown codes, and
// an empty message is what the requests use to put up their wait box, so it must not go through
// here.
void notice(const char* text)
{
    if (text && *text)
        ZR_Message::sharedZR_Message()->showMessage(text);
}

// Removing the objects drops the array's references, which frees the records nobody else has
// retained.
void emptyArray(CCArray* array)
{
    if (array)
        array->removeAllObjects();
}

// Plays a decoded fight when it has actions; frees it otherwise.
bool hasActions(sc_fight* fight)
{
    // Ownership depends on the answer: after true the caller still holds the fight, after false it
    // must not touch the pointer again. A null fight also gives false, which is how a challenge
    // reply without a fight record ends without a scene.
    if (fight && fight->actionList)
        return true;
    ZR_NetStructFight::freeFight(fight);
    return false;
}

// Common tail of both replay replies: decodes the fight from the buffer and slides the battle
// scene in over the current one. The names go defender first, attacker second, and `id` serves
// just to log a cut reply.
void pushReplay(SerBuffer* b, int kind, const std::string& defender, const std::string& attacker,
                unsigned long long replayId, unsigned char replayType, unsigned short id)
{
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(b);
    if (!fight)
    {
        zr_logCutReply(id);
        return;
    }
    // A fight that decoded but has no actions is not a cut reply, so it ends quietly and is
    // already freed here.
    if (!hasActions(fight))
        return;
    // Set before the scene is created, because the scene is handed the fight at that point.
    fight->fightKind = kind;
    CCScene* scene = ZR_SceneGame::scene(fight, defender.c_str(), attacker.c_str(), replayId, 0, replayType);
    if (scene)
        CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
}

}  // namespace

// ---- records ------------------------------------------------------------------

ZR_FighterInfo::ZR_FighterInfo()
    : m_RoleID(0), m_FightPower(0), m_IsMale(false), m_Title(0), m_Head(0), m_Level(0), m_Rank(0), m_ServerID(0),
      m_HPPercent(0), m_CanBeAtkTime(0), m_ComboTime(0), m_KillTime(0), m_IsStill(false)
{
}

// u32 id, u64 power, u8 male, u8 title, u16 level, text name, u32 rank, u16 server.
bool ZR_FighterInfo::readHead(SerBuffer* b)
{
    // Shared start of the three fighter blocks. Apart from the name it takes 22 bytes: 4 + 8 + 1 +
    // 1 + 2 before the name, then 4 + 2. A change in width or order here shifts whatever the
    // calling block reads next.
    unsigned int id = 0, rank = 0;
    unsigned long long power = 0;
    unsigned char male = 0, title = 0;
    unsigned short level = 0, server = 0;
    std::string name;
    if (!b->ReadUINT32(&id)) return false;
    setRoleID(id);
    if (!b->ReadUINT64(&power)) return false;
    setFightPower(power);
    if (!b->ReadUINT8(&male)) return false;
    setIsMale(male != 0);
    if (!b->ReadUINT8(&title)) return false;
    setTitle(title);
    if (!b->ReadUINT16(&level)) return false;
    setLevel(level);
    if (!readText(b, name)) return false;
    setRoleName(name.c_str());
    if (!b->ReadUINT32(&rank)) return false;
    setRank(rank);
    if (!b->ReadUINT16(&server)) return false;
    setServerID(server);
    return true;
}

// Head, then u8 hit points in percent, u32 time for CanBeAtkTime and u16 streak. Used for the
// group list and for the top-fighter list.
bool ZR_FighterInfo::readGroupBlock(SerBuffer* b)
{
    if (!readHead(b))
        return false;
    unsigned char hp = 0;
    unsigned int protect = 0;
    unsigned short combo = 0;
    if (!b->ReadUINT8(&hp)) return false;
    setHPPercent(hp);
    if (!b->ReadUINT32(&protect)) return false;
    setCanBeAtkTime(protect);
    if (!b->ReadUINT16(&combo)) return false;
    setComboTime(combo);
    return true;
}

// Head, then u16 kills. The other counters keep their zero from the constructor.
bool ZR_FighterInfo::readKillRankBlock(SerBuffer* b)
{
    unsigned short kills = 0;
    // The || stops at a failed head, so the kill count is never read from the wrong position.
    if (!readHead(b) || !b->ReadUINT16(&kills))
        return false;
    setKillTime(kills);
    return true;
}

// Head, then u16 streak, then a u8 flag where any nonzero value means true. The streak lands in
// the same ComboTime field that the group block uses.
bool ZR_FighterInfo::readComboRankBlock(SerBuffer* b)
{
    unsigned short combo = 0;
    unsigned char still = 0;
    if (!readHead(b) || !b->ReadUINT16(&combo))
        return false;
    setComboTime(combo);
    if (!b->ReadUINT8(&still))
        return false;
    setIsStill(still != 0);
    return true;
}

ZR_SelfRecord::ZR_SelfRecord() : m_IsAtk(false), m_IsWin(false), m_ReplayUID(0), m_TimpStamp(0), m_Rank(0) {}

// u8 attacked, u8 won, text enemy, u16 rank, u64 replay, u32 time.
bool ZR_SelfRecord::readBlock(SerBuffer* b)
{
    // The record is filled field by field, so after a false return it is half filled; appendRecord
    // drops it in that case.
    unsigned char atk = 0, win = 0;
    unsigned short rank = 0;
    unsigned long long replay = 0;
    unsigned int time = 0;
    std::string name;
    if (!b->ReadUINT8(&atk)) return false;
    setIsAtk(atk != 0);
    if (!b->ReadUINT8(&win)) return false;
    setIsWin(win != 0);
    if (!readText(b, name)) return false;
    setEnemyName(name.c_str());
    if (!b->ReadUINT16(&rank)) return false;
    setRank(rank);
    if (!b->ReadUINT64(&replay)) return false;
    setReplayUID(replay);
    if (!b->ReadUINT32(&time)) return false;
    setTimpStamp((unsigned short)(time & 0xFFFF));
    return true;
}

bool ZR_MailReward::query(SerBuffer* b)
{
    // Both lists have the same layout and lie back to back, so one loop reads them in turn. A list
    // with a count of 2 takes 2 + 2 * 6 = 14 bytes, and the second count follows directly after
    // it.
    for (std::vector<ZR_MailBase>* list : {&m_First, &m_Second})
    {
        unsigned short n = 0;
        if (!b->ReadUINT16(&n))
            return false;
        // Emptied once the new count is known. If a later read fails, the entries already added
        // stay, and the second list may still hold its old contents.
        list->clear();
        for (unsigned short i = 0; i < n; ++i)
        {
            unsigned short type = 0;
            unsigned int num = 0;
            if (!b->ReadUINT16(&type) || !b->ReadUINT32(&num))
                return false;
            ZR_MailBase entry;
            entry.setTypeID(type);
            entry.setNum((int)num);
            list->push_back(entry);
        }
    }
    return true;
}

ZR_WarRecord::ZR_WarRecord() : m_Type(0), m_ComboCount(0), m_KillCount(0), m_ReplayUID(0), m_TimeStamp(0) {}

// u8 type, text winner, text loser, u16 combo, u16 kills, u64 replay, u32 time, reward mail.
bool ZR_WarRecord::readBlock(SerBuffer* b)
{
    unsigned char type = 0;
    unsigned short combo = 0, kills = 0;
    unsigned long long replay = 0;
    unsigned int time = 0;
    std::string atk, def;
    if (!b->ReadUINT8(&type)) return false;
    setType(type);
    if (!readText(b, atk)) return false;
    setAtfName(atk.c_str());
    if (!readText(b, def)) return false;
    setDefName(def.c_str());
    if (!b->ReadUINT16(&combo)) return false;
    setComboCount(combo);
    if (!b->ReadUINT16(&kills)) return false;
    setKillCount(kills);
    if (!b->ReadUINT64(&replay)) return false;
    setReplayUID(replay);
    if (!b->ReadUINT32(&time)) return false;
    setTimeStamp(time);
    ZR_MailReward mail;
    // The rewards read so far are stored even when the mail is cut; the false result still makes
    // appendRecord discard the whole record.
    const bool whole = mail.query(b);
    setRewardMail(mail);
    return whole;
}

// ---- manager ------------------------------------------------------------------

ZR_WorldWarData* ZR_WorldWarData::s_pInstance = nullptr;

ZR_WorldWarData* ZR_WorldWarData::getInstance()
{
    if (!s_pInstance)
    {
        // The static pointer holds the one reference from new. init comes after the constructor
        // because it loads the streak titles into an array that the constructor creates.
        s_pInstance = new ZR_WorldWarData();
        s_pInstance->init();
    }
    return s_pInstance;
}

void ZR_WorldWarData::destroyInstance()
{
    if (s_pInstance)
    {
        // The static pointer is cleared before the release, so code reached from the destructor
        // can't get the dying object back through getInstance.
        ZR_WorldWarData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_WorldWarData::ZR_WorldWarData()
    : m_WarState(0), m_RegisterState(0), m_RegisterCountDown(0), m_WorldWarCountDown(0), m_ChallengeTime(0),
      m_RecoveryTime(0), m_GroupID(0), m_RecoveryGold(0), m_MaxTimes(0), m_Price(0), m_GroupNum(0), m_VipLimit(0),
      m_LevelLimit(0), m_GuessCoin(0), m_GuessType(0), m_GuessTypeAccess(0), m_GuessOddNum(0), m_GuessEvenNum(0),
      m_GuessID(0), m_GuessRank(0), m_GuessGroupID(0), m_Rank(0), m_AddCoin(0), m_TargetComboNum(0), m_ComboNum(0),
      m_LeftTimes(0), m_WarBeginState(0), m_FinalRecordType(0), m_FinalRecordGroupID(0), m_FinalWarType(0),
      m_FinalWarGroupID(0), m_CurrentRound(0), m_CurrentRoundEndTime(0), m_SelfReplayID(0), m_FightReplayID(0),
      m_BeginRegisterTime(0), m_EndRegisterTime(0), m_BeginWarTime(0), m_BeginResultTime(0), m_pSelfInfo(nullptr)
{
    // Restores the saved guess flag as 0 or 1, so a guess made before a restart still counts until
    // the next sign-up reply clears it.
    m_GuessTypeAccess = CCUserDefault::sharedUserDefault()->getBoolForKey(kGuessAccessKey, false) ? 1 : 0;
    // Addresses of the members, since the loop has to assign the new arrays to them. An array left
    // out here would stay uninitialised, and the destructor releases all seven.
    CCArray** arrays[] = {&m_pFirstFiveFighter, &m_pFirstFighter, &m_pRankFighter, &m_pComboRankFighter,
                          &m_pRecordList,       &m_pWarRecordList, &m_pComboNameList};
    // CCArray::create returns an autoreleased array, so the retain is what keeps it alive past the
    // current frame.
    for (CCArray** a : arrays)
    {
        *a = CCArray::create();
        (*a)->retain();
    }
    SocketClient* client = SocketClient::getInstance();
    // Each registration names this object as the target, which is why the destructor has to take
    // them back.
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_WorldWarData::onServerMsgRecv), this);
}

ZR_WorldWarData::~ZR_WorldWarData()
{
    CCArray* arrays[] = {m_pFirstFiveFighter, m_pFirstFighter, m_pRankFighter, m_pComboRankFighter,
                         m_pRecordList,       m_pWarRecordList, m_pComboNameList};
    for (CCArray* a : arrays)
    {
        // Balances the retain in the constructor. The records are released first, then the array
        // itself.
        a->removeAllObjects();
        a->release();
    }
    // The self entry holds a reference of its own, separate from the arrays.
    CC_SAFE_RELEASE_NULL(m_pSelfInfo);
    m_GuessVarList.clear();
    // Registrations are taken back just while the socket client still exists. Left in place, they
    // would send replies to a destroyed object.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

bool ZR_WorldWarData::init()
{
    initComboName();
    return true;
}

void ZR_WorldWarData::initComboName()
{
    // Emptied before the read, so a reload doesn't double the titles.
    m_pComboNameList->removeAllObjects();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(kComboFile, rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        // Rows with another element name are skipped without an error.
        if (row.name != "name")
            continue;
        ZR_ComboName* title = new ZR_ComboName();
        for (const auto& attr : row.attributes)
        {
            // Attributes may come in either order. A title without "combo" keeps level 0, and atoi
            // also gives 0 for text that isn't a number.
            if (attr.first == "combo")
                title->setLevel(atoi(attr.second.c_str()));
            else if (attr.first == "name")
                title->setName(attr.second.c_str());
        }
        // addObject retains the title and the release below gives up the reference from new, which
        // leaves the array as sole owner.
        m_pComboNameList->addObject(title);
        title->release();
    }
}

// Matches the exact level and doesn't fall back to a lower one: with titles at 5 and 10, level 7
// gives "". If two titles share a level, the one earlier in the XML wins.
std::string ZR_WorldWarData::getComboNameByLevel(int level) const
{
    for (unsigned int i = 0; i < m_pComboNameList->count(); ++i)
    {
        ZR_ComboName* title = static_cast<ZR_ComboName*>(m_pComboNameList->objectAtIndex(i));
        if (title->getLevel() == level)
            return title->getName();
    }
    return std::string();
}

// ---- requests -----------------------------------------------------------------

void ZR_WorldWarData::cs_alien_info()
{
    // The first number is the request id, the second the reply it is paired with; the answer lands
    // in sc_alien_info. The other requests follow the same pattern.
    SocketRequest::sendEmpty(14601, 14602);
}

void ZR_WorldWarData::cs_alien_first_five(unsigned short groupID)
{
    ZR_SendRequest(14604, 14605, [&](SerBuffer* d) { d->WriteUINT16(groupID); });
}

void ZR_WorldWarData::cs_alien_kill_num_rank(unsigned char start, unsigned char count)
{
    // Start and count are single bytes, so neither can go past 255. The reply replaces
    // m_pRankFighter instead of adding to it, so a caller that pages has to keep earlier pages
    // itself.
    ZR_SendRequest(14607, 14608, [&](SerBuffer* d) {
        d->WriteUINT8(start);
        d->WriteUINT8(count);
    });
}

// Also sent by sc_alien_guess after a successful guess, to fetch the new totals.
void ZR_WorldWarData::cs_alien_guess_info()
{
    SocketRequest::sendEmpty(14613, 14614);
}

// The side goes out as one byte after the u32 stake: 1 for even, 0 for odd.
void ZR_WorldWarData::cs_alien_guess(unsigned int stake, bool even)
{
    ZR_SendRequest(14615, 14616, [&](SerBuffer* d) {
        d->WriteUINT32(stake);
        d->WriteUINT8(even ? 1 : 0);
    });
}

void ZR_WorldWarData::cs_alien_reset()
{
    // An empty text with a duration is the wait box. It goes up before the request is sent, so it
    // is already there when the reply comes in.
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    SocketRequest::sendEmpty(14617, 14618);
}

// The rank travels with the role id. Result 2 is the refusal whose text says the opponent's place
// has changed and the list must be fetched again.
void ZR_WorldWarData::cs_alien_fight(unsigned int roleID, unsigned short rank)
{
    ZR_SendRequest(14619, 14620, [&](SerBuffer* d) {
        d->WriteUINT32(roleID);
        d->WriteUINT16(rank);
    });
}

void ZR_WorldWarData::cs_alien_sign()
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    SocketRequest::sendEmpty(14621, 14622);
}

// Asks for a range of the role's own fights. As with the ranks, the reply replaces the whole list,
// so a small range also shortens what getRecordList shows.
void ZR_WorldWarData::cs_alien_self_record(unsigned char start, unsigned char count)
{
    ZR_SendRequest(14623, 14624, [&](SerBuffer* d) {
        d->WriteUINT8(start);
        d->WriteUINT8(count);
    });
}

void ZR_WorldWarData::cs_alien_record(unsigned char start, unsigned char count)
{
    ZR_SendRequest(14625, 14626, [&](SerBuffer* d) {
        d->WriteUINT8(start);
        d->WriteUINT8(count);
    });
}

// Doesn't store the id. The reply handler finds the fighters' names through SelfReplayID, so the
// caller has to set that to the same id before the reply arrives.
void ZR_WorldWarData::cs_alien_self_fight_replay(unsigned long long replayID)
{
    ZR_SendRequest(14630, 14631, [&](SerBuffer* d) { d->WriteUINT64(replayID); });
}

// Needs FightReplayID set to the same id by the caller, for the same reason as the request above;
// the names then come from the public record list.
void ZR_WorldWarData::cs_alien_fight_replay(unsigned long long replayID)
{
    ZR_SendRequest(14632, 14633, [&](SerBuffer* d) { d->WriteUINT64(replayID); });
}

void ZR_WorldWarData::cs_alien_view_other(unsigned int roleID)
{
    // Taken down again by sc_alien_view_other, which removes the open messages as its first step.
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    ZR_SendRequest(14637, 14638, [&](SerBuffer* d) { d->WriteUINT32(roleID); });
}

// 14639 is not among the ids in kReplies, so no handler of this class runs for the answer.
void ZR_WorldWarData::cs_alien_view_other_dtl(unsigned int roleID)
{
    ZR_SendRequest(14639, 14639, [&](SerBuffer* d) { d->WriteUINT32(roleID); });
}

void ZR_WorldWarData::cs_alien_buy_times(unsigned char count)
{
    ZR_SendRequest(14640, 14641, [&](SerBuffer* d) { d->WriteUINT8(count); });
}

// ---- result texts -------------------------------------------------------------

const char* ZR_WorldWarData::guessResultText(unsigned char result)
{
    static const char* const texts[] = {"竞猜成功", "参数错误", "金币不够", "活动未开启", "不在竞猜时间内", "已参与竞猜"};
    return result < sizeof(texts) / sizeof(texts[0]) ? texts[result] : "";
}

// Codes 0 to 4: done, too few ingots, event not open, not taking part, still cooling down.
const char* ZR_WorldWarData::resetResultText(unsigned char result)
{
    static const char* const texts[] = {"重置成功", "元宝不足", "活动未开启", "未参战", "冷却时间中"};
    return result < sizeof(texts) / sizeof(texts[0]) ? texts[result] : "";
}

// Covers the refusals, codes 2 to 17; sc_alien_fight reads a full reply body for 0 and 1.
const char* ZR_WorldWarData::fightResultText(unsigned char result)
{
    static const char* const texts[] = {
        "发起挑战失败，对方的排位已经变化，\n请重新获取对手列表,服务器立即主动推送一次",
        "发起挑战失败，挑战次数不足",
        "发起挑战失败，点的太快了，\n上一次战斗还在计算中",
        "发起挑战失败，该玩家正在被别的玩家挑战中",
        "发起挑战失败，不能挑战自己",
        "发起挑战失败，消耗砖石挑战，砖石不足",
        "发起挑战失败，挑战玩家不存在",
        "发起挑战失败，等级不足",
        "发起挑战失败，vip等级不足",
        "发起挑战失败，不在可挑战的活动状态",
        "发起挑战失败，系统错误",
        "发起挑战失败，未参加报名",
        "发起挑战失败，不在同一个战场",
        "发起挑战失败，挑战玩家不在自己可挑战的排名范围",
        "发起挑战失败，你在冷却时间内",
        "发起挑战失败，目标在冷却时间内",
    };
    // The table starts at code 2, so code 6 gives texts[4], the refusal to challenge oneself, and
    // code 17 gives texts[15], the target's cooldown. The upper bound is a literal: adding a text
    // means raising 17 as well, and removing one without lowering it would read past the table.
    return result >= 2 && result <= 17 ? texts[result - 2] : "";
}

// Codes 0 to 4: success, level too low, VIP level too low, outside the sign-up time, already
// signed up.
const char* ZR_WorldWarData::signResultText(unsigned char result)
{
    static const char* const texts[] = {"成功", "等级不足", "vip不足", "不在报名时间内", "已报名"};
    return result < sizeof(texts) / sizeof(texts[0]) ? texts[result] : "";
}

// Codes 0 to 3: success, too few ingots, feature not open, count above the storage limit.
const char* ZR_WorldWarData::buyResultText(unsigned char result)
{
    static const char* const texts[] = {"成功", "元宝不足", "功能未开放", "次数超过存储上限"};
    return result < sizeof(texts) / sizeof(texts[0]) ? texts[result] : "";
}

// ---- list blocks --------------------------------------------------------------

template <typename F>
bool ZR_WorldWarData::readList(SerBuffer* b, CCArray* list, F one)
{
    // `one` must consume exactly one block and add its record to the same array that is passed as
    // `list`, since this function does no adding itself.
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return false;
    // A failed count keeps the old entries, a count of 0 empties the list, and a failed block
    // leaves the ones read before it.
    emptyArray(list);
    for (unsigned short i = 0; i < n; ++i)
    {
        if (!one(b))
            return false;
    }
    return true;
}

bool ZR_WorldWarData::refreshFighter(SerBuffer* b)
{
    ZR_FighterInfo* info = new ZR_FighterInfo();
    const bool whole = info->readGroupBlock(b);
    if (whole)
    {
        // The role's own block is told apart by its id and kept out of the opponents: six blocks
        // that include the role give five opponents and one self entry.
        if (info->getRoleID() == ZR_RoleData::getInstance()->getUID())
        {
            // The old self entry is let go before the new one takes its place. The new one needs
            // its own retain, because the release at the end gives up the reference from new.
            CC_SAFE_RELEASE(m_pSelfInfo);
            m_pSelfInfo = info;
            info->retain();
        }
        else
        {
            m_pFirstFiveFighter->addObject(info);
        }
    }
    // Drops the creating reference on all paths. A block that was cut has no other owner and is
    // freed here.
    info->release();
    return whole;
}

namespace {

// Reads one block through the given member function and adds the record to the list if it came in
// whole. The release leaves the list as owner, or frees a record that was cut.
template <typename Record, typename Read>
bool appendRecord(SerBuffer* b, CCArray* list, Read read)
{
    Record* record = new Record();
    const bool whole = (record->*read)(b);
    if (whole)
        list->addObject(record);
    record->release();
    return whole;
}

}  // namespace

// Same wire block as refreshFighter, but the role's own entry is not singled out: it stays in the
// list like the others and doesn't touch the self entry.
bool ZR_WorldWarData::refreshFirstFighter(SerBuffer* b)
{
    return appendRecord<ZR_FighterInfo>(b, m_pFirstFighter, &ZR_FighterInfo::readGroupBlock);
}

// Kill ranking and streak ranking share the record type and differ in the block reader and the
// target list.
bool ZR_WorldWarData::refreshFighterRank(SerBuffer* b)
{
    return appendRecord<ZR_FighterInfo>(b, m_pRankFighter, &ZR_FighterInfo::readKillRankBlock);
}

bool ZR_WorldWarData::refreshFighterComboRank(SerBuffer* b)
{
    return appendRecord<ZR_FighterInfo>(b, m_pComboRankFighter, &ZR_FighterInfo::readComboRankBlock);
}

bool ZR_WorldWarData::refreshRecord(SerBuffer* b)
{
    return appendRecord<ZR_SelfRecord>(b, m_pRecordList, &ZR_SelfRecord::readBlock);
}

bool ZR_WorldWarData::refreshWarRecord(SerBuffer* b)
{
    return appendRecord<ZR_WarRecord>(b, m_pWarRecordList, &ZR_WarRecord::readBlock);
}

// ---- replies ------------------------------------------------------------------

#define ZR_READ_OR_CUT(call, id) \
    if (!(call))                 \
    {                            \
        zr_logCutReply(id);      \
        return;                  \
    }

// War state, countdown, group, sign-up state and remaining challenges come before the fighter
// list, cooldown and prices after it. A cut inside the list therefore keeps the old cooldown and
// prices.
void ZR_WorldWarData::sc_alien_info(SerBuffer* b)
{
    unsigned char war = 0, group = 0, reg = 0, left = 0, maxTimes = 0, price = 0;
    unsigned int end = 0, recovery = 0;
    unsigned short gold = 0, groups = 0;
    auto fighter = [this](SerBuffer* buf) { return refreshFighter(buf); };
    ZR_READ_OR_CUT(b->ReadUINT8(&war), 14602);
    setWarState(war);
    ZR_READ_OR_CUT(b->ReadUINT32(&end), 14602);
    setWorldWarCountDown(end);
    ZR_READ_OR_CUT(b->ReadUINT8(&group), 14602);
    setGroupID(group);
    ZR_READ_OR_CUT(b->ReadUINT8(&reg), 14602);
    setRegisterState(reg);
    ZR_READ_OR_CUT(b->ReadUINT8(&left), 14602);
    setLeftTimes(left);
    ZR_READ_OR_CUT(readList(b, m_pFirstFiveFighter, fighter), 14602);
    ZR_READ_OR_CUT(b->ReadUINT32(&recovery), 14602);
    setRecoveryTime(recovery);
    ZR_READ_OR_CUT(b->ReadUINT16(&gold), 14602);
    setRecoveryGold(gold);
    ZR_READ_OR_CUT(b->ReadUINT8(&maxTimes), 14602);
    setMaxTimes(maxTimes);
    ZR_READ_OR_CUT(b->ReadUINT8(&price), 14602);
    setPrice(price);
    ZR_READ_OR_CUT(b->ReadUINT16(&groups), 14602);
    setGroupNum(groups);
}

void ZR_WorldWarData::sc_alien_sign_info(SerBuffer* b)
{
    // The guess flag is cleared in memory and in the saved defaults before anything is read, so it
    // goes even when the rest of the reply is cut.
    setGuessTypeAccess(0);
    CCUserDefault::sharedUserDefault()->setBoolForKey(kGuessAccessKey, false);
    unsigned char vip = 0, reg = 0;
    unsigned short level = 0;
    unsigned int end = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&vip), 14603);
    setVipLimit(vip);
    ZR_READ_OR_CUT(b->ReadUINT16(&level), 14603);
    setLevelLimit(level);
    ZR_READ_OR_CUT(b->ReadUINT8(&reg), 14603);
    setRegisterState(reg);
    ZR_READ_OR_CUT(b->ReadUINT32(&end), 14603);
    setRegisterCountDown(end);
    // The sign-up screen's four dates: the sign-up closes when its countdown ends;
    // a server that sends the schedule (sign-up start and end, war start, result
    // start) after the countdown gives all four.
    setEndRegisterTime(end);
    // Read into a local array and stored when all four are there. A missing or partial schedule is
    // not logged as cut; the end taken from the countdown then stands and the other three dates
    // keep their values.
    unsigned int dates[4] = {0, 0, 0, 0};
    if (b->ReadUINT32(&dates[0]) && b->ReadUINT32(&dates[1]) && b->ReadUINT32(&dates[2]) && b->ReadUINT32(&dates[3]))
    {
        setBeginRegisterTime(dates[0]);
        setEndRegisterTime(dates[1]);
        setBeginWarTime(dates[2]);
        setBeginResultTime(dates[3]);
    }
}

// Replaces the top fighters as a whole; a logged cut still leaves those read before it in the
// list.
void ZR_WorldWarData::sc_alien_first_five(SerBuffer* b)
{
    ZR_READ_OR_CUT(readList(b, m_pFirstFighter, [this](SerBuffer* buf) { return refreshFirstFighter(buf); }), 14605);
}

void ZR_WorldWarData::sc_alien_kill_num_rank(SerBuffer* b)
{
    ZR_READ_OR_CUT(readList(b, m_pRankFighter, [this](SerBuffer* buf) { return refreshFighterRank(buf); }), 14608);
}

void ZR_WorldWarData::sc_alien_kill_continuous_rank(SerBuffer* b)
{
    ZR_READ_OR_CUT(
        readList(b, m_pComboRankFighter, [this](SerBuffer* buf) { return refreshFighterComboRank(buf); }), 14611);
}

void ZR_WorldWarData::sc_alien_guess_info(SerBuffer* b)
{
    unsigned int coin = 0, odd = 0, even = 0;
    unsigned char type = 0;
    unsigned short n = 0;
    ZR_READ_OR_CUT(b->ReadUINT32(&coin), 14614);
    setGuessCoin(coin);
    ZR_READ_OR_CUT(b->ReadUINT8(&type), 14614);
    setGuessType(type);
    ZR_READ_OR_CUT(b->ReadUINT32(&odd), 14614);
    setGuessOddNum(odd);
    ZR_READ_OR_CUT(b->ReadUINT32(&even), 14614);
    setGuessEvenNum(even);
    ZR_READ_OR_CUT(b->ReadUINT16(&n), 14614);
    // Cleared after the count is read, so a reply cut earlier keeps the old stakes on offer.
    m_GuessVarList.clear();
    for (unsigned short i = 0; i < n; ++i)
    {
        unsigned int stake = 0;
        ZR_READ_OR_CUT(b->ReadUINT32(&stake), 14614);
        m_GuessVarList.push_back((int)stake);
    }
}

void ZR_WorldWarData::sc_alien_guess(SerBuffer* b)
{
    unsigned char result = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&result), 14616);
    notice(guessResultText(result));
    // Success is remembered in memory and on disk, then the totals are asked for again, because
    // this reply carries nothing but the result code.
    if (result == 0)
    {
        setGuessTypeAccess(1);
        CCUserDefault::sharedUserDefault()->setBoolForKey(kGuessAccessKey, true);
        cs_alien_guess_info();
    }
}

void ZR_WorldWarData::sc_alien_reset(SerBuffer* b)
{
    unsigned char result = 0;
    unsigned int recovery = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&result), 14618);
    notice(resetResultText(result));
    // Read whatever the result code was, so a refused reset is also expected to carry the cooldown
    // and the fighter list.
    ZR_READ_OR_CUT(b->ReadUINT32(&recovery), 14618);
    setRecoveryTime(recovery);
    ZR_READ_OR_CUT(readList(b, m_pFirstFiveFighter, [this](SerBuffer* buf) { return refreshFighter(buf); }), 14618);
}

void ZR_WorldWarData::sc_alien_fight(SerBuffer* b)
{
    unsigned char result = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&result), 14620);
    // A refusal ends with its code: no fight, rank or list follows, and the stored values stay as
    // they are.
    if (result >= 2)
    {
        notice(fightResultText(result));
        return;
    }
    unsigned short records = 0;
    ZR_READ_OR_CUT(b->ReadUINT16(&records), 14620);
    // Stays null when the reply announces no fight record; hasActions below then ends the handler
    // after the values are stored.
    sc_fight* fight = nullptr;
    if (records >= 1)
    {
        ZR_NetStructFight decoder;
        fight = decoder.sc_fight_request(b);
        if (!fight)
        {
            // Nothing after a cut fight record can be read.
            zr_logCutReply(14620);
            return;
        }
        fight->fightKind = kFightKindChallenge;
    }
    unsigned short rank = 0, combo = 0, target = 0;
    unsigned int coins = 0;
    // From here a failed read must not return at once, since the decoded fight still has to be
    // played or freed. `whole` carries the failure along instead.
    bool whole = b->ReadUINT16(&rank);
    if (whole)
        setRank(rank);
    // Once `whole` is false, && skips the remaining reads, so nothing is taken from a wrong
    // position and the later fields keep their old values.
    whole = whole && b->ReadUINT32(&coins);
    if (whole)
        setAddCoin(coins);
    whole = whole && readList(b, m_pFirstFiveFighter, [this](SerBuffer* buf) { return refreshFighter(buf); });
    whole = whole && b->ReadUINT16(&combo);
    if (whole)
        setComboNum(combo);
    whole = whole && b->ReadUINT16(&target);
    if (whole)
        setTargetComboNum(target);
    // A cut tail is logged, yet the fight itself was decoded whole and is still played.
    if (!whole)
        zr_logCutReply(14620);
    if (!hasActions(fight))
        return;
    // Built after the reads above, because the coins won are shown through the scene's second
    // argument.
    CCScene* scene = ZR_SceneGame::scene(fight, (int)getAddCoin(), 0);
    if (scene)
        CCDirector::sharedDirector()->pushScene(scene);
}

void ZR_WorldWarData::sc_alien_sign(SerBuffer* b)
{
    unsigned char result = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&result), 14622);
    // Marks the role as signed up straight away, without waiting for the next arena info. The text
    // is shown for refusals too.
    if (result == 0)
        setRegisterState(1);
    notice(signResultText(result));
}

void ZR_WorldWarData::sc_alien_self_record(SerBuffer* b)
{
    ZR_READ_OR_CUT(readList(b, m_pRecordList, [this](SerBuffer* buf) { return refreshRecord(buf); }), 14624);
}

void ZR_WorldWarData::sc_alien_record(SerBuffer* b)
{
    ZR_READ_OR_CUT(readList(b, m_pWarRecordList, [this](SerBuffer* buf) { return refreshWarRecord(buf); }), 14626);
}

// Sent with no matching request in this class; it updates the remaining challenges and nothing
// else.
void ZR_WorldWarData::sc_alien_update_times(SerBuffer* b)
{
    unsigned char left = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&left), 14629);
    setLeftTimes(left);
}

void ZR_WorldWarData::sc_alien_self_fight_replay(SerBuffer* b)
{
    std::string defender, attacker;
    for (unsigned int i = 0; i < m_pRecordList->count(); ++i)
    {
        ZR_SelfRecord* record = static_cast<ZR_SelfRecord*>(m_pRecordList->objectAtIndex(i));
        // Looks for the record of the replay being watched. If none matches, both names stay empty
        // and the replay is still shown.
        if (record->getReplayUID() != getSelfReplayID())
            continue;
        // The name is checked for null first, since building a std::string from a null pointer is
        // undefined.
        const char* own = ZR_RoleData::getInstance()->getName();
        const std::string self = own ? own : "";
        // The record knows the enemy and who attacked. If the role attacked, the enemy is the
        // defender; otherwise the role is.
        defender = record->getIsAtk() ? record->getEnemyName() : self;
        attacker = record->getIsAtk() ? self : record->getEnemyName();
        break;
    }
    pushReplay(b, kFightKindOwnReplay, defender, attacker, getSelfReplayID(), 8, 14631);
}

// Public counterpart of the handler above. The record already names both sides, so the role's own
// name isn't needed.
void ZR_WorldWarData::sc_alien_fight_replay(SerBuffer* b)
{
    std::string defender, attacker;
    for (unsigned int i = 0; i < m_pWarRecordList->count(); ++i)
    {
        ZR_WarRecord* record = static_cast<ZR_WarRecord*>(m_pWarRecordList->objectAtIndex(i));
        if (record->getReplayUID() != getFightReplayID())
            continue;
        defender = record->getDefName();
        attacker = record->getAtfName();
        break;
    }
    pushReplay(b, kFightKindPublicReplay, defender, attacker, getFightReplayID(), 9, 14633);
}

// Refills the same opponents list, and the self entry with it, as the arena info, reset and
// challenge replies do.
void ZR_WorldWarData::sc_alien_new_fighter_list(SerBuffer* b)
{
    ZR_READ_OR_CUT(readList(b, m_pFirstFiveFighter, [this](SerBuffer* buf) { return refreshFighter(buf); }), 14634);
}

// A bare signal whose payload is ignored: it asks for the first 50 own records, and their reply
// replaces the list.
void ZR_WorldWarData::sc_alien_new_self_record(SerBuffer*)
{
    cs_alien_self_record(0, 50);
}

// The role's own team first, then the viewed player's.
bool ZR_WorldWarData::sc_alien_view_other(SerBuffer* b)
{
    // Done before reading, so the wait box goes away even when the reply turns out to be cut.
    ZR_Message::removeALLMessage();
    ZR_DataTeamCompare* own = ZR_DataTeamCompare::create();
    ZR_DataTeamCompare* viewed = ZR_DataTeamCompare::create();
    // The order of the two calls is the wire order. The || skips the second team when the first is
    // cut, and no scene opens unless both are whole.
    if (!own->readSummary(b) || !viewed->readSummary(b))
    {
        zr_logCutReply(14638);
        return false;
    }
    // The compare scene takes the viewed team first and the role's beside it.
    if (CCScene* scene = ZR_SceneTeamCompare::scene(viewed, own))
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

void ZR_WorldWarData::sc_alien_buy_times(SerBuffer* b)
{
    unsigned char result = 0, left = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&result), 14641);
    notice(buyResultText(result));
    // The remaining count follows a success alone, so reading on after a refusal would log a cut
    // reply that isn't one.
    if (result != 0)
        return;
    ZR_READ_OR_CUT(b->ReadUINT8(&left), 14641);
    setLeftTimes(left);
}

void ZR_WorldWarData::sc_alien_active(SerBuffer* b)
{
    unsigned char war = 0;
    ZR_READ_OR_CUT(b->ReadUINT8(&war), 14643);
    setWarState(war);
}

#undef ZR_READ_OR_CUT

// Entry point for all registered replies; zr_replyBody gives the payload buffer and fills in the
// id.
void ZR_WorldWarData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    // Each handler gets the buffer at the start of its payload. The bool from sc_alien_view_other
    // is not used here, as that handler logs its own failure.
    switch (id)
    {
    case 14602: sc_alien_info(b); break;
    case 14603: sc_alien_sign_info(b); break;
    case 14605: sc_alien_first_five(b); break;
    case 14608: sc_alien_kill_num_rank(b); break;
    case 14611: sc_alien_kill_continuous_rank(b); break;
    case 14614: sc_alien_guess_info(b); break;
    case 14616: sc_alien_guess(b); break;
    case 14618: sc_alien_reset(b); break;
    case 14620: sc_alien_fight(b); break;
    case 14622: sc_alien_sign(b); break;
    case 14624: sc_alien_self_record(b); break;
    case 14626: sc_alien_record(b); break;
    case 14629: sc_alien_update_times(b); break;
    case 14631: sc_alien_self_fight_replay(b); break;
    case 14633: sc_alien_fight_replay(b); break;
    case 14634: sc_alien_new_fighter_list(b); break;
    case 14636: sc_alien_new_self_record(b); break;
    case 14638: sc_alien_view_other(b); break;
    case 14641: sc_alien_buy_times(b); break;
    case 14643: sc_alien_active(b); break;
    default: break;
    }
}
