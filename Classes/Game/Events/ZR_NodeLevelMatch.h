#ifndef __ZR_NODELEVELMATCH_H__
#define __ZR_NODELEVELMATCH_H__

#include "Game/Events/ZR_NodeRankMatch.h"

// A row of the level ranking page: the value is the level reached by the experience and the share of that
// level done.
class ZR_NodeLevelMatch : public ZR_NodeRankMatch
{
public:
    // Autoreleased; null when the layer cannot be made.
    static ZR_NodeLevelMatch* create(int index);
    virtual bool init(int index);

    // The value shown for accumulated experience `exp` from the role level table.
    static std::string levelMark(unsigned long long exp);

protected:
    virtual std::string markOf(ZR_RankMatchUnit* unit);
    virtual const char* unnamedMark() { return "等级:???"; }
};

#endif
