#ifndef __ZR_GUILDDATAMANAGER_H__
#define __ZR_GUILDDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The role's guild: its record, log, requests and energy gifts.
class ZR_GuildDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_GuildDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13217, answered by 13218.
    void cs_family_get_info();
    // Request 13230, answered by 13231.
    void cs_family_get_log_list();
    // Request 13227, answered by 13228.
    void cs_family_request_list();
    // Request 13250, answered by 13251.
    void cs_family_get_member_power();
    // Request 13248, answered by 13249.
    void cs_family_get_role_send_energy_list();
    // Request 13232, answered by 13233.
    void cs_family_get_contribute_info();
    // Request 13252, answered by 13253.
    void cs_family_get_send_role_energy_list();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_GuildDataManager();
    virtual ~ZR_GuildDataManager();

private:
    static ZR_GuildDataManager* s_pInstance;
};

#endif
