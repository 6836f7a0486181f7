#ifndef __ZR_WORLDWARDATA_H__
#define __ZR_WORLDWARDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The world war.
class ZR_WorldWarData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_WorldWarData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 14601, answered by 14602.
    void cs_alien_info();
    // Request 14613, answered by 14614.
    void cs_alien_guess_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_WorldWarData();
    virtual ~ZR_WorldWarData();

private:
    static ZR_WorldWarData* s_pInstance;
};

#endif
