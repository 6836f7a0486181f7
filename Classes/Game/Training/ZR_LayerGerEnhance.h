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
    // The general being ranked up; its chosen food is cleared.
    void resetGerID(unsigned long long gerID);
    // The general taken as food, unless it is the general being ranked up.
    void resetCostGerID(unsigned long long gerID);
    // The food's unique id; 0 when none is chosen.
    unsigned long long getCostGerID() const { return m_costGerID; }

protected:
    ZR_LayerGerEnhance();
    int m_entry;
    unsigned long long m_gerID;
    unsigned long long m_costGerID;
};

#endif
