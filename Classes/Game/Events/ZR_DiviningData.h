#ifndef __ZR_DIVININGDATA_H__
#define __ZR_DIVININGDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// Divining.
class ZR_DiviningData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_DiviningData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13901 with the flag as one byte, answered by 13902.
    void cs_augur_info(bool flag);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_DiviningData();
    virtual ~ZR_DiviningData();

private:
    static ZR_DiviningData* s_pInstance;
};

#endif
