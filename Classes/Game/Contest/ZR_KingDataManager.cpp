/*
 * Keeps the client's picture of the king contest and exchanges its messages with the server. The
 * cs_ methods send requests; replies whose ids are in kReplies come back through onServerMsgRecv,
 * which hands each to its sc_ method. Pushed fights enter through sc_king_new_fight, which grows
 * the live list with headings and a champion line; a final schedules a fresh cs_king_enter, whose
 * 12102 reply empties that list. Report and ranking pages are not stored here: readHistory and
 * readRank decode them into an array the caller supplies.
 */
#include "ZR_KingDataManager.h"

#include "ZR_ContestRows.h"

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Window/ZR_Message.h"
#include "ZR_KingFightUnit.h"
#include "ZR_KingFightUnitDescrible.h"
#include "ZR_KingRankUnit.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids and the destructor removes the same ones; a new id also
// needs a case in onServerMsgRecv. The fight push 12130 is not among them, so onServerMsgRecv does
// not route it.
const unsigned short kReplies[] = {12102, 12103, 12111, 12121, 12141, 12151, 12161};
const float kEnterDelay = 5.0f;
const unsigned char kHeadingType = 2;
const unsigned char kChampionType = 3;
// A type of 133 is 128 + 5: masked with 127 it gives stage 5, and the 128 bit says the attacker
// won.
const unsigned char kStageMask = 127;
const unsigned char kAttackerWon = 128;

// One fight of a push or a report page; the caller checks for a cut read.
void fillFight(SerBuffer* buffer, ZR_KingFightUnit* fight)
{
    std::string name;
    buffer->ReadString(name);
    fight->setAttackName(name.c_str());
    // Cleared so that the attacker's name cannot stand in for the defender's if the second read
    // yields nothing.
    name.clear();
    buffer->ReadString(name);
    fight->setDefenderName(name.c_str());
    unsigned char type = 0;
    unsigned long long uid = 0;
    buffer->ReadUINT8(&type);
    buffer->ReadUINT64(&uid);
    fight->setType(type);
    fight->setFightReplayUID(uid);
}

}  // namespace

// The delayed enter after a final; it holds no manager, only the generation it belongs to.
class ZR_KingEnterLater : public CCObject
{
public:
    explicit ZR_KingEnterLater(unsigned int generation) : m_generation(generation) {}
    void fire()
    {
        // Both tests are needed: a manager destroyed during the delay leaves the pointer null, and
        // one made since then runs under a higher generation than the stored one.
        if (ZR_KingDataManager::s_pInstance && ZR_KingDataManager::s_generation == m_generation)
            ZR_KingDataManager::s_pInstance->cs_king_enter();
    }

private:
    unsigned int m_generation;
};

ZR_KingDataManager* ZR_KingDataManager::s_pInstance = nullptr;
unsigned int ZR_KingDataManager::s_generation = 0;

ZR_KingDataManager* ZR_KingDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_KingDataManager();
    return s_pInstance;
}

void ZR_KingDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_KingDataManager* data = s_pInstance;
        // Cleared before the release, so that nothing running during destruction finds the dying
        // manager through s_pInstance.
        s_pInstance = nullptr;
        // A delayed enter still pending belongs to the manager going away.
        ++s_generation;
        data->release();
    }
}

ZR_KingDataManager::ZR_KingDataManager()
    : m_pFightList(new CCArray())
    , m_pNowReplayData(nullptr)
    , m_BeginTime(0)
    , m_State(255)
    , m_Round(0)
    , m_Score(0)
    , m_LastPeriodId(0)
    , m_MyLastRank(0)
    , m_BufferLevel(0)
    , m_RegisterMax(512)
    , m_FirstSignTime(0)
    , m_VipLimit(2)
    , m_LastRequestType(0)
    , m_LastRequestRound(0)
    , m_LastStartPos(0)
    , m_MyCurRank(0)
    , m_bIsJoin(false)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_KingDataManager::onServerMsgRecv), this);
}

