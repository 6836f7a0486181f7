/*
 * Fills a dungeon record from the text cells of one table row. A column's place in the name list
 * is the number setTableColumn switches on, so the two must change together.
 */
#include "ZR_DungeonData.h"

#include <cstdlib>

// The index of a name is its case below, so "boss_postion" at 17 reaches setBossList;
// kTableColumnCount has to match the list.
const char* const ZR_DungeonData::kTableColumns[kTableColumnCount] = {
    "ID", "Number", "Name", "activeneedpass", "costenergy", "maxtimes",
    "general01", "general02", "general03", "general04", "general05", "general06",
    "coin", "exprole", "expgeneral", "dropitem1", "dropitem2", "boss_postion",
    "addMorale", "dungeon_icon", "dungeon_level",
};

void ZR_DungeonData::setTableColumn(int column, const std::string& v)
{
    // Text columns are parsed too and the result ignored. The 16-bit copy wraps, so 65537 would be
    // stored as 1.
    const long number = strtol(v.c_str(), nullptr, 10);
    const unsigned short u16 = (unsigned short)number;
    switch (column)
    {
    case 0: setID(u16); break;
    case 1: setNumber(u16); break;
    case 2: setName(v.c_str()); break;
    case 3: setActiveNeedPass(u16); break;
    case 4: setCostEnergy(u16); break;
    case 5: setMaxTimes(u16); break;
    case 6: setGeneral1(u16); break;
    case 7: setGeneral2(u16); break;
    case 8: setGeneral3(u16); break;
    case 9: setGeneral4(u16); break;
    case 10: setGeneral5(u16); break;
    case 11: setGeneral6(u16); break;
    case 12: setCoin((int)number); break;
    case 13: setExpRole((int)number); break;
    case 14: setExpGeneral((int)number); break;
    case 15: setDropItem1(u16); break;
    case 16: setDropItem2(u16); break;
    case 17: setBossList(v.c_str()); break;
    case 18: break;  // addMorale
    case 19: setDungeon_icon((int)number); break;
    case 20: setDungeonLevel(u16); break;
    default: break;
    }
}
