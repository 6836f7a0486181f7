#ifndef __ZR_NODEHUARONG_H__
#define __ZR_NODEHUARONG_H__

#include "Game/Window/ZR_LayerWindow.h"

// The HuaRong trial's stage screen.
class ZR_NodeHuaRong : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeHuaRong* create();
    virtual bool init();

protected:
    ZR_NodeHuaRong();
};

#endif
