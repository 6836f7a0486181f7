#ifndef __ZR_LAYERONLINEREWARD_H__
#define __ZR_LAYERONLINEREWARD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The online reward window.
class ZR_LayerOnlineReward : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerOnlineReward* create();

    virtual bool init();

protected:
    ZR_LayerOnlineReward();
    virtual ~ZR_LayerOnlineReward();
};

#endif
