#ifndef __ZR_DATAPVPMANAGER_H__
#define __ZR_DATAPVPMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

class SerBuffer;
class ZR_DataPVPRank;
namespace cocos2d { class CCArray; class CCNode; }

// One arena battle report entry.
struct p_pvp_replay_info
{
    std::string attackerName;
    std::string defenderName;
    unsigned short value1 = 0;  // shown in the report text
    unsigned short value2 = 0;
    unsigned long long replayUID = 0;
    unsigned int time = 0;  // seconds of the server clock

    // Reads one entry of the top-eight list in wire order; false when it is cut
    // short. An absent name reads as empty.
    bool read(SerBuffer* reply);
};

// The arena: the player's own rank, the list of players of the last 10802,
// the current challenge target, and the challenge with its fight.
class ZR_DataPVPManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use (registers for 10802 and 10805).
    static ZR_DataPVPManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The player's own arena rank.
    virtual unsigned short getRoleRank() const { return m_RoleRank; }
    virtual void setRoleRank(unsigned short rank) { m_RoleRank = rank; }

    // Request 10801, answered by 10802.
    bool cs_pvp_get_list();
    // Request 10804 behind a 15-second wait box: challenge the player of a
    // role id at a rank (65535 for a revenge); answered by 10805.
    bool cs_pvp_fight(unsigned int roleId, unsigned short rank);

    // Copies fight power, sex, role id, level, name, rank and title of
    // `rank` into the current target (not its guild name nor CanFight).
    void setTarget(ZR_DataPVPRank* rank);
    // The current target: made with the manager, never replaced.
    ZR_DataPVPRank* getTarget() const { return m_pTarget; }

    // Whether a player of rank `ownRank` may challenge the one of `targetRank`.
    static bool canFight(unsigned short ownRank, unsigned short targetRank);

    // The players of the last 10802 in reply order, possibly followed by the
    // player's own row (ZR_DataPVPRank, retained by the array).
    cocos2d::CCArray* getPVPRankArray() const { return m_pRankArray; }

    // The prompt offering arena tries for gold, or the recharge when today's
    // purchases are used up (shown on 10805 result 3 and by the opponent row).
    static void showBuyTimesPrompt();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // The replies, read after their message id.
    void sc_pvp_get_list(SerBuffer* buffer);
    void sc_pvp_fight(SerBuffer* buffer);

protected:
    ZR_DataPVPManager();
    virtual ~ZR_DataPVPManager();

private:
    static ZR_DataPVPManager* s_pInstance;

    unsigned short m_RoleRank;
    cocos2d::CCArray* m_pRankArray;
    ZR_DataPVPRank* m_pTarget;

    ZR_DataPVPManager(const ZR_DataPVPManager&) = delete;
    ZR_DataPVPManager& operator=(const ZR_DataPVPManager&) = delete;
};

#endif
