#ifndef __ZR_EMPERORDATAMANAGER_H__
#define __ZR_EMPERORDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class ZR_EmperorLiveData;

// The emperor contest.
class ZR_EmperorDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_EmperorDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 12801, answered by 12802.
    void cs_emperor_get_open_time();
    // Request 12803, answered by 12804 (1 enter, 2 not open yet, 3 error).
    void cs_emperor_enter();

    // Request 12817, answered by 12818: the replay of one fight.
    void cs_emperor_get_replay(unsigned long long uid);
    // The fight whose replay was last asked for (held), so that it can be asked for again.
    ZR_EmperorLiveData* getNowData() const { return m_pNowData; }
    void setNowData(ZR_EmperorLiveData* data);

    // The tournament's first start time, server seconds (0 until the server has sent it).
    virtual unsigned long long getFirstStartTime() const { return m_FirstStartTime; }
    virtual void setFirstStartTime(unsigned long long t) { m_FirstStartTime = t; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_EmperorDataManager();
    virtual ~ZR_EmperorDataManager();

private:
    unsigned long long m_FirstStartTime;
    ZR_EmperorLiveData* m_pNowData;
    static ZR_EmperorDataManager* s_pInstance;
};

#endif
