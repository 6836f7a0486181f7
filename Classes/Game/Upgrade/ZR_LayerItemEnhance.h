#ifndef __ZR_LAYERITEMENHANCE_H__
#define __ZR_LAYERITEMENHANCE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The equipment rank-up screen.
class ZR_LayerItemEnhance : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerItemEnhance* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    // The item's unique id.
    unsigned long long getItemID() const { return m_itemID; }
    // Takes the item as the rank-up material; a different one marks the screen dirty.
    void resetCostItemUID(unsigned long long itemUID);
    unsigned long long getCostItemUID() const { return m_costItemUID; }

protected:
    ZR_LayerItemEnhance();
    unsigned long long m_itemID;
    unsigned long long m_costItemUID;
};

#endif