ZR_KingDataManager::~ZR_KingDataManager()
{
    // The registrations name this object as their target, so a client that lives on must drop them
    // before the manager is gone.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pNowReplayData);
    m_pFightList->release();
}

void ZR_KingDataManager::setNowReplayData(ZR_KingFightUnit* data)
{
    // Retaining the new fight first keeps it alive when it is the one already held. Null just
    // clears the slot.
    if (data)
        data->retain();
    CC_SAFE_RELEASE(m_pNowReplayData);
    m_pNowReplayData = data;
}

// ---------------------------------------------------------------------------
// Requests

void ZR_KingDataManager::cs_king_enter()
{
    SocketRequest::sendEmpty(12101, 12102);
}

void ZR_KingDataManager::cs_king_quit()
{
    SocketRequest::sendEmpty(12106, 12106);
}

void ZR_KingDataManager::cs_king_sign()
{
    SocketRequest::sendEmpty(12110, 12111);
}

void ZR_KingDataManager::cs_king_buff(unsigned char kind)
{
    // The lambda captures by reference, here and in the requests below, so it has to run before
    // the method returns.
    ZR_SendRequest(12120, 12121, [&](SerBuffer* b) { b->WriteUINT8(kind); });
}

void ZR_KingDataManager::cs_king_replay(unsigned long long id)
{
    ZR_SendRequest(12140, 12141, [&](SerBuffer* b) { b->WriteUINT64(id); });
}

void ZR_KingDataManager::cs_king_history(unsigned char type, unsigned char round, unsigned short start,
                                         unsigned char count)
{
    ZR_SendRequest(12150, 12151, [&](SerBuffer* b) {
        b->WriteUINT8(type);
        b->WriteUINT8(round);
        b->WriteUINT16(start);
        b->WriteUINT8(count);
    });
    // These record the request as sent, not as answered. cs_king_rank overwrites type and start
    // but leaves the round, so the three describe a report page only while no ranking request has
    // followed.
    m_LastRequestType = type;
    m_LastStartPos = start;
    m_LastRequestRound = round;
}

void ZR_KingDataManager::cs_king_rank(unsigned char type, unsigned short start, unsigned char count)
{
    ZR_SendRequest(12160, 12161, [&](SerBuffer* b) {
        b->WriteUINT8(type);
        b->WriteUINT16(start);
        b->WriteUINT8(count);
    });
    m_LastRequestType = type;
    m_LastStartPos = start;
}

// ---------------------------------------------------------------------------
// Replies

void ZR_KingDataManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 12102: sc_king_enter(buffer); break;
    case 12103: sc_king_enter_wait_first_session(buffer); break;
    case 12111: sc_king_sign(buffer); break;
    case 12121: sc_king_buff(buffer); break;
    case 12141: sc_king_replay(buffer); break;
    case 12151: sc_king_history(buffer); break;
    case 12161: sc_king_rank(buffer); break;
    default: break;
    }
}

