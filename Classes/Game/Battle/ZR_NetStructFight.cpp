/*
 * Turns fight messages into linked records and starts the battle scene with them. A challenge
 * method reads a result code; on code 1 startFight() reads the fight record, the reward block and
 * the score byte from the same buffer, in that order, since reads move the buffer on. It adds the
 * role's values from before the fight, which the object took when it was built, and pushes the
 * scene. The records are plain calloc memory, given back through freeFight() and freeReward().
 * When cut short, a fight becomes null and its reward empty.
 */
#include "ZR_NetStructFight.h"

#include <cstdlib>
#include <cstring>

#include "Game/Role/ZR_RoleData.h"
#include "SerBuffer.h"
#include "platform/CCCommon.h"
#include "CCDirector.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_ActionData.h"
#include "ZR_Format.h"
#include "ZR_SceneGame.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

#define CCLOG_FIGHT(...) cocos2d::CCLog(__VA_ARGS__)

namespace {

// A count compared as a signed 16-bit value, 0 when not above 0; false when
// it cannot be read (the record is cut short).
bool readCount(SerBuffer* buffer, int* count)
{
    // 65535 reads as -1 and so counts as 0; 32767 is the highest count that gets through.
    unsigned short raw = 0;
    *count = 0;
    if (!buffer->ReadUINT16(&raw))
        return false;
    *count = (short)raw > 0 ? (short)raw : 0;
    return true;
}

// Zeroed memory gives null links and empty lists from the start. No constructor runs, so T must be
// a plain struct, and nodes go back with free(), not delete. Null when memory runs out.
template <typename T>
T* newNode()
{
    return (T*)calloc(1, sizeof(T));
}

// Appends `node` behind `*tail` and moves the tail on.
template <typename T>
void link(T**& tail, T* node)
{
    *tail = node;
    // tail holds the address of the slot to fill next, first the list head and then the last
    // node's next, so an empty list needs no case of its own.
    tail = &node->next;
}

bool readFighter(SerBuffer* buffer, p_fighter& f)
{
    unsigned char pos = 0, quality = 0;
    unsigned int hp = 0, sp = 0;
    if (!buffer->ReadUINT64(&f.gerID) || !buffer->ReadUINT16(&f.gerTypeID) || !buffer->ReadUINT8(&pos)
        || !buffer->ReadUINT32(&hp) || !buffer->ReadUINT32(&f.gerHpMax) || !buffer->ReadUINT32(&sp)
        || !buffer->ReadUINT8(&quality))
        return false;
    f.gerPos = (signed char)pos;
    f.gerHp = (int)hp;
    f.gerSp = (int)sp;
    // A quality byte of 128 or more counts as negative and becomes 0: 200 is -56 as a signed byte.
    f.gerQuality = (signed char)quality < 0 ? 0 : quality;
    return true;
}

bool readAction(SerBuffer* buffer, p_action& a)
{
    unsigned char actor = 0, sp = 0;
    unsigned short targetCount = 0;
    unsigned int hp = 0;
    if (!buffer->ReadUINT8(&actor) || !buffer->ReadUINT8(&a.actionID) || !buffer->ReadUINT16(&targetCount))
        return false;
    a.actorPos = (signed char)actor;
    const int targets = (short)targetCount > 0 ? (short)targetCount : 0;
    for (int i = 0; i < targets; ++i)
    {
        unsigned char target = 0;
        if (!buffer->ReadUINT8(&target))
            return false;
        // Room for six and the 0 after them; further ones are read past.
        if (i < 6)
            a.targets[i] = (signed char)target;
    }
    // With 8 targets, six are stored, two are read only to keep the buffer in step, and the 0 goes
    // to index 6; with 2 targets it goes to index 2.
    a.targets[targets < 6 ? targets : 6] = 0;
    if (!buffer->ReadUINT8(&sp) || !buffer->ReadUINT32(&hp) || !buffer->ReadUINT8(&a.state))
        return false;
    a.addSp = (signed char)sp;
    a.addHp = (int)hp;
    return true;
}

}  // namespace

// Level and experience are copied at this moment, so later changes to the role data do not reach
// the records made here.
ZR_NetStructFight::ZR_NetStructFight()
    : level(ZR_RoleData::getInstance()->getLevel())
    , exp((long long)ZR_RoleData::getInstance()->getEXP())
    , bossList(nullptr)
    , energy(0)
    , discoveryTimes(0)
    , bestScore(0)
    , dungeonLevel(0)
{
}

