#ifndef __ZR_KINGDATAMANAGER_H__
#define __ZR_KINGDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class ZR_KingFightUnit;

// The king contest.
class ZR_KingDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_KingDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 12101, answered by 12102 or, before the contest's first round, 12103.
    void cs_king_enter();
    // Request 12106; no reply is awaited.
    void cs_king_quit();

    // Request 12140, answered by 12141: the replay of one fight.
    void cs_king_replay(unsigned long long id);
    // The fight whose replay was last asked for (held), so that it can be asked for again.
    ZR_KingFightUnit* getNowReplayData() const { return m_pNowReplayData; }
    void setNowReplayData(ZR_KingFightUnit* data);

    // The contest's first sign-up time, server seconds (0 when none is set).
    virtual unsigned int getFirstSignTime() const { return m_FirstSignTime; }
    virtual void setFirstSignTime(unsigned int t) { m_FirstSignTime = t; }
    // The role has signed up.
    virtual bool getIsJoin() const { return m_bIsJoin; }
    virtual void setIsJoin(bool join) { m_bIsJoin = join; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_KingDataManager();
    virtual ~ZR_KingDataManager();

private:
    unsigned int m_FirstSignTime;
    bool m_bIsJoin;
    ZR_KingFightUnit* m_pNowReplayData;
    static ZR_KingDataManager* s_pInstance;
};

#endif
