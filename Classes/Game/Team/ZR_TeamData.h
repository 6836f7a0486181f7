#ifndef __ZR_TEAMDATA_H__
#define __ZR_TEAMDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The role's lineup and its lieutenants.
class ZR_TeamData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_TeamData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 10411, answered by 10412.
    void cs_ger_pos_list();
    // Request 10450, answered by 10451.
    void cs_ger_lieu_pos_list();
    // Request 10459, answered by 10460.
    void cs_ger_lieu_info_list();
    // Request 10469, answered by 10470.
    void cs_ger_lieu_tie_info();
    // Request 10472, answered by 10473.
    void cs_ger_lieu_refresh_freetimes();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_TeamData();
    virtual ~ZR_TeamData();

private:
    static ZR_TeamData* s_pInstance;
};

#endif
