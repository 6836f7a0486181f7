#ifndef __ZR_LAYERTITLEREWARD_H__
#define __ZR_LAYERTITLEREWARD_H__

#include "Game/Window/ZR_LayerWindow.h"

// The title reward window.
class ZR_LayerTitleReward : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerTitleReward* create();

    virtual bool init();

protected:
    ZR_LayerTitleReward();
    virtual ~ZR_LayerTitleReward();
};

#endif