void ZR_KingDataManager::sc_king_enter(SerBuffer* buffer)
{
    // 12102 and 12103 are alternative answers to one request, so this one wipes the sign-up time
    // an earlier 12103 left.
    m_FirstSignTime = 0;
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    unsigned int u32 = 0;
    bool whole = false;
    do
    {
        // Fields are stored as they are read, so a reply cut midway leaves the earlier fields new
        // and the later ones old. Each break leaves the block with whole still false, which logs
        // the cut.
        if (!buffer->ReadUINT32(&u32)) break;
        m_BeginTime = (int)u32;
        if (!buffer->ReadUINT8(&u8)) break;
        m_State = u8;
        if (!buffer->ReadUINT8(&u8)) break;
        m_Round = u8;
        if (!buffer->ReadUINT16(&u16)) break;
        m_Score = u16;
        if (!buffer->ReadUINT32(&u32)) break;
        m_LastPeriodId = (int)u32;
        std::string name;
        buffer->ReadString(name);
        // An absent name counts as none.
        const bool cut = buffer->ReadCutShort();
        m_LastChampion = (cut || name.empty()) ? "--" : name;
        if (cut) break;
        if (!buffer->ReadUINT16(&u16)) break;
        m_MyLastRank = u16;
        if (!buffer->ReadUINT8(&u8)) break;
        m_BufferLevel = u8;
        if (!buffer->ReadUINT8(&u8)) break;
        m_bIsJoin = (u8 == 1);
        if (!buffer->ReadUINT16(&u16)) break;
        m_MyCurRank = u16;
        whole = true;
    } while (false);
    if (!whole)
        zr_logCutReply(12102);
    // Done after a cut reply as well. The next pushed fight then finds no predecessor and opens
    // with a stage heading.
    m_pFightList->removeAllObjects();
}

void ZR_KingDataManager::sc_king_enter_wait_first_session(SerBuffer* buffer)
{
    unsigned int t = 0;
    if (buffer->ReadUINT32(&t))
        m_FirstSignTime = t;
    else
        zr_logCutReply(12103);
}

void ZR_KingDataManager::sc_king_sign(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12111);
        return;
    }
    if (result == 1)
    {
        m_bIsJoin = true;
        ZR_Message::sharedZR_Message()->showMessage("报名成功");
    }
    else if (result == 2)
        ZR_Message::sharedZR_Message()->showMessage("报名失败，报名人数已满");
    else if (result == 3)
        ZR_Message::sharedZR_Message()->showMessage("报名失败，报名时间已过");
}

void ZR_KingDataManager::sc_king_buff(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12121);
        return;
    }
    if (result == 1)
    {
        unsigned char skipped = 0;
        unsigned char level = 0;
        // Both bytes must arrive before the level changes; the first is read only to reach the
        // second.
        if (buffer->ReadUINT8(&skipped) && buffer->ReadUINT8(&level))
            m_BufferLevel = level;
        else
            zr_logCutReply(12121);
        return;
    }
    // Stands for every result other than 1 to 4, 0 included.
    const char* text = "现在不能激励";
    if (result == 2)
        text = "激励已满，不能再激励";
    else if (result == 3)
        text = "资源不足";
    else if (result == 4)
        text = "未报名皇权";
    ZR_Message::sharedZR_Message()->showMessage(text);
}

void ZR_KingDataManager::sc_king_replay(SerBuffer*)
{
    // The contest screen plays the replay.
}

void ZR_KingDataManager::sc_king_history(SerBuffer*)
{
    // The contest screen decodes the page with readHistory.
}

void ZR_KingDataManager::sc_king_rank(SerBuffer*)
{
    // The contest screen decodes the page with readRank.
}

bool ZR_KingDataManager::readHistory(SerBuffer* buffer, CCArray* into)
{
    into->removeAllObjects();
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    return zr_contest::readRows<ZR_KingFightUnit>(buffer, n, into, fillFight);
}

bool ZR_KingDataManager::readRank(SerBuffer* buffer, CCArray* into)
{
    into->removeAllObjects();
    unsigned char skipped = 0;
    unsigned short n = 0;
    if (!buffer->ReadUINT8(&skipped) || !buffer->ReadUINT16(&n))
        return false;
    return zr_contest::readRows<ZR_KingRankUnit>(buffer, n, into, [](SerBuffer* b, ZR_KingRankUnit* row) {
        unsigned int total = 0;
        unsigned short k = 0;
        b->ReadUINT32(&total);
        row->setToatlScore(total);
        b->ReadUINT16(&k);
        // Every score is read although only three are kept, because the name follows them. With k
        // = 5 the first three are stored and the last two are read and dropped.
        for (unsigned short j = 0; j < k && !b->ReadCutShort(); ++j)
        {
            unsigned short score = 0;
            if (!b->ReadUINT16(&score))
                break;
            if (j == 0) row->setScore1((short)score);
            else if (j == 1) row->setScore2((short)score);
            else if (j == 2) row->setScore3((short)score);
        }
        std::string name;
        b->ReadString(name);
        row->setName(name.c_str());
    });
}

