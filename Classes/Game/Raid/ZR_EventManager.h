#ifndef __ZR_EVENTMANAGER_H__
#define __ZR_EVENTMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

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

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_EventManager();
    virtual ~ZR_EventManager();

private:
    bool m_bIsHulaoOnLine;
    bool m_bIsNanMOnLine;

    static ZR_EventManager* s_pInstance;
};

#endif
