#ifndef __ZR_PVPTABLE_H__
#define __ZR_PVPTABLE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The arena page of the PvP hub.
class ZR_PvpTable : public ZR_LayerWindow
{
public:
    static ZR_PvpTable* create(bool fromReport);
    virtual bool init(bool fromReport);
};

#endif
