#ifndef __ZR_LAYERGERENHANCE_H__
#define __ZR_LAYERGERENHANCE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The general rank-up screen.
class ZR_LayerGerEnhance : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerEnhance* create(int entry, unsigned long long gerID);
    virtual bool init(int entry, unsigned long long gerID);
    // Where it was opened from.
    int getEntry() const { return m_entry; }
    // The general's unique id.
    unsigned long long getGerID() const { return m_gerID; }

protected:
    ZR_LayerGerEnhance();
    int m_entry;
    unsigned long long m_gerID;
};

#endif
