#ifndef __ZR_LAYERTREASUREENHANCE_H__
#define __ZR_LAYERTREASUREENHANCE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The treasure refine screen.
class ZR_LayerTreasureEnhance : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerTreasureEnhance* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    // The treasure's unique id.
    unsigned long long getItemID() const { return m_itemID; }
    // Shows another treasure; marks the screen dirty.
    void resetItemUID(unsigned long long itemUID);

protected:
    ZR_LayerTreasureEnhance();
    unsigned long long m_itemID;
};

#endif
