/*
 * Keeps the client's state of the emperor contest and carries its traffic. The cs_ methods send
 * requests; replies arrive at onServerMsgRecv, which picks the sc_ method by message id. The enter
 * reply fills the stage fields and the player array, while the fight and bet lists are decoded by
 * static readers into an array the caller supplies. A replay needs setNowData before its reply
 * arrives, because the battle scene takes its names and uid from that record.
 */
#include "ZR_EmperorDataManager.h"

#include "ZR_ContestRows.h"

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "platform/CCCommon.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_EmperorLiveData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids and the destructor unregisters them from the same list. A
// further reply needs an entry here as well as a case in onServerMsgRecv.
const unsigned short kReplies[] = {12802, 12804, 12806, 12808, 12811, 12814, 12816, 12818};
const int kReplayFightKind = 7;
const unsigned char kReplayType = 2;
const float kWaitSeconds = 15.0f;

void showWait()
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
}

// The texts of a bet reply's result; 1 shows nothing.
void showBetResult(unsigned char result)
{
    if (result == 1)
        return;
    // Only 2 and 3 have a text for the player; results outside 1 to 3 go to the log.
    if (result == 2)
        ZR_Message::sharedZR_Message()->showMessage("该位置不存在");
    else if (result == 3)
        ZR_Message::sharedZR_Message()->showMessage("已下过注");
    else
        CCLog("betinfo error code %d", (int)result);
}

}  // namespace

ZR_EmperorDataManager* ZR_EmperorDataManager::s_pInstance = nullptr;

ZR_EmperorDataManager* ZR_EmperorDataManager::getInstance()
{
    // The reference from new belongs to s_pInstance and is given up in destoryInstance.
    if (!s_pInstance)
        s_pInstance = new ZR_EmperorDataManager();
    return s_pInstance;
}

void ZR_EmperorDataManager::destoryInstance()
{
    if (s_pInstance)
    {
        ZR_EmperorDataManager* data = s_pInstance;
        // Cleared before the release, so that nothing running during destruction can get the dying
        // object from getInstance. The object goes away here only if nobody else has retained it.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_EmperorDataManager::ZR_EmperorDataManager()
    : m_pBetArray(new CCArray())
    , m_pNowData(nullptr)
    , m_FirstStartTime(0)
    , m_Session(0)
    , m_Round(0)
    , m_IsBet(0)
    , m_BetMoney(0)
    , m_BetRoleID(0)
    , m_emperorID(0)
    , m_NextFIghtTime(0)
    , m_Lround(0)
    , m_NowBetPos(0)
{
    // Registration happens on construction, so no reply reaches the manager until getInstance has
    // been called once.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_EmperorDataManager::onServerMsgRecv), this);
}

ZR_EmperorDataManager::~ZR_EmperorDataManager()
{
    // If the client has already gone there is nothing to unregister from, and getInstance is not
    // called on it.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pNowData);
    m_pBetArray->removeAllObjects();
    m_pBetArray->release();
}

void ZR_EmperorDataManager::setNowData(ZR_EmperorLiveData* data)
{
    // Retained before the old record is released, so setting the record already held keeps it
    // alive: its count goes from 1 to 2 and back to 1. Null just drops the held record.
    if (data)
        data->retain();
    CC_SAFE_RELEASE(m_pNowData);
    m_pNowData = data;
}

// ---------------------------------------------------------------------------
// Requests

void ZR_EmperorDataManager::cs_emperor_get_open_time()
{
    SocketRequest::sendEmpty(12801, 12802);
}

void ZR_EmperorDataManager::cs_emperor_enter()
{
    SocketRequest::sendEmpty(12803, 12804);
}

void ZR_EmperorDataManager::cs_emperor_replay(unsigned char pos)
{
    // The writer captures pos by reference, so it has to run before this method returns; the same
    // holds for the other requests with a body.
    ZR_SendRequest(12807, 12808, [&](SerBuffer* b) { b->WriteUINT8(pos); });
    showWait();
}

void ZR_EmperorDataManager::cs_emperor_quit()
{
    // 12809 is given as the reply id too, and it isn't among kReplies, so no handler here waits
    // for an answer.
    SocketRequest::sendEmpty(12809, 12809);
}

void ZR_EmperorDataManager::cs_emperor_get_bet_info()
{
    SocketRequest::sendEmpty(12810, 12811);
}

void ZR_EmperorDataManager::cs_emperor_role_bet(unsigned char pos, unsigned char tier, unsigned int roleId)
{
    ZR_SendRequest(12813, 12814, [&](SerBuffer* b) {
        // The order of the writes is the message format: position, tier, then role id.
        b->WriteUINT8(pos);
        b->WriteUINT8(tier);
        b->WriteUINT32(roleId);
    });
    showWait();
}

void ZR_EmperorDataManager::cs_emperor_bet_info(unsigned char pos)
{
    // Kept on the client because the reply handler reads only a result byte; getNowBetPos then
    // tells which match was asked about.
    m_NowBetPos = pos;
    ZR_SendRequest(12815, 12816, [&](SerBuffer* b) { b->WriteUINT8(pos); });
    showWait();
}

// Call setNowData with the fight first: the reply is dropped when no record is held.
void ZR_EmperorDataManager::cs_emperor_get_replay(unsigned long long uid)
{
    ZR_SendRequest(12817, 12818, [&](SerBuffer* b) { b->WriteUINT64(uid); });
}

// ---------------------------------------------------------------------------
// Replies

void ZR_EmperorDataManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Supplies both the message id and a buffer for the handlers to read from; without a body the
    // reply is ignored.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 12802: sc_emperor_get_open_time(buffer); break;
    case 12804: sc_emperor_enter(buffer); break;
    case 12808: sc_emperor_replay(buffer); break;
    case 12811: sc_emperor_get_bet_info(buffer); break;
    case 12814: sc_emperor_role_bet(buffer); break;
    case 12816: sc_emperor_bet_info(buffer); break;
    case 12818: sc_emperor_get_replay(buffer); break;
    default: break;  // 12806 is the bracket screen's.
    }
}

