#ifndef __ZR_LAYERLEVELMATCH_H__
#define __ZR_LAYERLEVELMATCH_H__

#include "Game/Events/ZR_LayerRankMatch.h"

// The level ranking page of the events hall; its countdown reads "%d天%02d时%02d分",
// its minutes counted from 1 to 60.
class ZR_LayerLevelMatch : public ZR_LayerRankMatch
{
public:
    // Autoreleased; null on failure. The kind is not used.
    static ZR_LayerLevelMatch* create(int kind);

    // The countdown text for `left` seconds (above 0).
    static std::string countdownFor(long long left);

protected:
    ZR_LayerLevelMatch() : ZR_LayerRankMatch(11963) {}
    virtual ~ZR_LayerLevelMatch() {}

    virtual ZR_RankMatchManager* manager();
    virtual const char* layoutFile() { return "ccbfiles/obj_event_lvmatch.ccbi"; }
    virtual ZR_LayerWindow* createRow(int index);
    virtual cocos2d::CCSize rowSize(ZR_LayerWindow* row);
    virtual std::string countdown(long long left) { return countdownFor(left); }
    virtual void sendRefresh();
};

#endif
