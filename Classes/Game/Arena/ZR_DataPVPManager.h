#ifndef __ZR_DATAPVPMANAGER_H__
#define __ZR_DATAPVPMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The arena: the rank list.
class ZR_DataPVPManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_DataPVPManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 10801, answered by 10802.
    void cs_pvp_get_list();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_DataPVPManager();
    virtual ~ZR_DataPVPManager();

private:
    static ZR_DataPVPManager* s_pInstance;
};

#endif
