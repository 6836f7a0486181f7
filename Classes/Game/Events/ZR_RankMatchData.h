#ifndef __ZR_RANKMATCHDATA_H__
#define __ZR_RANKMATCHDATA_H__

#include <string>

#include "Game/Item/RewardTempleteValue.h"
#include "cocoa/CCArray.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// One entry of a ranking event's list: a role's ranking value (fight power or
// accumulated experience), the server's rank, the name and the first two
// entries of its reward bundle (number 0: an empty slot).
class ZR_RankMatchUnit : public cocos2d::CCObject
{
public:
    ZR_RankMatchUnit();

    // Reads one entry at the buffer's read position; false when the buffer ends inside it.
    bool read(SerBuffer* buffer);

    unsigned long long getValue() const { return m_value; }
    void setValue(unsigned long long value) { m_value = value; }
    virtual unsigned char getRankNum() { return m_rankNum; }
    virtual void setRankNum(unsigned char rank) { m_rankNum = rank; }
    const char* getRoleName() const { return m_roleName.c_str(); }
    void setRoleName(const char* name) { m_roleName = name ? name : ""; }
    // Entry 0 or 1; null for any other index.
    RewardTempleteValue* getRewardByIndex(unsigned char index);

private:
    unsigned long long m_value;
    unsigned char m_rankNum;
    std::string m_roleName;
    RewardTempleteValue m_rewards[2];
};

// A ranking event: its stop and end times (server seconds) and the ranked list in
// the server's order. The open reply sets the times and the list, the refresh
// reply only the list.
class ZR_RankMatchManager : public cocos2d::CCObject
{
public:
    cocos2d::CCArray* getArray() { return m_pArray; }
    virtual unsigned int getStopTime() { return m_StopTime; }
    virtual void setStopTime(unsigned int time) { m_StopTime = time; }
    virtual unsigned int getEndTime() { return m_EndTime; }
    virtual void setEndTime(unsigned int time) { m_EndTime = time; }

    // Entry `index` of the list, or null.
    ZR_RankMatchUnit* unitAt(int index);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_RankMatchManager(unsigned short openRequest, unsigned short openReply, unsigned short refreshRequest,
                        unsigned short refreshReply);
    virtual ~ZR_RankMatchManager();

    // A new, autoreleased entry of this event's kind.
    virtual ZR_RankMatchUnit* newUnit() = 0;

    void sendOpen();
    void sendRefresh();

private:
    // The list becomes the `count` entries read, or those read whole before the
    // first that is cut short.
    void readList(SerBuffer* buffer, unsigned short count, unsigned short id);

    cocos2d::CCArray* m_pArray;
    unsigned int m_StopTime;
    unsigned int m_EndTime;
    const unsigned short m_openRequest, m_openReply, m_refreshRequest, m_refreshReply;
};

#endif
