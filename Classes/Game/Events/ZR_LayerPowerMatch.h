#ifndef __ZR_LAYERPOWERMATCH_H__
#define __ZR_LAYERPOWERMATCH_H__

#include "Game/Events/ZR_LayerRankMatch.h"

// The fight-power ranking page of the events hall; its countdown reads "%d天%02d:%02d:%02d".
class ZR_LayerPowerMatch : public ZR_LayerRankMatch
{
public:
    // Autoreleased; null on failure. The kind is not used.
    static ZR_LayerPowerMatch* create(int kind);

    // The countdown text for `left` seconds (above 0).
    static std::string countdownFor(long long left);

protected:
    ZR_LayerPowerMatch() : ZR_LayerRankMatch(11968) {}
    virtual ~ZR_LayerPowerMatch() {}

    virtual ZR_RankMatchManager* manager();
    virtual const char* layoutFile() { return "ccbfiles/obj_event_zdlmatch.ccbi"; }
    virtual ZR_LayerWindow* createRow(int index);
    virtual cocos2d::CCSize rowSize(ZR_LayerWindow* row);
    virtual std::string countdown(long long left) { return countdownFor(left); }
    virtual void sendRefresh();
};

#endif
