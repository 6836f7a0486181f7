#ifndef __ZR_LAYERLISTITEMENHANCE_H__
#define __ZR_LAYERLISTITEMENHANCE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The picker of rank-up material; its logic parent is the rank-up screen that opened it.
class ZR_LayerListItemEnhance : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerListItemEnhance* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    // The item being ranked up.
    unsigned long long getItemID() const { return m_itemID; }

protected:
    ZR_LayerListItemEnhance();
    unsigned long long m_itemID;
};

#endif
