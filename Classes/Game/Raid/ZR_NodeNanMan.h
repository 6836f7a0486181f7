#ifndef __ZR_NODENANMAN_H__
#define __ZR_NODENANMAN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The NanMan world boss screen.
class ZR_NodeNanMan : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeNanMan* create();
    virtual bool init();

protected:
    ZR_NodeNanMan();
};

#endif
