/*
 * Builds a level ranking row and turns accumulated experience into a level text; initRow calls
 * back markOf for a named entry, which hands its value to levelMark.
 */
#include "ZR_NodeLevelMatch.h"

#include "Game/Events/ZR_LevelMatchManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "ZR_Format.h"

#include <climits>

ZR_NodeLevelMatch* ZR_NodeLevelMatch::create(int index)
{
    ZR_NodeLevelMatch* row = new ZR_NodeLevelMatch();
    if (row->init(index))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeLevelMatch::init(int index)
{
    return initRow(index, ZR_LevelMatchManager::getInstance(), "ccbfiles/obj_lvmatch_unit");
}

std::string ZR_NodeLevelMatch::levelMark(unsigned long long exp)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // The level lookup gets a signed value, so anything above LLONG_MAX is clamped instead of
    // turning negative.
    const long long signedExp = exp > (unsigned long long)LLONG_MAX ? LLONG_MAX : (long long)exp;
    const int level = role->getLevelByExp(signedExp);
    const unsigned long long e1 = role->getExpByLevel(level);
    const unsigned long long e0 = role->getExpByLevel(level - 1);
    // Guards the unsigned subtractions and the division below against wrapping and a zero divisor.
    if (e1 <= e0 || exp < e0)
        return ZR_Format::fill("等级：%d (0%%)", {level});
    // With e0 = 1000, e1 = 3000 and exp = 1500 this gives 500 * 100 / 2000 = 25; 128 bits keep the
    // product from overflowing.
    const unsigned __int128 share = (unsigned __int128)(exp - e0) * 100 / (e1 - e0);
    return ZR_Format::fill("等级：%d (%llu%%)", {level, (unsigned long long)share});
}

std::string ZR_NodeLevelMatch::markOf(ZR_RankMatchUnit* unit)
{
    return levelMark(unit->getValue());
}
