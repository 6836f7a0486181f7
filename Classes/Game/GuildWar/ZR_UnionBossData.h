#ifndef __ZR_UNIONBOSSDATA_H__
#define __ZR_UNIONBOSSDATA_H__

#include "cocoa/CCObject.h"

// The guild boss.
class ZR_UnionBossData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionBossData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 14301 (the boss's state), answered by 14302.
    void cs_familyBoss_base_info();

protected:
    ZR_UnionBossData();
    virtual ~ZR_UnionBossData();

private:
    static ZR_UnionBossData* s_pInstance;
};

#endif
