#ifndef __ZR_NETSTRUCTFIGHT_H__
#define __ZR_NETSTRUCTFIGHT_H__

class SerBuffer;
class ZR_Action;

// One fighter of a fight record (malloc'ed, singly linked).
struct p_fighter
{
    unsigned long long gerID;
    unsigned short gerTypeID;
    signed char gerPos;  // 1..6 attacker, -1..-6 defender
    int gerHp;
    unsigned int gerHpMax;
    int gerSp;
    unsigned char gerQuality;
    p_fighter* next;
};

// One action in order of play (malloc'ed, singly linked).
struct p_action
{
    signed char actorPos;
    unsigned char actionID;  // the id on the wire
    ZR_Action* action;       // its action template; null when the table lacks the id
    signed char targets[7];  // at most 6, then 0
    signed char addSp;
    int addHp;
    unsigned char state;
    p_action* next;
};

// One fight (malloc'ed); the battle scene that receives it frees it.
struct sc_fight
{
    p_fighter* fighterList;
    p_action* actionList;  // in order of play
    char bossMarks[7];     // one per defender position, '1' a boss
    signed char result;  // 1: the attacking side won
    int fightKind;       // set by the caller
};

// Experience one lineup general gained.
struct p_ger_exp
{
    unsigned char pos;
    unsigned int addExp;
    unsigned char isLevelUp;
    p_ger_exp* next;
};

// A drop: an item (num > 0, its count) or a general (num == -1).
struct p_drop
{
    unsigned short typeID;
    unsigned short level;
    unsigned short rank;
    short num;
    p_drop* next;
};

// The reward of a paying fight (malloc'ed) with the role's pre-fight snapshot.
struct p_reward
{
    unsigned int coin;
    unsigned int roleExp;
    p_ger_exp* gerExpList;
    unsigned int otherValue;
    p_drop* dropList;
    unsigned char score;
    short levelBefore;
    long long expBefore;
    int energyBefore;
    int discoveryBefore;
    int bestScoreBefore;  // negative: the fight may not be skipped
};

// Decodes fight records and rewards from replies into plain heap records, and
// keeps the role's pre-fight snapshot.
class ZR_NetStructFight
{
public:
    // The snapshot from the role data (its level and experience), no boss list.
    ZR_NetStructFight();
    // An explicit snapshot; a boss list is copied (at most 7 characters).
    ZR_NetStructFight(int level, long long exp, const char* bossList, int energy, int discoveryTimes,
                      int bestScore, unsigned short dungeonLevel);
    ~ZR_NetStructFight();

    // A new fight record decoded at the read position; fightKind is left 0.
    // Null when the record is cut short: no fight starts from part of one.
    sc_fight* sc_fight_request(SerBuffer* buffer);
    // Decodes fighters, actions (the wire holds them last to first) and the
    // result into `fight`; false at the first failed read.
    bool structDatas(SerBuffer* buffer, sc_fight* fight);
    // A new reward decoded at the read position (empty when the block is
    // absent; empty too, never half filled, when it is cut short).
    p_reward* sc_fight_reward(SerBuffer* buffer);
    // Reads one sweep fight's reward body (the reward block without its
    // presence count and star score) into `reward`; false, with the lists
    // emptied, when it is cut short.
    static bool sc_sweep_reward(SerBuffer* buffer, p_reward* reward);
    // Reads the star score into `reward` and returns it.
    p_reward* sc_fight_sore(SerBuffer* buffer, p_reward* reward);
    // One unsigned 8-bit value (0 when missing).
    static unsigned char sc_explore_challenge_state(SerBuffer* buffer);

    // The campaign fight-start replies, read after their message id: a fight
    // that started pushes its battle scene (fight kind 1) and gives its
    // reward (the scene owns it); refusals show their texts and give null.
    p_reward* sc_battle_challenge(SerBuffer* buffer);
    p_reward* sc_explore_challenge_encounter(SerBuffer* buffer);

    // Free a record, its lists and the record itself; null is ignored.
    static void freeFight(sc_fight* fight);
    static void freeReward(p_reward* reward);

    int level;
    long long exp;
    char* bossList;
    int energy;
    int discoveryTimes;
    int bestScore;
    unsigned short dungeonLevel;

private:
    // Decodes a started fight, fills the reward's snapshot and pushes the scene.
    p_reward* startFight(SerBuffer* buffer, bool encounter);
    static void showEnergyPrompt();
    static bool readRewardBlock(SerBuffer* buffer, p_reward* reward);
    static void freeRewardLists(p_reward* reward);
    ZR_NetStructFight(const ZR_NetStructFight&) = delete;
    ZR_NetStructFight& operator=(const ZR_NetStructFight&) = delete;
};

#endif
