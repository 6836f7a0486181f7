#ifndef __ZR_OLDUSERRETURNDATA_H__
#define __ZR_OLDUSERRETURNDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The returning-player event.
class ZR_OldUserReturnData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_OldUserReturnData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 14001, answered by 14002.
    void cs_iback_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_OldUserReturnData();
    virtual ~ZR_OldUserReturnData();

private:
    static ZR_OldUserReturnData* s_pInstance;
};

#endif
