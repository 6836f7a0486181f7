#ifndef __ZR_UNIONSCIENCEDATA_H__
#define __ZR_UNIONSCIENCEDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The guild's sciences.
class ZR_UnionScienceData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionScienceData* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 14201, answered by 14202.
    void cs_familytek_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_UnionScienceData();
    virtual ~ZR_UnionScienceData();

private:
    static ZR_UnionScienceData* s_pInstance;
};

#endif
