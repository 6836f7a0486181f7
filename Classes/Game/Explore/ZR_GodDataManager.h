#ifndef __ZR_GODDATAMANAGER_H__
#define __ZR_GODDATAMANAGER_H__

#include "cocoa/CCObject.h"

// The god challenge.
class ZR_GodDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_GodDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

protected:
    ZR_GodDataManager();
    virtual ~ZR_GodDataManager();

private:
    static ZR_GodDataManager* s_pInstance;
};

#endif
