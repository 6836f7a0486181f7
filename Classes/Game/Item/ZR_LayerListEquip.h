#ifndef __ZR_LAYERLISTEQUIP_H__
#define __ZR_LAYERLISTEQUIP_H__

#include "Game/Window/ZR_LayerWindow.h"

// The equipment bag window; sub-type 0 the equipment tab, 3 the fragment tab.
class ZR_LayerListEquip : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListEquip* create(int subType);

    virtual bool init(int subType);

    int getSubType() const { return m_subType; }

protected:
    ZR_LayerListEquip();
    virtual ~ZR_LayerListEquip();

    int m_subType;
};

#endif
