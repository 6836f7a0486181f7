#ifndef __ZR_LIMITTIMEGODDATA_H__
#define __ZR_LIMITTIMEGODDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The limited-time prayer event.
class ZR_LimitTimeGodData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_LimitTimeGodData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 14401, answered by 14402.
    void cs_pray_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LimitTimeGodData();
    virtual ~ZR_LimitTimeGodData();

private:
    static ZR_LimitTimeGodData* s_pInstance;
};

#endif
