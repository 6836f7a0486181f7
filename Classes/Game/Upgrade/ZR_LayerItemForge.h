#ifndef __ZR_LAYERITEMFORGE_H__
#define __ZR_LAYERITEMFORGE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The equipment god-forge screen.
class ZR_LayerItemForge : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerItemForge* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    // The item's unique id.
    unsigned long long getItemID() const { return m_itemID; }

protected:
    ZR_LayerItemForge();
    unsigned long long m_itemID;
};

#endif