void ZR_EmperorDataManager::sc_emperor_get_open_time(SerBuffer* buffer)
{
    unsigned long long t = 0;
    // A cut reply leaves the earlier start time in place.
    if (buffer->ReadUINT64(&t))
        m_FirstStartTime = t;
    else
        zr_logCutReply(12802);
}

void ZR_EmperorDataManager::sc_emperor_enter(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12804);
        return;
    }
    // Any result but 1 returns before a field is touched, so a refused entry keeps the previous
    // stage and players.
    if (result != 1)
    {
        if (result == 2)
            ZR_Message::sharedZR_Message()->showMessage("尚未开启");
        else if (result == 3)
            ZR_Message::sharedZR_Message()->showMessage("未知错误");
        else
            CCLog("sc_emperor_enter errorcode %d", (int)result);
        return;
    }
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    unsigned int u32 = 0;
    // Read in message order through temporaries, so a field that can't be read keeps its old value
    // instead of becoming 0.
    if (buffer->ReadUINT8(&u8)) m_Session = u8;
    if (buffer->ReadUINT8(&u8)) m_Round = u8;
    if (buffer->ReadUINT8(&u8)) m_Lround = u8;
    if (buffer->ReadUINT16(&u16)) m_IsBet = u16;
    if (buffer->ReadUINT32(&u32)) m_BetMoney = u32;
    if (buffer->ReadUINT32(&u32)) m_BetRoleID = u32;
    if (buffer->ReadUINT32(&u32)) m_emperorID = u32;
    // Emptied in place, so holders of getBetArray keep a valid array. It happens before the count
    // is read, so a reply cut there leaves no players instead of the old ones.
    m_pBetArray->removeAllObjects();
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
    {
        zr_logCutReply(12804);
        return;
    }
    // A player not read whole ends the list and the reply.
    const bool whole = zr_contest::readRows<ZR_EmperorData>(buffer, n, m_pBetArray, [](SerBuffer* b, ZR_EmperorData* player) {
        // The reads aren't checked one by one: the locals start at 0, and readRows asks the buffer
        // after each player whether it was cut short, dropping that player if so.
        unsigned int roleId = 0;
        std::string name;
        b->ReadUINT32(&roleId);
        player->setRoleID(roleId);
        b->ReadString(name);
        player->setRoleName(name.c_str());
        unsigned char title = 0, roundNum = 0, sex = 0;
        b->ReadUINT8(&title);
        b->ReadUINT8(&roundNum);
        b->ReadUINT8(&sex);
        player->setTitle(title);
        player->setRoundNum(roundNum);
        player->setSex(sex);
    });
    if (!whole)
    {
        zr_logCutReply(12804);
        return;
    }
    // This follows the players in the message, so it can be found only when all of them were read
    // whole.
    unsigned long long next = 0;
    if (buffer->ReadUINT64(&next))
        m_NextFIghtTime = next;
    else
        zr_logCutReply(12804);
}

