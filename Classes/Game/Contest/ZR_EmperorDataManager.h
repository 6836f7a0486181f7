#ifndef __ZR_EMPERORDATAMANAGER_H__
#define __ZR_EMPERORDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The emperor contest.
class ZR_EmperorDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_EmperorDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 12801, answered by 12802.
    void cs_emperor_get_open_time();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_EmperorDataManager();
    virtual ~ZR_EmperorDataManager();

private:
    static ZR_EmperorDataManager* s_pInstance;
};

#endif
