/*
 * Keeps the client's view of the arena and runs its challenges. The constructor registers for two
 * replies, which onServerMsgRecv hands on by id: one refills the opponent list and the player's
 * own rank, the other turns an accepted challenge into a battle scene. The own rank is shared by
 * both, as it decides which opponents may be challenged and is replaced after a win. The target
 * has to be set through setTarget before the fight reply arrives, since the result refers to it.
 */
#include "ZR_DataPVPManager.h"

#include <cstdio>

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_DataPVPRank.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Used for both registering and unregistering. A new id here also needs its branch in
// onServerMsgRecv.
const unsigned short kReplies[] = {10802, 10805};

// The daily-mission kind of an arena fight.
const int kTaskArenaFight = 3;
// The fight kind that ends in the arena result window.
const int kFightKindArena = 2;
const float kFightWaitSeconds = 15.0f;

// Reads a string field: an absent one (length 0) is empty; false when cut.
bool readText(SerBuffer* buffer, std::string& text)
{
    // ReadString also returns false for an empty field, so ReadCutShort decides whether that was a
    // failure.
    return buffer->ReadString(text) || !buffer->ReadCutShort();
}

// Reads one list entry in wire order; false at the first failed read, with
// the fields read so far stored.
bool readEntry(SerBuffer* buffer, ZR_DataPVPRank* rank)
{
    unsigned int roleId = 0;
    unsigned char male = 0, level = 0, title = 0;
    unsigned long long power = 0;
    unsigned short position = 0;
    std::string text;
    if (!buffer->ReadUINT32(&roleId))
        return false;
    rank->setRoleID(roleId);
    if (!buffer->ReadUINT8(&male))
        return false;
    rank->setIsMale(male);
    if (!buffer->ReadUINT8(&level))
        return false;
    rank->setRoleLevel(level);
    if (!buffer->ReadUINT8(&title))
        return false;
    rank->setRoleTitle(title);
    if (!readText(buffer, text))
        return false;
    rank->setRoleName(text.c_str());
    if (!buffer->ReadUINT64(&power))
        return false;
    rank->setRoleFightPower(power);
    if (!buffer->ReadUINT16(&position))
        return false;
    rank->setRoleRank(position);
    if (!readText(buffer, text))
        return false;
    rank->setUnionName(text.c_str());
    return true;
}

}  // namespace

// The && chain reads in wire order and stops at the first failure, so fields read before the cut
// keep their new values.
bool p_pvp_replay_info::read(SerBuffer* reply)
{
    return reply && readText(reply, attackerName) && readText(reply, defenderName) && reply->ReadUINT16(&value1) &&
           reply->ReadUINT16(&value2) && reply->ReadUINT64(&replayUID) && reply->ReadUINT32(&time);
}

ZR_DataPVPManager* ZR_DataPVPManager::s_pInstance = nullptr;

ZR_DataPVPManager* ZR_DataPVPManager::getInstance()
{
    // The reference from new belongs to s_pInstance and is given up in destroyInstance.
    if (!s_pInstance)
        s_pInstance = new ZR_DataPVPManager();
    return s_pInstance;
}

void ZR_DataPVPManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_DataPVPManager* data = s_pInstance;
        // Cleared before the release, so that code run by the destructor cannot get hold of the
        // dying object.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_DataPVPManager::ZR_DataPVPManager()
    : m_RoleRank(0)
    , m_pRankArray(new CCArray())
    , m_pTarget(new ZR_DataPVPRank())
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_DataPVPManager::onServerMsgRecv), this);
}

ZR_DataPVPManager::~ZR_DataPVPManager()
{
    // Asks first, so that getInstance is not called on a socket client that is already gone.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // A battle scene that still shows the target keeps its own reference.
    m_pTarget->release();
    m_pRankArray->release();
}

bool ZR_DataPVPManager::cs_pvp_get_list()
{
    return SocketRequest::sendEmpty(10801, 10802);
}

