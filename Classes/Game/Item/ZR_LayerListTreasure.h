#ifndef __ZR_LAYERLISTTREASURE_H__
#define __ZR_LAYERLISTTREASURE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The treasure bag window.
class ZR_LayerListTreasure : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListTreasure* create(int subType);

    virtual bool init(int subType);

    int getSubType() const { return m_subType; }

protected:
    ZR_LayerListTreasure();
    virtual ~ZR_LayerListTreasure();

    int m_subType;
};

#endif
