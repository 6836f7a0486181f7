#ifndef __ZR_DATAPVPRANK_H__
#define __ZR_DATAPVPRANK_H__

#include <string>

#include "cocoa/CCObject.h"

// One player of the arena list, or the target of a challenge. A new record
// has every number 0, both strings empty and CanFight false.
class ZR_DataPVPRank : public cocos2d::CCObject
{
public:
    CC_SYNTHESIZE(unsigned int, m_RoleID, RoleID);
    CC_SYNTHESIZE(unsigned char, m_IsMale, IsMale);
    CC_SYNTHESIZE(unsigned char, m_RoleLevel, RoleLevel);
    CC_SYNTHESIZE(unsigned char, m_RoleTitle, RoleTitle);
    CC_SYNTHESIZE(unsigned long long, m_RoleFightPower, RoleFightPower);
    CC_SYNTHESIZE(unsigned short, m_RoleRank, RoleRank);
    CC_SYNTHESIZE(bool, m_CanFight, CanFight);

    const char* getRoleName() const { return m_name.c_str(); }
    void setRoleName(const char* name) { m_name = name ? name : ""; }
    const char* getUnionName() const { return m_unionName.c_str(); }
    void setUnionName(const char* name) { m_unionName = name ? name : ""; }

    ZR_DataPVPRank()
        : m_RoleID(0)
        , m_IsMale(0)
        , m_RoleLevel(0)
        , m_RoleTitle(0)
        , m_RoleFightPower(0)
        , m_RoleRank(0)
        , m_CanFight(false)
    {
    }

private:
    std::string m_name;
    std::string m_unionName;
};

// The rank result of a played challenge, handed to the battle scene with the
// fight record (allocated with new and zero-filled; the battle scene deletes
// it). The battle scene retains the target while it keeps the record, so the
// result window may challenge it again after the manager is gone.
struct p_result_ranking
{
    unsigned char isWin = 0;            // the fight's result byte, nonzero for a win
    ZR_DataPVPRank* target = nullptr;   // the manager's current target
    unsigned short newRank = 0;         // after a win, 0 otherwise
    unsigned short oldRank = 0;
};

#endif
