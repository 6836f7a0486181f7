#ifndef __ZR_EVENTDATA_H__
#define __ZR_EVENTDATA_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }
typedef struct _xmlNode xmlNode;

// One damage row of a world boss ranking.
class ZR_EventHarm : public cocos2d::CCObject
{
public:
    ZR_EventHarm() : m_Harm(0) {}

    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name ? name : ""; }
    virtual int getHarm() const { return m_Harm; }
    virtual void setHarm(int harm) { m_Harm = harm; }

private:
    std::string m_name;
    int m_Harm;
};

// The result of the previous boss fight: its final ranking and lucky players.
class ZR_EventLastReport
{
public:
    ZR_EventLastReport();
    virtual ~ZR_EventLastReport();

    // ZR_EventHarm rows.
    cocos2d::CCArray* getHuaInfoList() { return m_pHuaInfoList; }
    // CCString names.
    cocos2d::CCArray* getLuckyRoleList() { return m_pLuckyRoleList; }

    virtual short getBossLevel() const { return m_BossLevel; }
    virtual void setBossLevel(short level) { m_BossLevel = level; }
    // Seconds the previous boss fight lasted.
    virtual int getInterValSec() const { return m_InterValSec; }
    virtual void setInterValSec(int seconds) { m_InterValSec = seconds; }
    virtual int getBossMaxHp() const { return m_BossMaxHp; }
    virtual void setBossMaxHp(int hp) { m_BossMaxHp = hp; }

private:
    ZR_EventLastReport(const ZR_EventLastReport&);
    ZR_EventLastReport& operator=(const ZR_EventLastReport&);

    cocos2d::CCArray* m_pHuaInfoList;
    cocos2d::CCArray* m_pLuckyRoleList;
    short m_BossLevel;
    int m_InterValSec;
    int m_BossMaxHp;
};

// A world boss event (HuLao or NanMan): its open state, the running fight and
// the previous fight's report, saved in the rank file.
class ZR_EventData : public cocos2d::CCObject
{
public:
    ZR_EventData();
    virtual ~ZR_EventData();

    const char* getEventName() const { return m_EventName.c_str(); }
    void setEventName(const char* name) { m_EventName = name ? name : ""; }
    // ZR_EventHarm rows of the running fight (reply 11218).
    cocos2d::CCArray* getHarmList() { return m_pHarmList; }
    ZR_EventLastReport* getEventLastReport() { return m_pLastReport; }

    // The role takes part while offline; setting it also sets BuffNumYuanJun to 100 or 0.
    bool getIsOfflinePlay() const { return m_bIsOfflinePlay; }
    void setIsOfflinePlay(bool offline);

    // 1 HuLao, 2 NanMan.
    virtual unsigned char getEventID() const { return m_EventID; }
    virtual void setEventID(unsigned char id) { m_EventID = id; }
    virtual bool getIsOpen() const { return m_bIsOpen; }
    virtual void setIsOpen(bool open) { m_bIsOpen = open; }
    virtual int getMaxHp() const { return m_MaxHp; }
    virtual void setMaxHp(int hp) { m_MaxHp = hp; }
    virtual unsigned short getbossLevel() const { return m_bossLevel; }
    virtual void setbossLevel(unsigned short level) { m_bossLevel = level; }
    // The drum buff is bought in this fight.
    virtual bool getIsBuffed() const { return m_bIsBuffed; }
    virtual void setIsBuffed(bool buffed) { m_bIsBuffed = buffed; }
    // Drum buff, percent.
    virtual unsigned short getBuffNum() const { return m_BuffNum; }
    virtual void setBuffNum(unsigned short buff) { m_BuffNum = buff; }
    virtual unsigned short getBuffNumYuanJun() const { return m_BuffNumYuanJun; }
    virtual void setBuffNumYuanJun(unsigned short buff) { m_BuffNumYuanJun = buff; }
    virtual int getCurHp() const { return m_CurHp; }
    virtual void setCurHp(int hp) { m_CurHp = hp; }
    virtual int getCurHarm() const { return m_CurHarm; }
    virtual void setCurHarm(int harm) { m_CurHarm = harm; }
    virtual unsigned short getCurRank() const { return m_CurRank; }
    virtual void setCurRank(unsigned short rank) { m_CurRank = rank; }
    // Server seconds from which the role may fight again; 0 = now.
    virtual int getRebornTime() const { return m_RebornTime; }
    virtual void setRebornTime(int t) { m_RebornTime = t; }
    // Id of the saved last report; 0 = none.
    virtual int getCurSaveInfoID() const { return m_CurSaveInfoID; }
    virtual void setCurSaveInfoID(int id) { m_CurSaveInfoID = id; }
    // Opening time of the next or current fight, server seconds.
    virtual int getBeginTime() const { return m_nBeginTime; }
    virtual void setBeginTime(int t) { m_nBeginTime = t; }

    // Reads this event's rank file, if any.
    void loadRank();
    // Fills the last report from a "report" element.
    void loadLastReport(xmlNode* node);
    // Writes this event's rank file.
    void saveRank();
    // Name of the rank file: the writable folder, the server id, the event id.
    std::string rankFileName() const;

private:
    std::string m_EventName;
    cocos2d::CCArray* m_pHarmList;
    ZR_EventLastReport* m_pLastReport;
    unsigned char m_EventID;
    bool m_bIsOpen;
    bool m_bIsOfflinePlay;
    int m_MaxHp;
    unsigned short m_bossLevel;
    bool m_bIsBuffed;
    unsigned short m_BuffNum;
    unsigned short m_BuffNumYuanJun;
    int m_CurHp;
    int m_CurHarm;
    unsigned short m_CurRank;
    int m_RebornTime;
    int m_CurSaveInfoID;
    int m_nBeginTime;
};

#endif
