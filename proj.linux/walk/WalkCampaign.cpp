// The walk through the campaign: its three tiers, a chapter, its dungeon list, a challenge through the battle to its result, a sweep.
#include "WalkSteps.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace walk {

void walkCampaign(Road&)
{
}

}  // namespace walk
