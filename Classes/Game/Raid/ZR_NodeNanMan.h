#ifndef __ZR_NODENANMAN_H__
#define __ZR_NODENANMAN_H__

#include "ZR_NodeWorldBoss.h"

// The NanMan world-boss screen.
class ZR_NodeNanMan : public ZR_NodeWorldBoss
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeNanMan* create();

    // Construction counter: the newest screen is the one whose number plus 1 equals it.
    static int ms_nLayerID;
    static const ZR_WorldBossKind& kind();

protected:
    ZR_NodeNanMan();
};

#endif
