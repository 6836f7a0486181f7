#ifndef __ZR_EXPLORERMANAGER_H__
#define __ZR_EXPLORERMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// Exploration: the encounter list, the encounter shop and the automatic exploration.
class ZR_ExplorerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_ExplorerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 10512, answered by 10513.
    void cs_explore_list();
    // Request 10710, answered by 10711.
    void cs_shop_encounter();
    // Request 10518, answered by 10519.
    void cs_explore_auto_explore_check();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_ExplorerManager();
    virtual ~ZR_ExplorerManager();

private:
    static ZR_ExplorerManager* s_pInstance;
};

#endif
