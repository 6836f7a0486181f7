#ifndef __ZR_STARGERMANAGER_H__
#define __ZR_STARGERMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The star slots of the generals.
class ZR_StarGerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_StarGerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13804, answered by 13805.
    void cs_gerstar_openneed();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_StarGerManager();
    virtual ~ZR_StarGerManager();

private:
    static ZR_StarGerManager* s_pInstance;
};

#endif
