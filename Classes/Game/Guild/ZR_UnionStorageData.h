#ifndef __ZR_UNIONSTORAGEDATA_H__
#define __ZR_UNIONSTORAGEDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The guild storage.
class ZR_UnionStorageData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionStorageData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 13257, answered by 13258.
    void cs_family_storage_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_UnionStorageData();
    virtual ~ZR_UnionStorageData();

private:
    static ZR_UnionStorageData* s_pInstance;
};

#endif