// Works on the caller's array alone and touches no manager state. Old entries go even when the
// read then fails; a count of 0 gives an empty array and true.
bool ZR_EmperorDataManager::readReplayList(SerBuffer* buffer, CCArray* into)
{
    into->removeAllObjects();
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    return zr_contest::readRows<ZR_EmperorLiveData>(buffer, n, into, [](SerBuffer* b, ZR_EmperorLiveData* fight) {
        std::string name;
        b->ReadString(name);
        fight->setAttackName(name.c_str());
        // Emptied so that the first name can't carry over into the second if that read supplies
        // nothing.
        name.clear();
        b->ReadString(name);
        fight->setDefineName(name.c_str());
        unsigned char isWin = 0;
        unsigned long long uid = 0;
        b->ReadUINT8(&isWin);
        b->ReadUINT64(&uid);
        fight->setIsWin(isWin);
        fight->setFightReplayUID(uid);
    });
}

// The buffer must already stand past the result byte, because the count is read straight away.
bool ZR_EmperorDataManager::readBetInfoList(SerBuffer* buffer, CCArray* into)
{
    into->removeAllObjects();
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    return zr_contest::readRows<ZR_EmperorBetInfoData>(buffer, n, into, [](SerBuffer* b, ZR_EmperorBetInfoData* bet) {
        std::string name;
        b->ReadString(name);
        bet->setRoleNameA(name.c_str());
        name.clear();
        b->ReadString(name);
        bet->setRoleNameB(name.c_str());
        name.clear();
        b->ReadString(name);
        bet->setRoleNameBet(name.c_str());
        unsigned int money = 0;
        unsigned char isRight = 0;
        b->ReadUINT32(&money);
        b->ReadUINT8(&isRight);
        bet->setBetMoney(money);
        bet->setIsRight(isRight);
    });
}

// Only takes down the wait box put up by cs_emperor_replay; the buffer is left unread.
void ZR_EmperorDataManager::sc_emperor_replay(SerBuffer*)
{
    // The bracket screen decodes the list.
    ZR_Message::removeALLMessage();
}

void ZR_EmperorDataManager::sc_emperor_get_bet_info(SerBuffer* buffer)
{
    // The bracket screen builds the list and removes the wait box.
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12811);
        return;
    }
    // Just the result byte is consumed here, and the bets behind it are left for readBetInfoList.
    showBetResult(result);
}

void ZR_EmperorDataManager::sc_emperor_role_bet(SerBuffer* buffer)
{
    // Comes before showBetResult, since clearing afterwards would also remove the text it has just
    // shown.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12814);
        return;
    }
    // Records the bet at once, without waiting for another enter reply. The bet's money and role
    // id are not changed here.
    if (result == 1)
        m_IsBet = 1;
    showBetResult(result);
}

void ZR_EmperorDataManager::sc_emperor_bet_info(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12816);
        return;
    }
    // Reports a refusal only; with result 1 nothing is shown and the rest of the offer stays
    // unread here.
    showBetResult(result);
}

void ZR_EmperorDataManager::sc_emperor_get_replay(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    // The names and uid for the scene come from this record and not from the reply, so without it
    // the replay can't be opened.
    if (!m_pNowData)
        return;
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(buffer);
    if (!fight)
    {
        zr_logCutReply(12818);
        return;
    }
    // Set before the scene is built, because the scene is created from this fight.
    fight->fightKind = kReplayFightKind;
    CCScene* scene = ZR_SceneGame::scene(fight, m_pNowData->getDefineName(), m_pNowData->getAttackName(),
                                         m_pNowData->getFightReplayUID(), 0, kReplayType);
    if (!scene)
        return;
    // Pushed, not replaced, so the current scene stays on the director's stack and returns when
    // the replay is popped.
    CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
}
