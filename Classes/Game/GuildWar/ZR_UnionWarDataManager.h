/*
 * Keeps the client's state of a guild war and the small objects that carry it.
 * ZR_UnionWarDataManager is a singleton: its cs_ methods ask the server, onServerMsgRecv takes the
 * replies, and a private sc_ reader exists for each reply kind. A side holds its fighters in one
 * array, and battle records are parsed by static readers that take the same SerBuffer as the sc_
 * methods. The viewed fighter and the role's own fighter are remembered by role id instead of by
 * pointer, so the answer is looked up in whatever sides are current when a screen asks.
 */
#ifndef __ZR_UNIONWARDATAMANAGER_H__
#define __ZR_UNIONWARDATAMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; class CCArray; }
class SerBuffer;

// One member fighting on a side of the guild war.
class ZR_UnionFighter : public cocos2d::CCObject
{
public:
    ZR_UnionFighter();

    virtual unsigned char getAttackTimes() const { return m_AttackTimes; }
    virtual void setAttackTimes(unsigned char v) { m_AttackTimes = v; }
    virtual unsigned char getDefineTimes() const { return m_DefineTimes; }
    virtual void setDefineTimes(unsigned char v) { m_DefineTimes = v; }
    virtual unsigned int getRoleId() const { return m_RoleId; }
    virtual void setRoleId(unsigned int v) { m_RoleId = v; }
    virtual unsigned char getFamilyTitle() const { return m_FamilyTitle; }
    virtual void setFamilyTitle(unsigned char v) { m_FamilyTitle = v; }
    virtual unsigned char getRoleStar() const { return m_RoleStar; }
    virtual void setRoleStar(unsigned char v) { m_RoleStar = v; }
    // Kept as the raw byte and not as a bool, so a value other than 0 or 1 would pass through
    // unchanged.
    virtual unsigned char getIsJoinWar() const { return m_IsJoinWar; }
    virtual void setIsJoinWar(unsigned char v) { m_IsJoinWar = v; }

    // Copies the text, so the caller's buffer may go away afterwards. Null becomes an empty
    // string, which lets getFighterName promise a non-null pointer.
    void setFighterName(const char* name) { m_FighterName = name ? name : ""; }
    // The pointer belongs to m_FighterName and is good only until the next setFighterName or the
    // end of the fighter.
    const char* getFighterName() const { return m_FighterName.c_str(); }

private:
    std::string m_FighterName;
    unsigned char m_AttackTimes;
    unsigned char m_DefineTimes;
    unsigned int m_RoleId;
    unsigned char m_FamilyTitle;
    unsigned char m_RoleStar;
    unsigned char m_IsJoinWar;
};

// One side of the war: a guild and its fighters in display order.
class ZR_FightUnionData : public cocos2d::CCObject
{
public:
    ZR_FightUnionData();
    // m_Fighter is a raw pointer, so the side needs a destructor of its own; the fighter and
    // record classes have only members that clean up after themselves.
    virtual ~ZR_FightUnionData();

    virtual unsigned int getStar() const { return m_Star; }
    virtual void setStar(unsigned int v) { m_Star = v; }
    virtual unsigned int getServerId() const { return m_ServerId; }
    virtual void setServerId(unsigned int v) { m_ServerId = v; }
    virtual unsigned int getFamilyId() const { return m_FamilyId; }
    virtual void setFamilyId(unsigned int v) { m_FamilyId = v; }
    virtual unsigned int getWorldRank() const { return m_WorldRank; }
    virtual void setWorldRank(unsigned int v) { m_WorldRank = v; }

    // The side's fighters (`ZR_UnionFighter`), owned by the side.
    cocos2d::CCArray* getFighter() const { return m_Fighter; }
    // Null is stored as an empty name, the same rule as for fighters.
    void setUnionName(const char* name) { m_UnionName = name ? name : ""; }
    const char* getUnionName() const { return m_UnionName.c_str(); }

    // The first fighter with that role id, or null.
    ZR_UnionFighter* fighterOf(unsigned int roleId) const;

private:
    std::string m_UnionName;
    // CCArray retains what is added to it. A fighter taken from here or from fighterOf is
    // borrowed, so whoever wants to keep it past the life of the side must retain it.
    cocos2d::CCArray* m_Fighter;
    unsigned int m_Star;
    unsigned int m_ServerId;
    unsigned int m_FamilyId;
    unsigned int m_WorldRank;
};