ZR_NetStructFight::ZR_NetStructFight(int level_, long long exp_, const char* bossList_, int energy_,
                                     int discoveryTimes_, int bestScore_, unsigned short dungeonLevel_)
    : level(level_)
    , exp(exp_)
    , bossList(nullptr)
    , energy(energy_)
    , discoveryTimes(discoveryTimes_)
    , bestScore(bestScore_)
    , dungeonLevel(dungeonLevel_)
{
    if (bossList_)
    {
        // Eight zeroed bytes with at most seven copied keep the string terminated, however long
        // the input is.
        bossList = new char[8]();
        strncpy(bossList, bossList_, 7);
    }
}

ZR_NetStructFight::~ZR_NetStructFight()
{
    delete[] bossList;
}

sc_fight* ZR_NetStructFight::sc_fight_request(SerBuffer* buffer)
{
    if (!buffer)
        return nullptr;
    sc_fight* fight = newNode<sc_fight>();
    if (!fight)
        return nullptr;
    for (int i = 0; i < 6; ++i)
        fight->bossMarks[i] = '0';
    if (bossList)
    {
        // A short list leaves the remaining marks at '0', so a list of 11 gives 110000. A seventh
        // character is not used.
        for (int i = 0; i < 6 && bossList[i]; ++i)
            fight->bossMarks[i] = bossList[i];
    }
    if (!structDatas(buffer, fight))
    {
        CCLOG_FIGHT("zr_log_Error: fight record cut short; no fight");
        freeFight(fight);
        return nullptr;
    }
    return fight;
}

bool ZR_NetStructFight::structDatas(SerBuffer* buffer, sc_fight* fight)
{
    if (!buffer || !fight)
        return false;
    p_fighter** fighterTail = &fight->fighterList;
    while (*fighterTail)
        fighterTail = &(*fighterTail)->next;
    int fighters = 0;
    if (!readCount(buffer, &fighters))
        return false;
    for (int i = 0; i < fighters; ++i)
    {
        p_fighter f;
        memset(&f, 0, sizeof(f));
        if (!readFighter(buffer, f))
            return false;
        p_fighter* node = newNode<p_fighter>();
        if (!node)
            return false;
        *node = f;
        // Linked only once complete, with next null from the zeroed copy, so the list can still be
        // walked and freed if a later read fails.
        link(fighterTail, node);
    }

    // Each action read goes before the ones read earlier: the list ends up
    // in order of play.
    ZR_ActionData* table = ZR_ActionData::getInstance();
    int actions = 0;
    if (!readCount(buffer, &actions))
        return false;
    for (int i = 0; i < actions; ++i)
    {
        p_action a;
        memset(&a, 0, sizeof(a));
        if (!readAction(buffer, a))
            return false;
        p_action* node = newNode<p_action>();
        if (!node)
            return false;
        *node = a;
        // These fields are set after the copy, which would otherwise overwrite them with zeros.
        node->action = table->getActionByID(a.actionID);
        node->next = fight->actionList;
        fight->actionList = node;
    }

    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return false;
    fight->result = (signed char)result;
    return true;
}

// Null comes back only when memory runs out; a null buffer gives an empty reward, which has to be
// freed too.
p_reward* ZR_NetStructFight::sc_fight_reward(SerBuffer* buffer)
{
    p_reward* reward = newNode<p_reward>();
    if (!reward || !buffer)
        return reward;
    // An absent block, or a presence count that cannot be read, leaves the reward empty.
    int present = 0;
    if (!readCount(buffer, &present) || present <= 0)
        return reward;
    if (!readRewardBlock(buffer, reward))
    {
        CCLOG_FIGHT("zr_log_Error: fight reward cut short; kept empty");
        // The lists go first, since clearing the struct would lose their heads.
        freeRewardLists(reward);
        memset(reward, 0, sizeof(*reward));
    }
    return reward;
}

// The reward stays the caller's, and its lists must be empty on entry because reading writes over
// their heads. On failure the lists are freed and null, but coin, experience and otherValue keep
// what was read so far.
bool ZR_NetStructFight::sc_sweep_reward(SerBuffer* buffer, p_reward* reward)
{
    if (!buffer || !reward)
        return false;
    if (readRewardBlock(buffer, reward))
        return true;
    freeRewardLists(reward);
    return false;
}

