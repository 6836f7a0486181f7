#ifndef __ZR_DATAPVPRANK_H__
#define __ZR_DATAPVPRANK_H__

#include <string>

#include "cocoa/CCObject.h"

// One arena opponent.
class ZR_DataPVPRank : public cocos2d::CCObject
{
public:
    CC_SYNTHESIZE(unsigned int, m_RoleID, RoleID);
    CC_SYNTHESIZE(unsigned short, m_RoleRank, RoleRank);
    CC_SYNTHESIZE(unsigned short, m_RoleLevel, RoleLevel);
    const char* getRoleName() const { return m_name.c_str(); }
    void setRoleName(const char* name) { m_name = name ? name : ""; }

    ZR_DataPVPRank() : m_RoleID(0), m_RoleRank(0), m_RoleLevel(0) {}

private:
    std::string m_name;
};

// The rank result an arena challenge builds beside its fight record
// (allocated with new; the battle scene deletes it).
struct p_result_ranking
{
    unsigned char isWin = 0;            // the fight's result byte
    ZR_DataPVPRank* target = nullptr;   // the opponent challenged, not owned
    unsigned short newRank = 0;         // after a win, 0 otherwise
    unsigned short oldRank = 0;
};

#endif
