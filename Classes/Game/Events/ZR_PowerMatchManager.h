#ifndef __ZR_POWERMATCHMANAGER_H__
#define __ZR_POWERMATCHMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The fight-power ranking event.
class ZR_PowerMatchManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_PowerMatchManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroy();

    // Request 11964, answered by 11965.
    void cs_activity_fightpowerRank_open();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_PowerMatchManager();
    virtual ~ZR_PowerMatchManager();

private:
    static ZR_PowerMatchManager* s_pInstance;
};

#endif
