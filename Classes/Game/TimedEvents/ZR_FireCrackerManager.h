#ifndef __ZR_FIRECRACKERMANAGER_H__
#define __ZR_FIRECRACKERMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The firecracker event.
class ZR_FireCrackerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_FireCrackerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Opening request when the role's data is loaded: cs_firecracker_open.
    void cs_onLoading_scene();
    // Request 13101, answered by 13102.
    void cs_firecracker_open();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_FireCrackerManager();
    virtual ~ZR_FireCrackerManager();

private:
    static ZR_FireCrackerManager* s_pInstance;
};

#endif