bool ZR_NetStructFight::readRewardBlock(SerBuffer* buffer, p_reward* reward)
{
    if (!buffer->ReadUINT32(&reward->coin) || !buffer->ReadUINT32(&reward->roleExp))
        return false;

    p_ger_exp** expTail = &reward->gerExpList;
    int exps = 0;
    if (!readCount(buffer, &exps))
        return false;
    for (int i = 0; i < exps; ++i)
    {
        p_ger_exp e;
        memset(&e, 0, sizeof(e));
        if (!buffer->ReadUINT8(&e.pos) || !buffer->ReadUINT32(&e.addExp) || !buffer->ReadUINT8(&e.isLevelUp))
            return false;
        p_ger_exp* node = newNode<p_ger_exp>();
        if (!node)
            return false;
        *node = e;
        link(expTail, node);
    }
    if (!buffer->ReadUINT32(&reward->otherValue))
        return false;

    // Items and generals share this one list, items first; dropTail is carried from the first loop
    // into the second.
    p_drop** dropTail = &reward->dropList;
    int items = 0;
    if (!readCount(buffer, &items))
        return false;
    for (int i = 0; i < items; ++i)
    {
        p_drop d;
        memset(&d, 0, sizeof(d));
        unsigned char level = 0, rank = 0;
        unsigned short count = 0;
        if (!buffer->ReadUINT16(&d.typeID) || !buffer->ReadUINT8(&level) || !buffer->ReadUINT8(&rank)
            || !buffer->ReadUINT16(&count))
            return false;
        d.level = level;
        d.rank = rank;
        d.num = (short)count;
        p_drop* node = newNode<p_drop>();
        if (!node)
            return false;
        *node = d;
        link(dropTail, node);
    }
    int generals = 0;
    if (!readCount(buffer, &generals))
        return false;
    for (int i = 0; i < generals; ++i)
    {
        p_drop d;
        memset(&d, 0, sizeof(d));
        // A general comes as three 16-bit values, rank, level and type, while an item starts with
        // its type and has one-byte level and rank. No count is sent for a general, so num becomes
        // -1.
        if (!buffer->ReadUINT16(&d.rank) || !buffer->ReadUINT16(&d.level) || !buffer->ReadUINT16(&d.typeID))
            return false;
        d.num = -1;
        p_drop* node = newNode<p_drop>();
        if (!node)
            return false;
        *node = d;
        link(dropTail, node);
    }
    return true;
}

unsigned char ZR_NetStructFight::sc_explore_challenge_state(SerBuffer* buffer)
{
    unsigned char state = 0;
    if (buffer)
        buffer->ReadUINT8(&state);
    return state;
}

// Returning the reward lets startFight() wrap this around sc_fight_reward(), whose block is read
// first because it is the argument. With a null reward the score byte stays unread.
p_reward* ZR_NetStructFight::sc_fight_sore(SerBuffer* buffer, p_reward* reward)
{
    if (buffer && reward)
        buffer->ReadUINT8(&reward->score);
    return reward;
}

void ZR_NetStructFight::freeFight(sc_fight* fight)
{
    if (!fight)
        return;
    for (p_fighter* f = fight->fighterList; f;)
    {
        p_fighter* next = f->next;
        free(f);
        f = next;
    }
    for (p_action* a = fight->actionList; a;)
    {
        // next is fetched before the node is freed. The table action the node points to is not
        // freed here.
        p_action* next = a->next;
        free(a);
        a = next;
    }
    free(fight);
}

void ZR_NetStructFight::freeReward(p_reward* reward)
{
    if (!reward)
        return;
    freeRewardLists(reward);
    free(reward);
}

void ZR_NetStructFight::freeRewardLists(p_reward* reward)
{
    for (p_ger_exp* e = reward->gerExpList; e;)
    {
        p_ger_exp* next = e->next;
        free(e);
        e = next;
    }
    for (p_drop* d = reward->dropList; d;)
    {
        p_drop* next = d->next;
        free(d);
        d = next;
    }
    // With null heads, a second call finds nothing left to free.
    reward->gerExpList = nullptr;
    reward->dropList = nullptr;
}