bool ZR_DataPVPManager::cs_pvp_fight(unsigned int roleId, unsigned short rank)
{
    // The box has no text and stays for up to 15 seconds; sc_pvp_fight removes it when the reply
    // comes.
    ZR_Message::sharedZR_Message()->showMessage(nullptr, kFightWaitSeconds);
    SocketRequest* request = SocketRequest::begin(10804);
    request->getRequestData()->WriteUINT32(roleId);
    request->getRequestData()->WriteUINT16(rank);
    return SocketRequest::send(request, 10805);
}

void ZR_DataPVPManager::setTarget(ZR_DataPVPRank* rank)
{
    if (!rank || rank == m_pTarget)
        return;
    // Copies values instead of swapping the object, because the fight result holds the m_pTarget
    // pointer. A later call therefore shows through pointers already handed out.
    m_pTarget->setRoleFightPower(rank->getRoleFightPower());
    m_pTarget->setIsMale(rank->getIsMale());
    m_pTarget->setRoleID(rank->getRoleID());
    m_pTarget->setRoleLevel(rank->getRoleLevel());
    m_pTarget->setRoleName(rank->getRoleName());
    m_pTarget->setRoleRank(rank->getRoleRank());
    m_pTarget->setRoleTitle(rank->getRoleTitle());
}

// Smaller numbers are better ranks. From 16 on, targets beyond 10 are open; from 7 to 15, the five
// ranks directly above, so 12 may challenge 7 to 11; the top six may challenge each other.
bool ZR_DataPVPManager::canFight(unsigned short ownRank, unsigned short targetRank)
{
    if (ownRank >= 16)
        return targetRank > 10;
    if (ownRank >= 7)
    {
        // A target below the player wraps round: 12 - 14 becomes 65534, which fails the upper
        // bound. The same rank gives 0 and fails the lower one.
        const unsigned short above = (unsigned short)(ownRank - targetRank);
        return above >= 1 && above <= 5;
    }
    return targetRank <= 6 && targetRank != ownRank;
}

void ZR_DataPVPManager::showBuyTimesPrompt()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ZR_Message* message = ZR_Message::sharedZR_Message();
    const int price = role->getNeedGoldByTime(kBuyTimesPvp);
    const int limit = role->getNowBuyLimit(kBuyTimesPvp);
    const int bought = role->getPvpBuyTimes();
    // With a limit of 3 and 2 bought, one purchase is left and the text calls it the third of
    // today.
    if (limit - bought >= 1)
    {
        char text[512];
        snprintf(text, sizeof(text),
                 "主公，您是否需要花费 %d 元宝，购买 %d 次争霸次数?\n这是今日的第%d次购买，当前VIP等级每日购买的次数上限是%d次",
                 price, (int)role->getPvpRecoveryTimes(), bought + 1, limit);
        message->showMessage("购买争霸次数", text, "确定", "取消", role, menu_selector(ZR_RoleData::goBuyPvpTimes),
                             menu_selector(ZR_RoleData::goSecondTip));
    }
    else if (role->getVipLevel() >= 20)
        message->showMessage("今日的争霸次数已经达到上限");
    else
        message->showMessage("购买次数达到上限",
                             "主公，您的争霸次数不足了，并且今日的次数回复的次数已经使用完毕，充值成为更高级的VIP，"
                             "可以立马增加回复次数",
                             "充值", "取消", role, menu_selector(ZR_RoleData::goCharge), nullptr);
}

void ZR_DataPVPManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // A null body means there is nothing to read, and the reply is dropped.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == 10802)
        sc_pvp_get_list(buffer);
    else if (id == 10805)
        sc_pvp_fight(buffer);
}

