#ifndef __ZR_LAYERITEMUPDATE_H__
#define __ZR_LAYERITEMUPDATE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The equipment level-up screen.
class ZR_LayerItemUpdate : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerItemUpdate* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    // The item's unique id.
    unsigned long long getItemID() const { return m_itemID; }

protected:
    ZR_LayerItemUpdate();
    unsigned long long m_itemID;
};

#endif