p_reward* ZR_NetStructFight::startFight(SerBuffer* buffer, bool encounter)
{
    sc_fight* fight = sc_fight_request(buffer);
    if (!fight)
        return nullptr;
    p_reward* reward = sc_fight_sore(buffer, sc_fight_reward(buffer));
    if (!reward)
    {
        freeFight(fight);
        return nullptr;
    }
    // The score byte has been read either way; an encounter just does not keep it.
    if (encounter)
        reward->score = 0;
    fight->fightKind = 1;
    reward->bestScoreBefore = bestScore;
    // Only a win, result 1, stores level, energy and discovery times. Otherwise the level is -1
    // and the other two are 0, while the experience is stored in both cases.
    if (fight->result == 1)
    {
        reward->levelBefore = (short)level;
        reward->expBefore = exp;
        reward->energyBefore = energy;
        reward->discoveryBefore = discoveryTimes;
    }
    else
    {
        reward->levelBefore = -1;
        reward->expBefore = exp;
        reward->energyBefore = 0;
        reward->discoveryBefore = 0;
    }
    cocos2d::CCScene* scene = ZR_SceneGame::scene(fight, reward, dungeonLevel);
    if (!scene)
        return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    return reward;
}

void ZR_NetStructFight::showEnergyPrompt()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    // With a limit of 5 and 3 bought, left is 2 and a purchase is offered. At 0 or below, the VIP
    // level decides between a plain notice and an offer to charge.
    const int left = role->getNowBuyLimit(kBuyTimesEnergy) - (int)role->getEnergyBuyTimes();
    if (left > 0)
    {
        std::string text = ZR_Format::fill(
            "主公，您的体力不足了，您可以消耗%d元宝，来补充10点体力,您今天还可以购买 %d次。",
            {role->getNeedGold(), left});
        dialogs->showMessage("挑战失败", text.c_str(), "确定", "取消", role,
                             menu_selector(ZR_RoleData::goBuyEnergy),
                             menu_selector(ZR_RoleData::goSecondTip));
    }
    else if (role->getVipLevel() >= 20)
        dialogs->showMessage("今日的购买体力次数已经达到上限");
    else
        dialogs->showMessage("挑战失败",
                             "主公，您的体力不足了，并且今日的体力回复的次数已经使用完毕，充值成为更高级的VIP，"
                             "可以立马增加回复次数",
                             "充值", "取消", role, menu_selector(ZR_RoleData::goCharge), nullptr);
}

p_reward* ZR_NetStructFight::sc_battle_challenge(SerBuffer* buffer)
{
    unsigned char code = 0;
    unsigned short unused = 0;
    // The 16-bit value is not used but has to be read, or the fight record would begin two bytes
    // early.
    if (!buffer || !buffer->ReadUINT8(&code) || !buffer->ReadUINT16(&unused))
        return nullptr;
    switch (code)
    {
    case 1:
        return startFight(buffer, false);
    case 2:
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage("此关卡已经达到今日的挑战上限");
        return nullptr;
    case 3:
        showEnergyPrompt();
        return nullptr;
    case 4:
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage("", "主公，您还不能挑战这个章节！", "确定");
        return nullptr;
    default:
        return nullptr;
    }
}

// The codes differ from those in sc_battle_challenge(): lack of energy is 2 here, not 3. Codes 3
// to 5 only pick a text and share the message at the end; an unknown code returns null without a
// message.
p_reward* ZR_NetStructFight::sc_explore_challenge_encounter(SerBuffer* buffer)
{
    unsigned char code = 0;
    unsigned short unused = 0;
    if (!buffer || !buffer->ReadUINT8(&code) || !buffer->ReadUINT16(&unused))
        return nullptr;
    const char* notice = nullptr;
    switch (code)
    {
    case 1:
        return startFight(buffer, true);
    case 2:
        showEnergyPrompt();
        return nullptr;
    case 3:
        notice = "挑战成功不能再挑战";
        break;
    case 4:
        notice = "该关卡未激活，请完成前面的关卡";
        break;
    case 5:
        notice = "主公您不拥有该关卡";
        break;
    default:
        return nullptr;
    }
    ZR_Message::removeALLMessage();
    ZR_Message::sharedZR_Message()->showMessage(notice);
    return nullptr;
}
