#ifndef __ZR_ACTIVITYLAYERLIST_H__
#define __ZR_ACTIVITYLAYERLIST_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

class ZR_NodeActivityDescribe;

// The gift-money list: the event's description with the countdown to its end,
// then one row per rebate activity (tagged with its id), the first on top. Its
// one-second tick leaves the event once the time is up.
class ZR_ActivityLayerList : public cocos2d::CCLayer
{
public:
    // Autoreleased; null while the event has no rebate activity.
    static ZR_ActivityLayerList* create();

    virtual bool init();
    // Redraws the rows of the activities still in the manager's list.
    void reset();
    void onTick(float dt = 0);

    ZR_NodeActivityDescribe* getDescribe() { return m_pDescribe; }
    // "DD天HH时MM分SS秒" of `left` seconds.
    static std::string countdownText(long long left);

protected:
    ZR_ActivityLayerList();
    virtual ~ZR_ActivityLayerList();

    ZR_NodeActivityDescribe* m_pDescribe;
};

#endif
