#ifndef __ZR_LAYERFRIEND_H__
#define __ZR_LAYERFRIEND_H__

#include "Game/Window/ZR_LayerWindow.h"

// The friends window.
class ZR_LayerFriend : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerFriend* create();

    virtual bool init();

protected:
    ZR_LayerFriend();
    virtual ~ZR_LayerFriend();
};

#endif