// One battle of the war, as report and history lists show it.
class ZR_UnionFighteRecord : public cocos2d::CCObject
{
public:
    ZR_UnionFighteRecord();

    virtual unsigned char getWinStar() const { return m_WinStar; }
    virtual void setWinStar(unsigned char v) { m_WinStar = v; }
    virtual unsigned char getResult() const { return m_Result; }
    virtual void setResult(unsigned char v) { m_Result = v; }
    // 64 bits wide, like the id that cs_family_fight_replay takes. Passing it through an unsigned
    // int would change ids above 4294967295.
    virtual unsigned long long getRecordUID() const { return m_RecordUID; }
    virtual void setRecordUID(unsigned long long v) { m_RecordUID = v; }
    virtual unsigned int getAttackRoleID() const { return m_AttackRoleID; }
    virtual void setAttackRoleID(unsigned int v) { m_AttackRoleID = v; }
    virtual unsigned int getDefenderRoleID() const { return m_DefenderRoleID; }
    virtual void setDefenderRoleID(unsigned int v) { m_DefenderRoleID = v; }

    // Null is stored as an empty string in this setter and in the two name setters below, so the
    // getters can be handed to a label without a null check.
    void setAttackName(const char* name) { m_AttackName = name ? name : ""; }
    const char* getAttackName() const { return m_AttackName.c_str(); }
    void setDefineName(const char* name) { m_DefineName = name ? name : ""; }
    const char* getDefineName() const { return m_DefineName.c_str(); }
    void setWinFamilyName(const char* name) { m_WinFamilyName = name ? name : ""; }
    const char* getWinFamilyName() const { return m_WinFamilyName.c_str(); }

    // One battle record at the read position, autoreleased; null when it is
    // cut short (the read position is then somewhere inside it).
    static ZR_UnionFighteRecord* read(SerBuffer* buffer);
    // A record list (u16 count, then the records) into a new autoreleased
    // array, in wire order; it stops at the first record cut short.
    static cocos2d::CCArray* readList(SerBuffer* buffer);

private:
    std::string m_AttackName;
    std::string m_DefineName;
    std::string m_WinFamilyName;
    // A single byte, whereas the manager's own star counters are 16 bits and a side's star total
    // is 32 bits; widen before adding records up.
    unsigned char m_WinStar;
    unsigned char m_Result;
    unsigned long long m_RecordUID;
    unsigned int m_AttackRoleID;
    unsigned int m_DefenderRoleID;
};

// The guild war: phase times, sign-up, scores, both sides with their
// fighters, the latest result and the values the war screens hand on.
class ZR_UnionWarDataManager : public cocos2d::CCObject
{
public:
    // The constructor is protected, so this is the way for other code to reach the manager.
    static ZR_UnionWarDataManager* getInstance();
    static void destroyInstance();

    void cs_family_fight_info();
    void cs_family_fight_sign();
    void cs_family_fighter_info();
    // The target is named by three ids together. The first two have their counterparts in
    // ZR_FightUnionData's server and family id, the third in ZR_UnionFighter's role id.
    void cs_family_fight_attack(unsigned int serverId, unsigned int familyId, unsigned int roleId);
    void cs_family_fight_result();
    void cs_family_get_fight_record_list();
    // Shows the wait box, keeps the id in NowReplayID and asks for the fight.
    void cs_family_fight_replay(unsigned long long replayId);
    void cs_familyfighte_get_fighter_history(unsigned int roleId);

