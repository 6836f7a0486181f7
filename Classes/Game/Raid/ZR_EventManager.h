#ifndef __ZR_EVENTMANAGER_H__
#define __ZR_EVENTMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;

// Entries of the event list.
enum
{
    kRaidEventHulao = 0,
    kRaidEventHuaRong = 1,
    kRaidEventNanMan = 2
};

// Ids of the world bosses in the raid on-line push.
enum
{
    kRaidOnLineHulao = 1,
    kRaidOnLineNanM = 2
};

// The raid events: the world bosses and their opening times.
class ZR_EventManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_EventManager* getInstence();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 11360, answered by 11361.
    void cs_hron_open_time();
    // Request 11250, answered by 11251.
    void cs_hula_open_time();
    // Request 12450, answered by 12451.
    void cs_nanm_open_time();
    // Request 13403 (the Changban trial's state), answered by 13404.
    void cs_cbpo_info();

    // Writes the rank file of every raid event held; nothing when none is held.
    void saveEvent();

    // Whether the HuLao and the NanMan world bosses are running now (push 12501).
    virtual bool getIsHulaoOnLine() { return m_bIsHulaoOnLine; }
    virtual void setIsHulaoOnLine(bool onLine) { m_bIsHulaoOnLine = onLine; }
    virtual bool getIsNanMOnLine() { return m_bIsNanMOnLine; }
    virtual void setIsNanMOnLine(bool onLine) { m_bIsNanMOnLine = onLine; }

    // The raid on-line push 12501, read after its id: the boss byte, then the running byte.
    void sc_raid_online(SerBuffer* buffer);

    // HuLao (ZR_EventData), HuaRong (ZR_EventData2) and NanMan (ZR_EventData), in this order.
    cocos2d::CCArray* getEvenlist() { return m_pEventList; }
    // Changban tries left.
    virtual unsigned char getCBTimes() const { return m_CBTimes; }
    virtual void setCBTimes(unsigned char times) { m_CBTimes = times; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_EventManager();
    virtual ~ZR_EventManager();

private:
    // The world boss open-time replies 11251 and 12451 and the open-state replies 11202 and 12402.
    void sc_boss_open_time(SerBuffer* buffer, unsigned int index);
    void sc_boss_open(SerBuffer* buffer, unsigned int index);
    // The HuaRong replies: open time 11361, open 11302, closed 11303, running 11305.
    void sc_hron_open_time(SerBuffer* buffer);
    void sc_hron_info_wait(SerBuffer* buffer);
    void sc_hron_info_stop(SerBuffer* buffer);
    void sc_hron_info_on(SerBuffer* buffer);

    bool m_bIsHulaoOnLine;
    bool m_bIsNanMOnLine;
    unsigned char m_CBTimes;
    cocos2d::CCArray* m_pEventList;

    static ZR_EventManager* s_pInstance;
};

#endif
