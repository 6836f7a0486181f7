#ifndef __ZR_TASKMANAGER_H__
#define __ZR_TASKMANAGER_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d {
class CCArray;
class CCNode;
}
class SerBuffer;

// The kinds of counted events (a mission template's MissionType).
enum TaskType
{
    kTaskKindCampaign = 1,
    kTaskKindAdventure = 2,
    kTaskKindArena = 3,
    kTaskKindPlunder = 4,
    kTaskKindChallengeGod = 5,
    kTaskKindLieuRefresh = 6,
    kTaskKindBuyCoin = 7,
    kTaskKindChangban = 8,
    kTaskKindHulao = 9,
    kTaskKindNanMan = 10,
    kTaskKindFeedGeneral = 11,
    kTaskKindEquipEnhance = 12,
};

// One mission of "xml/mission.xml".
class ZR_TaskTemplete : public cocos2d::CCObject
{
public:
    ZR_TaskTemplete();
    virtual ~ZR_TaskTemplete();

    virtual unsigned char getMissionType() { return m_MissionType; }
    virtual void setMissionType(unsigned char type) { m_MissionType = type; }
    virtual unsigned short getMissionId() { return m_MissionId; }
    virtual void setMissionId(unsigned short id) { m_MissionId = id; }
    virtual unsigned short getMissionTimes() { return m_MissionTimes; }
    virtual void setMissionTimes(unsigned short times) { m_MissionTimes = times; }

    const char* getName() const { return m_name.c_str(); }
    const char* getIcon() const { return m_icon.c_str(); }
    const char* getDec() const { return m_dec.c_str(); }
    void setName(const char* name) { m_name = name ? name : ""; }
    void setIcon(const char* icon) { m_icon = icon ? icon : ""; }
    void setDec(const char* dec) { m_dec = dec ? dec : ""; }
    // Its RewardTempleteValue entries, in file order.
    cocos2d::CCArray* getReward() { return m_pReward; }

private:
    std::string m_icon;
    std::string m_name;
    std::string m_dec;
    cocos2d::CCArray* m_pReward;
    unsigned char m_MissionType;
    unsigned short m_MissionId;
    unsigned short m_MissionTimes;
};

// One mission's progress as the server reports it.
class ZR_TaskData : public cocos2d::CCObject
{
public:
    ZR_TaskData() : m_MissionId(0), m_MissionCompleteTimes(0) {}

    virtual unsigned short getMissionId() { return m_MissionId; }
    virtual void setMissionId(unsigned short id) { m_MissionId = id; }
    // Events counted so far; -1 once the reward was taken.
    virtual short getMissionCompleteTimes() { return m_MissionCompleteTimes; }
    virtual void setMissionCompleteTimes(short times) { m_MissionCompleteTimes = times; }

private:
    unsigned short m_MissionId;
    short m_MissionCompleteTimes;
};

// The role's daily missions: the templates and the server's progress list.
class ZR_TaskManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use (reads the table, registers 13602 and 13604).
    static ZR_TaskManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13601, answered by 13602.
    bool cs_task_info();
    // Claim request 13603, answered by 13604.
    bool cs_task_reward(unsigned short missionId);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The progress list (ZR_TaskData) in the order of the last list reply.
    cocos2d::CCArray* getTaskArray() { return m_pTaskArray; }
    // The template of a mission id, or null.
    ZR_TaskTemplete* getTempleteByMessionsID(unsigned short id);
    // Counts one event for every unclaimed mission of `type`.
    void addTime(int type);
    // Missions done whose reward is not taken.
    virtual int getTaskNum();

    // Done: the count has reached the target (a taken reward, -1, never has).
    static bool isDone(short count, unsigned short target) { return count >= 0 && count >= (int)target; }

protected:
    ZR_TaskManager();
    virtual ~ZR_TaskManager();

    void initTemplete();
    bool sc_task_info(SerBuffer* buffer);
    bool sc_task_reward(SerBuffer* buffer);

private:
    std::map<unsigned short, ZR_TaskTemplete*> m_templetes;
    cocos2d::CCArray* m_pTaskArray;
    static ZR_TaskManager* s_pInstance;
};

#endif
