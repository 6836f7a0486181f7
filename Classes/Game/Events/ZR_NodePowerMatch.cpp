/*
 * Builds a fight-power ranking row: create passes the index to init, the shared initRow loads the
 * layout, and markOf supplies the value text of a named entry.
 */
#include "ZR_NodePowerMatch.h"

#include "Game/Events/ZR_PowerMatchManager.h"
#include "ZR_Format.h"

ZR_NodePowerMatch* ZR_NodePowerMatch::create(int index)
{
    ZR_NodePowerMatch* row = new ZR_NodePowerMatch();
    if (row->init(index))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodePowerMatch::init(int index)
{
    return initRow(index, ZR_PowerMatchManager::getInstance(), "ccbfiles/obj_zdlmatch_unit");
}

std::string ZR_NodePowerMatch::markOf(ZR_RankMatchUnit* unit)
{
    return ZR_Format::fill("战斗力:%llu", {unit->getValue()});
}