std::string ZR_KingDataManager::stageHeading(int n)
{
    if (n == 2)
        return "-----------------半决赛-----------------";
    if (n == 1)
        return "-----------------决赛-----------------";
    // The stage comes from seven bits and can reach 127; shifting a 64-bit 1 that far would be
    // undefined, so large exponents get the plain heading.
    if (n < 0 || n > 30)
        return "-----------------淘汰赛-----------------";
    // For n = 4, all is 16 and the heading reads 16进8; for n = 5 it reads 32进16.
    const long long all = 1LL << n;
    return ZR_Format::fill("-----------------%d进%d-----------------", {all, all / 2});
}

void ZR_KingDataManager::sc_king_new_fight(SerBuffer* buffer)
{
    // Both are taken before the append: last is the entry whose stage is compared, and at is the
    // index the new fight will get.
    CCObject* last = m_pFightList->lastObject();
    const unsigned int at = m_pFightList->count();
    ZR_KingFightUnit* fight = new ZR_KingFightUnit();
    fillFight(buffer, fight);
    if (buffer->ReadCutShort())
    {
        fight->release();
        zr_logCutReply(12130);
        return;
    }
    m_pFightList->addObject(fight);
    // The list's own reference keeps the fight alive, so the pointer stays usable below.
    fight->release();

    const int n = fight->getType() & kStageMask;
    // An empty list needs a heading, and so does a fight of another stage than the last one. When
    // the last entry is a text line, such as the champion line, none is added.
    bool headingDue = !last;
    if (ZR_KingFightUnit* lastFight = dynamic_cast<ZR_KingFightUnit*>(last))
        headingDue = (lastFight->getType() & kStageMask) != n;
    bool champion = false;
    if (headingDue)
    {
        ZR_KingFightUnitDescrible* heading = new ZR_KingFightUnitDescrible();
        heading->setType(kHeadingType);
        heading->setDescrible(stageHeading(n).c_str());
        // With four entries beforehand, at is 4: the fight was appended at index 4, the heading
        // takes that place and the fight moves to 5. In a final the champion line then follows at
        // 6.
        m_pFightList->insertObject(heading, at);
        heading->release();
        if (n == 1)
        {
            ZR_KingFightUnitDescrible* line = new ZR_KingFightUnitDescrible();
            line->setType(kChampionType);
            // A type of 129 is stage 1 with the attacker as champion; a type of 1 makes it the
            // defender.
            const char* winner =
                (fight->getType() & kAttackerWon) ? fight->getAttackName() : fight->getDefenderName();
            line->setDescrible(ZR_Format::fill("恭喜%s获得了本轮的冠军", {std::string(winner)}).c_str());
            m_pFightList->addObject(line);
            line->release();
            champion = true;
        }
    }
    // fillFight does not touch this flag, so it is set here, for pushed fights only.
    fight->setIsNew(true);
    if (champion)
        enterLater(s_generation);
}

void ZR_KingDataManager::enterLater(unsigned int generation)
{
    // The delay runs as an action of the current scene, so it is dropped if that scene is cleaned
    // up first; with no scene running, no enter is scheduled.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene)
        return;
    ZR_KingEnterLater* later = new ZR_KingEnterLater(generation);
    scene->runAction(CCSequence::create(CCDelayTime::create(kEnterDelay),
                                        CCCallFunc::create(later, callfunc_selector(ZR_KingEnterLater::fire)), NULL));
    // The call action retains its target, so the object outlives this release and goes when the
    // action does.
    later->release();
}
