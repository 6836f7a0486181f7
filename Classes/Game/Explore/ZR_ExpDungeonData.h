#ifndef __ZR_EXPDUNGEONDATA_H__
#define __ZR_EXPDUNGEONDATA_H__

#include "Game/Campaign/ZR_DungeonData.h"

// One dungeon of an exploration encounter.
class ZR_ExpDungeonData : public ZR_DungeonData
{
public:
    ZR_ExpDungeonData() : m_State(0) {}

    // The dungeon's state as the server sent it after a challenge.
    CC_SYNTHESIZE(signed char, m_State, State);
};

#endif
