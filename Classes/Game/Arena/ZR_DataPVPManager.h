#ifndef __ZR_DATAPVPMANAGER_H__
#define __ZR_DATAPVPMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// One arena battle report entry.
struct p_pvp_replay_info
{
    std::string attackerName;
    std::string defenderName;
    unsigned short value1 = 0;  // shown in the report text
    unsigned short value2 = 0;
    unsigned long long replayUID = 0;
    unsigned int time = 0;  // seconds of the server clock
};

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
    // Request 10804: challenge the opponent of a role id at a rank (reply 10805).
    void cs_pvp_fight(unsigned int roleId, unsigned short rank);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_DataPVPManager();
    virtual ~ZR_DataPVPManager();

private:
    static ZR_DataPVPManager* s_pInstance;
};

#endif
