#ifndef __ZR_DATATEAMCOMPARE_H__
#define __ZR_DATATEAMCOMPARE_H__

#include <string>

#include "cocoa/CCObject.h"
#include "ZR_TeamData.h"

class SerBuffer;
namespace cocos2d { class CCArray; }

// Another role's team in summary: id, name, level, fight power and its
// generals (GerData carrying only type id, quality and level, in the order
// the server sent them).
class ZR_DataTeamCompare : public cocos2d::CCObject
{
public:
    ZR_DataTeamCompare();
    virtual ~ZR_DataTeamCompare();
    // A new record, autoreleased.
    static ZR_DataTeamCompare* create();

    CC_SYNTHESIZE(unsigned int, m_RoleID, RoleID);
    CC_SYNTHESIZE(unsigned short, m_RoleLevel, RoleLevel);
    CC_SYNTHESIZE(unsigned long long, m_RoleFightPower, RoleFightPower);

    void setRoleName(const char* name) { m_RoleName = name ? name : ""; }
    const char* getRoleName() const { return m_RoleName.c_str(); }
    // The generals; the array owns them.
    cocos2d::CCArray* getTeamArray() { return m_pTeamArray; }

    // Reads one summary record (role id, name, level, fight power, generals)
    // from the read position, storing each value whose read succeeds; false
    // at the first failed read, with what was read before it kept.
    bool readSummary(SerBuffer* buffer);

private:
    std::string m_RoleName;
    cocos2d::CCArray* m_pTeamArray;
};

// Another role's team in detail, as reply 10443 carries it: six lineup
// records (general with all its numbers, items by slot 1-11), its
// lieutenants' general types and the two lieutenant bonuses. The records
// retain what they hold; whoever takes them over releases them
// (releaseMembers) or clears the pointers it adopted.
struct ZR_TeamCompareDetail
{
    ZR_TeamCompareDetail();
    ~ZR_TeamCompareDetail();

    unsigned int roleId;
    std::string name;
    TeamDataStruct members[6];
    // Lieu_ViewData, retained; null until decoded.
    cocos2d::CCArray* lieutenants;
    // Filled records before the first one whose general has the asked type.
    int selectedIndex;
    // Hundredths of a percent.
    unsigned short atkBonus;
    unsigned short hpBonus;

    // Releases the generals, items and lieutenants held and clears them.
    void releaseMembers();

    // Decodes a 10443 reply from the start of its buffer (length, zero byte,
    // id). selectType is the general type of the row that asked. False, with
    // nothing kept, when the id is not 10443 or the reply is cut short.
    static bool decode(SerBuffer* buffer, unsigned short selectType, ZR_TeamCompareDetail& out);

private:
    ZR_TeamCompareDetail(const ZR_TeamCompareDetail&);
    ZR_TeamCompareDetail& operator=(const ZR_TeamCompareDetail&);
};

#endif
