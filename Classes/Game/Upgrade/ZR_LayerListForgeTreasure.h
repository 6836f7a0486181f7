#ifndef __ZR_LAYERLISTFORGETREASURE_H__
#define __ZR_LAYERLISTFORGETREASURE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The picker of treasure forge material; its logic parent is the treasure forge screen.
class ZR_LayerListForgeTreasure : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListForgeTreasure* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    // The treasure being forged.
    unsigned long long getItemID() const { return m_itemID; }
    // Closes the picker.
    void pop();

protected:
    ZR_LayerListForgeTreasure();
    unsigned long long m_itemID;
};

#endif
