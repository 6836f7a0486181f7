#ifndef __ZR_UNIONBOSSDATA_H__
#define __ZR_UNIONBOSSDATA_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"

#include "Game/Item/RewardTempleteValue.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// One row of "xml/union_boss.xml": what bringing a boss to a level costs and drops.
class ZR_UnionBossTemplete
{
public:
    ZR_UnionBossTemplete() : m_ID(-1), m_LV(0), m_Cost(0) {}
    ZR_UnionBossTemplete(const ZR_UnionBossTemplete& other) = default;
    ZR_UnionBossTemplete& operator=(const ZR_UnionBossTemplete& other) = default;
    virtual ~ZR_UnionBossTemplete() {}

    // The boss: its slot position 1 to 4.
    virtual int getID() const { return m_ID; }
    virtual void setID(int v) { m_ID = v; }
    virtual int getLV() const { return m_LV; }
    virtual void setLV(int v) { m_LV = v; }
    // The hatch price for level 1, the feed price above it.
    virtual int getCost() const { return m_Cost; }
    virtual void setCost(int v) { m_Cost = v; }

    // What the boss drops at this level, in file order.
    std::vector<RewardTempleteValue> items;

private:
    int m_ID;
    int m_LV;
    int m_Cost;
};

// One of the guild's four boss slots, as reply 14302 gives it.
struct ZR_UnionBossInfoUnit
{
    int pos = 0;
    // 0: locked.
    int isOpen = 0;
    int attackTimes = 0;
    // 0 egg, 1 hatched, 2 waiting for the fight, 3 fight open, 4 killed.
    int state = 0;
    int level = 0;
    int bossTypeID = 0;
    int startTime = 0;
    unsigned long long curHp = 0;
    unsigned long long maxHp = 0;
    int maxAttackTimes = 0;
    int isKilled = 0;
    int fightDuration = 0;
    // The fight time the guild set; below 1: none.
    int fightTime = 0;
};

// One entry of a boss's damage ranking.
struct ZR_UnionBossUserRankUnit
{
    int unitID = 0;
    // 1-based.
    int rank = 0;
    // The damage as the wire gives it, whole.
    unsigned long long harm = 0;
    std::string name;
};

// The guild boss: the level table, the four slots, the damage ranking of one
// boss and the position the screens look at. Sends the boss requests, decodes
// their replies and asks for the slots again whenever the server announces a change.
class ZR_UnionBossData : public cocos2d::CCObject
{
public:
    enum { kSlots = 4 };

    // The singleton, made on first use.
    static ZR_UnionBossData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    virtual int getCurBossPos() const { return m_CurBossPos; }
    virtual void setCurBossPos(int pos) { m_CurBossPos = pos; }

    // The first slot record at that position; null when there is none.
    ZR_UnionBossInfoUnit* GetUnionBossInfo(int pos);
    // The first level row of that boss and level; null when there is none.
    const ZR_UnionBossTemplete* GetUnionBossTemplete(int id, int lv) const;
    // The levels of that boss's rows, in file order.
    std::vector<int> GetLvVec(int id) const;
    const std::vector<ZR_UnionBossUserRankUnit>& GetUnionBossUserRank() const { return m_Ranks; }
    const std::vector<ZR_UnionBossInfoUnit>& GetUnionBossInfoList() const { return m_Infos; }
    const std::vector<ZR_UnionBossTemplete>& GetUnionBossTempletes() const { return m_Templetes; }

    // Reads the level table again.
    void initTemplete();

    // The requests; all but the first carry CurBossPos. Each returns 1.
    int cs_familyBoss_base_info();
    int cs_familyBoss_attack();
    int cs_familyBoss_hatch_egg();
    int cs_familyBoss_feed_boss();
    int cs_familyBoss_set_boss_time(int time);
    int cs_familyBoss_get_rank();

    // Decoders, each handed the buffer at the payload; false when the reply
    // ended early (the records read whole are kept).
    bool sc_familyBoss_base_info(SerBuffer* buffer);
    bool sc_familyBoss_get_rank(SerBuffer* buffer);
    bool sc_familyBoss_boss_be_boss(SerBuffer* buffer);
    bool sc_familyBoss_boss_born(SerBuffer* buffer);
    bool sc_familyBoss_boss_dead(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_UnionBossData();
    virtual ~ZR_UnionBossData();

private:
    static ZR_UnionBossData* s_pInstance;
    std::vector<ZR_UnionBossTemplete> m_Templetes;
    std::vector<ZR_UnionBossInfoUnit> m_Infos;
    std::vector<ZR_UnionBossUserRankUnit> m_Ranks;
    int m_CurBossPos;
};

// The damage handed to the floating damage number: clamped to its int range.
int zr_bossDamageForNumber(unsigned long long damage);

#endif
