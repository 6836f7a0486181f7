#ifndef __ZR_NODEHULAO_H__
#define __ZR_NODEHULAO_H__

#include "ZR_NodeWorldBoss.h"

// The HuLao world-boss screen.
class ZR_NodeHuLao : public ZR_NodeWorldBoss
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeHuLao* create();

    // Construction counter: the newest screen is the one whose number plus 1 equals it.
    static int ms_nLayerID;
    static const ZR_WorldBossKind& kind();

protected:
    ZR_NodeHuLao();
};

#endif
