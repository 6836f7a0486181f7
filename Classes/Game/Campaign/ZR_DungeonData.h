#ifndef __ZR_DUNGEONDATA_H__
#define __ZR_DUNGEONDATA_H__

#include <string>

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

// One dungeon of a chapter, read from the chapter's dungeon table; also the
// base of the exploration and raid dungeon records.
class ZR_DungeonData : public cocos2d::CCObject
{
public:
    ZR_DungeonData()
        : m_ID(0), m_Number(0), m_BestScore(0), m_ActiveNeedPass(0), m_CostEnergy(0), m_LeftTime(0),
          m_MaxTimes(0), m_General1(0), m_General2(0), m_General3(0), m_General4(0), m_General5(0),
          m_General6(0), m_Coin(0), m_ExpRole(0), m_ExpGeneral(0), m_DropItem1(0), m_DropItem2(0),
          m_AddMorale(0), m_IsCanTouch(false), m_Dungeon_icon(0), m_DungeonLevel(0)
    {
    }

    CC_SYNTHESIZE(unsigned short, m_ID, ID);
    CC_SYNTHESIZE(unsigned short, m_Number, Number);
    // Best stars won, 0 to 3.
    CC_SYNTHESIZE(unsigned char, m_BestScore, BestScore);
    CC_SYNTHESIZE(unsigned short, m_ActiveNeedPass, ActiveNeedPass);
    CC_SYNTHESIZE(unsigned short, m_CostEnergy, CostEnergy);
    // Challenges left today.
    CC_SYNTHESIZE(unsigned short, m_LeftTime, LeftTime);
    CC_SYNTHESIZE(unsigned short, m_MaxTimes, MaxTimes);
    CC_SYNTHESIZE(unsigned short, m_General1, General1);
    CC_SYNTHESIZE(unsigned short, m_General2, General2);
    CC_SYNTHESIZE(unsigned short, m_General3, General3);
    CC_SYNTHESIZE(unsigned short, m_General4, General4);
    CC_SYNTHESIZE(unsigned short, m_General5, General5);
    CC_SYNTHESIZE(unsigned short, m_General6, General6);
    CC_SYNTHESIZE(int, m_Coin, Coin);
    CC_SYNTHESIZE(int, m_ExpRole, ExpRole);
    CC_SYNTHESIZE(int, m_ExpGeneral, ExpGeneral);
    CC_SYNTHESIZE(unsigned short, m_DropItem1, DropItem1);
    CC_SYNTHESIZE(unsigned short, m_DropItem2, DropItem2);
    CC_SYNTHESIZE(int, m_AddMorale, AddMorale);
    CC_SYNTHESIZE(bool, m_IsCanTouch, IsCanTouch);
    // General type id of the boss icon.
    CC_SYNTHESIZE(int, m_Dungeon_icon, Dungeon_icon);
    CC_SYNTHESIZE(unsigned short, m_DungeonLevel, DungeonLevel);

    // The columns of a dungeon table row ("ID" ... "dungeon_level"), in the
    // order ZR_XmlRow::readColumns matches them.
    static const char* const kTableColumns[];
    enum { kTableColumnCount = 21 };
    // Sets the field of table column `column` from its text (decimal, 0 when
    // not a number); "addMorale" is passed over, the raid tables keep their own.
    void setTableColumn(int column, const std::string& value);

    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name ? name : ""; }
    const char* getBossList() const { return m_bossList.c_str(); }
    void setBossList(const char* text) { m_bossList = text ? text : ""; }

private:
    std::string m_name;
    std::string m_bossList;
};

#endif
