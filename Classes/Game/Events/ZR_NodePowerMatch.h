#ifndef __ZR_NODEPOWERMATCH_H__
#define __ZR_NODEPOWERMATCH_H__

#include "Game/Events/ZR_NodeRankMatch.h"

// A row of the fight-power ranking page: the value is the fight power.
class ZR_NodePowerMatch : public ZR_NodeRankMatch
{
public:
    // Autoreleased; null when the layer cannot be made.
    static ZR_NodePowerMatch* create(int index);
    virtual bool init(int index);

protected:
    virtual std::string markOf(ZR_RankMatchUnit* unit);
    virtual const char* unnamedMark() { return "战斗力:???"; }
};

#endif
