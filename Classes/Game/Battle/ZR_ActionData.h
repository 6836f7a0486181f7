#ifndef __ZR_ACTIONDATA_H__
#define __ZR_ACTIONDATA_H__

#include "cocoa/CCObject.h"

// The battle playback's data.
class ZR_ActionData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_ActionData* getInstance();

protected:
    ZR_ActionData();
    virtual ~ZR_ActionData();

private:
    static ZR_ActionData* s_pInstance;
};

#endif