void ZR_DataPVPManager::sc_pvp_get_list(SerBuffer* buffer)
{
    // Emptied before the first read, so a cut reply leaves no rows of an older list behind.
    m_pRankArray->removeAllObjects();
    unsigned short own = 0;
    if (!buffer->ReadUINT16(&own))
    {
        zr_logCutReply(10802);
        return;
    }
    m_RoleRank = own;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        zr_logCutReply(10802);
    for (unsigned int i = 0; i < count; ++i)
    {
        ZR_DataPVPRank* rank = new ZR_DataPVPRank();
        const bool whole = readEntry(buffer, rank);
        if (whole)
        {
            // Relies on m_RoleRank having been updated from this same reply above.
            rank->setCanFight(canFight(m_RoleRank, rank->getRoleRank()));
            m_pRankArray->addObject(rank);
        }
        // The array holds its own reference to an added row, so this drops only the one from new;
        // a row that was not added is freed here.
        rank->release();
        if (!whole)
        {
            // A row read in part would show a player who is not there.
            zr_logCutReply(10802);
            break;
        }
    }
    // The player's own row is added last for rank 11 and for ranks from 16 on; at 12 or 15 there
    // is none. It is built from local role and team data, and setCanFight is not called for it.
    if (m_RoleRank > 15 || m_RoleRank == 11)
    {
        ZR_RoleData* role = ZR_RoleData::getInstance();
        ZR_DataPVPRank* self = new ZR_DataPVPRank();
        self->setRoleID((unsigned int)role->getUID());
        self->setIsMale(role->getSex());
        self->setRoleLevel((unsigned char)role->getLevel());
        self->setRoleTitle(role->getTitle());
        self->setRoleName(role->getName());
        self->setRoleFightPower(ZR_TeamData::getInstance()->getFightPower());
        self->setRoleRank(m_RoleRank);
        m_pRankArray->addObject(self);
        self->release();
    }
}

void ZR_DataPVPManager::sc_pvp_fight(SerBuffer* buffer)
{
    // Comes before any return, so the wait box goes away whatever the result is.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(10805);
        return;
    }
    if (result == 2)
    {
        ZR_Message::sharedZR_Message()->showMessage("", "发起挑战失败，对方主公的排位已经变化，请重新选择。", "确定");
        return;
    }
    if (result == 3)
    {
        showBuyTimesPrompt();
        return;
    }
    // Only result 1 is followed by fight data; other unknown values end here without a message.
    if (result != 1)
        return;

    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    unsigned short records = 0;
    if (!buffer->ReadUINT16(&records))
    {
        zr_logCutReply(10805);
        return;
    }
    // No records means no battle, and neither the own rank nor the task count changes.
    if (records == 0)
        return;

    ZR_NetStructFight net;
    sc_fight* fight = net.sc_fight_request(buffer);
    unsigned short newRank = 0;
    // The new rank follows the fight in the reply, so it can be read only once the fight was read
    // whole.
    if (!fight || !buffer->ReadUINT16(&newRank))
    {
        // No battle and no rank from part of a reply.
        ZR_NetStructFight::freeFight(fight);
        zr_logCutReply(10805);
        return;
    }
    // A challenge counts once its fight is there to be fought.
    ZR_TaskManager::getInstance()->addTime(kTaskArenaFight);
    fight->fightKind = kFightKindArena;

    p_result_ranking* ranking = new p_result_ranking();
    ranking->isWin = (unsigned char)fight->result;
    ranking->target = m_pTarget;
    // Taken before m_RoleRank is overwritten below: a win that moves the player from 12 to 9 gives
    // oldRank 12 and newRank 9. After a loss the own rank stays and newRank is not set here.
    ranking->oldRank = m_RoleRank;
    if (ranking->isWin != 0)
    {
        ranking->newRank = newRank;
        m_RoleRank = newRank;
    }
    // The scene owns the record and the result from here (both freed when it cannot be made).
    CCScene* scene = ZR_SceneGame::scene(fight, ranking);
    // Nothing is freed here, as both objects were handed over in the call. The task count and the
    // own rank keep their new values.
    if (!scene)
    {
        CCLog("zr_log_Error: the arena fight's battle scene could not be made");
        return;
    }
    // Pushing keeps the current scene on the director's stack, so the game can return to it after
    // the battle.
    CCDirector::sharedDirector()->pushScene(scene);
}