    virtual int getPreBeginTime() const { return m_PreBeginTime; }
    virtual void setPreBeginTime(int t) { m_PreBeginTime = t; }
    virtual int getPreEndTime() const { return m_PreEndTime; }
    virtual void setPreEndTime(int t) { m_PreEndTime = t; }
    virtual int getRandomEndTime() const { return m_RandomEndTime; }
    virtual void setRandomEndTime(int t) { m_RandomEndTime = t; }
    virtual int getBattleTime() const { return m_BattleTime; }
    virtual void setBattleTime(int t) { m_BattleTime = t; }
    virtual int getResultTime() const { return m_ResultTime; }
    virtual void setResultTime(int t) { m_ResultTime = t; }
    virtual bool getIsSign() const { return m_IsSign; }
    virtual void setIsSign(bool sign) { m_IsSign = sign; }
    // Sets the order of the search in getNowCheckFighter and does not limit it: the named side is
    // tried first, so it matters when a role id could be found on both sides.
    virtual bool getCheckIsOur() const { return m_CheckIsOur; }
    virtual void setCheckIsOur(bool our) { m_CheckIsOur = our; }
    // The viewed fighter, looked up by its role id in the current sides (the
    // side CheckIsOur names first); null when none is viewed or it is gone.
    virtual ZR_UnionFighter* getNowCheckFighter() const;
    // Keeps the fighter's role id; null clears the viewed fighter.
    virtual void setNowCheckFighter(ZR_UnionFighter* fighter);
    // The role's own entry in the own side, looked up in the current array.
    virtual ZR_UnionFighter* getIFighter() const;
    // There is no pointer field behind this setter, only m_hasSelf and m_selfRoleId. getIFighter
    // may therefore give back a different object than the one passed in, once the sides have been
    // read again.
    virtual void setIFighter(ZR_UnionFighter* fighter);
    virtual unsigned char getState() const { return m_State; }
    virtual void setState(unsigned char v) { m_State = v; }
    virtual unsigned short getSignNeedNum() const { return m_SignNeedNum; }
    virtual void setSignNeedNum(unsigned short v) { m_SignNeedNum = v; }
    virtual unsigned short getPeriod() const { return m_Period; }
    virtual void setPeriod(unsigned short v) { m_Period = v; }
    virtual unsigned int getScoreCount() const { return m_ScoreCount; }
    virtual void setScoreCount(unsigned int v) { m_ScoreCount = v; }
    // The doubled word comes from the property being called GetStars; it is the plain getter of
    // m_GetStars.
    virtual unsigned short getGetStars() const { return m_GetStars; }
    virtual void setGetStars(unsigned short v) { m_GetStars = v; }
    virtual unsigned short getAttackTimes() const { return m_AttackTimes; }
    virtual void setAttackTimes(unsigned short v) { m_AttackTimes = v; }
    virtual unsigned short getAttackTimesUsed() const { return m_AttackTimesUsed; }
    virtual void setAttackTimesUsed(unsigned short v) { m_AttackTimesUsed = v; }
    virtual unsigned short getDefendTimes() const { return m_DefendTimes; }
    virtual void setDefendTimes(unsigned short v) { m_DefendTimes = v; }
    virtual unsigned short getDefendTimesUsed() const { return m_DefendTimesUsed; }
    virtual void setDefendTimesUsed(unsigned short v) { m_DefendTimesUsed = v; }
    virtual unsigned short getWinScore() const { return m_WinScore; }
    virtual void setWinScore(unsigned short v) { m_WinScore = v; }
    virtual unsigned short getEqScore() const { return m_EqScore; }
    virtual void setEqScore(unsigned short v) { m_EqScore = v; }
    virtual unsigned short getLoseScore() const { return m_LoseScore; }
    virtual void setLoseScore(unsigned short v) { m_LoseScore = v; }
    // NowRank and Now_Rank further down are two separate values with separate fields, 16 and 32
    // bits wide. Setting one does not change the other, so check the underscore when using either.
    virtual unsigned short getNowRank() const { return m_NowRank; }
    virtual void setNowRank(unsigned short v) { m_NowRank = v; }
    virtual unsigned int getOldRank() const { return m_OldRank; }
    virtual void setOldRank(unsigned int v) { m_OldRank = v; }
    virtual unsigned int getNow_Rank() const { return m_Now_Rank; }
    virtual void setNow_Rank(unsigned int v) { m_Now_Rank = v; }
    virtual unsigned short getWin_Star() const { return m_Win_Star; }
    virtual void setWin_Star(unsigned short v) { m_Win_Star = v; }
    virtual unsigned short getEm_Star() const { return m_Em_Star; }
    virtual void setEm_Star(unsigned short v) { m_Em_Star = v; }
    virtual unsigned char getFightResult() const { return m_FightResult; }
    virtual void setFightResult(unsigned char v) { m_FightResult = v; }
    virtual unsigned long long getNowReplayID() const { return m_NowReplayID; }
    virtual void setNowReplayID(unsigned long long v) { m_NowReplayID = v; }
    virtual unsigned int getEnemySeverID() const { return m_EnemySeverID; }
    virtual void setEnemySeverID(unsigned int v) { m_EnemySeverID = v; }

