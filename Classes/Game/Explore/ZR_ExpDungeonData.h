#ifndef __ZR_EXPDUNGEONDATA_H__
#define __ZR_EXPDUNGEONDATA_H__

#include "Game/Campaign/ZR_DungeonData.h"

// One dungeon of an exploration encounter.
class ZR_ExpDungeonData : public ZR_DungeonData
{
public:
    ZR_ExpDungeonData() : m_State(100) {}

    // 100 until the server reports on it; 0 once scored; the server's value
    // for the dungeon after the last scored one.
    CC_SYNTHESIZE(signed char, m_State, State);
};

#endif
