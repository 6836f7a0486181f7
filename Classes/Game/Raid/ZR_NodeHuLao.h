#ifndef __ZR_NODEHULAO_H__
#define __ZR_NODEHULAO_H__

#include "Game/Window/ZR_LayerWindow.h"

// The HuLao world boss screen.
class ZR_NodeHuLao : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeHuLao* create();
    virtual bool init();

protected:
    ZR_NodeHuLao();
};

#endif
