#ifndef __ZR_UNIONWARDATAMANAGER_H__
#define __ZR_UNIONWARDATAMANAGER_H__

#include "cocoa/CCObject.h"

// The guild war.
class ZR_UnionWarDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionWarDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

protected:
    ZR_UnionWarDataManager();
    virtual ~ZR_UnionWarDataManager();

private:
    static ZR_UnionWarDataManager* s_pInstance;
};

#endif