    // Gives out the manager's pointer without a retain. The fighters reply is read into new side
    // objects, so fetch the side again after a reply instead of keeping it in a screen.
    ZR_FightUnionData* getUinionLeft() const { return m_UinionLeft; }
    ZR_FightUnionData* getUinionRight() const { return m_UinionRight; }
    // Null turns into an empty string here and in the three name setters that follow; each
    // getter's pointer lasts until its name is set again.
    void setReplayAttackName(const char* name) { m_ReplayAttackName = name ? name : ""; }
    const char* getReplayAttackName() const { return m_ReplayAttackName.c_str(); }
    void setReplayDefineName(const char* name) { m_ReplayDefineName = name ? name : ""; }
    const char* getReplayDefineName() const { return m_ReplayDefineName.c_str(); }
    void setViewName(const char* name) { m_ViewName = name ? name : ""; }
    const char* getViewName() const { return m_ViewName.c_str(); }
    void setEnemyServerName(const char* name) { m_EnemyServerName = name ? name : ""; }
    const char* getEnemyServerName() const { return m_EnemyServerName.c_str(); }

    // Has the CCNode and void pointer parameters of a cocos2d callfuncND selector, the form in
    // which a reply callback is registered. Changing the signature breaks that registration.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    // Constructor and destructor are protected, so outside code can neither build a second manager
    // nor delete this one. The virtual destructor still lets a CCObject release end its life.
    ZR_UnionWarDataManager();
    virtual ~ZR_UnionWarDataManager();

private:
    void sc_family_fight_info(SerBuffer* buffer);
    void sc_family_fight_sign(SerBuffer* buffer);
    void sc_family_fighter_info(SerBuffer* buffer);
    void sc_family_fight_attack(SerBuffer* buffer);
    void sc_family_fight_result(SerBuffer* buffer);
    void sc_family_get_fight_record_list(SerBuffer* buffer);
    void sc_family_fight_replay(SerBuffer* buffer);
    void sc_familyfighte_get_fighter_history(SerBuffer* buffer);
    // The one reader here without a cs_ request of the same name, so it should not count on the
    // client having just asked for something.
    void sc_familyfight_update_star_info(SerBuffer* buffer);
    // One side of the fighters reply into a new side; null when cut short.
    ZR_FightUnionData* readSide(SerBuffer* buffer, bool own, bool* foundSelf);

    // Two raw pointers, not smart ones: replacing a side has to deal with the old object by hand.
    ZR_FightUnionData* m_UinionLeft;
    ZR_FightUnionData* m_UinionRight;
    std::string m_ReplayAttackName;
    std::string m_ReplayDefineName;
    std::string m_ViewName;
    std::string m_EnemyServerName;
    int m_PreBeginTime;
    int m_PreEndTime;
    int m_RandomEndTime;
    int m_BattleTime;
    int m_ResultTime;
    bool m_IsSign;
    bool m_CheckIsOur;
    // The viewed fighter and the role's own fighter, kept by role id.
    bool m_hasCheck;
    // Has a meaning only while m_hasCheck is true. The separate flag means that no role id, not
    // even 0, has to stand for "nobody".
    unsigned int m_checkRoleId;
    bool m_hasSelf;
    // Read together with m_hasSelf, by the same rule as the viewed fighter's pair.
    unsigned int m_selfRoleId;
    unsigned char m_State;
    unsigned short m_SignNeedNum;
    unsigned short m_Period;
    unsigned int m_ScoreCount;
    unsigned short m_GetStars;
    unsigned short m_AttackTimes;
    unsigned short m_AttackTimesUsed;
    unsigned short m_DefendTimes;
    unsigned short m_DefendTimesUsed;
    unsigned short m_WinScore;
    unsigned short m_EqScore;
    unsigned short m_LoseScore;
    unsigned short m_NowRank;
    unsigned int m_OldRank;
    unsigned int m_Now_Rank;
    unsigned short m_Win_Star;
    unsigned short m_Em_Star;
    unsigned char m_FightResult;
    // Must stay 64 bits wide, since it takes the whole id given to cs_family_fight_replay.
    unsigned long long m_NowReplayID;
    unsigned int m_EnemySeverID;
    // The single shared instance behind getInstance and destroyInstance; pointers kept elsewhere
    // are not updated when it changes.
    static ZR_UnionWarDataManager* s_pInstance;
};

#endif
