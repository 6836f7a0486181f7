#ifndef __ZR_KINGDATAMANAGER_H__
#define __ZR_KINGDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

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

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_KingDataManager();
    virtual ~ZR_KingDataManager();

private:
    static ZR_KingDataManager* s_pInstance;
};

#endif
