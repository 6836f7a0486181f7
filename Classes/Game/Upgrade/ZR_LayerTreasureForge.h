#ifndef __ZR_LAYERTREASUREFORGE_H__
#define __ZR_LAYERTREASUREFORGE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The treasure forge screen.
class ZR_LayerTreasureForge : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerTreasureForge* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    // The item's unique id.
    unsigned long long getItemID() const { return m_itemID; }
    // The treasure chosen as forge material.
    void setsoldId(unsigned long long itemUID) { m_soldID = itemUID; }
    unsigned long long getsoldId() const { return m_soldID; }

protected:
    ZR_LayerTreasureForge();
    unsigned long long m_itemID;
    unsigned long long m_soldID;
};

#endif
