#ifndef __ZR_LAYERLEVELREWARD_H__
#define __ZR_LAYERLEVELREWARD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The level reward window.
class ZR_LayerLevelReward : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerLevelReward* create();

    virtual bool init();

protected:
    ZR_LayerLevelReward();
    virtual ~ZR_LayerLevelReward();
};

#endif
