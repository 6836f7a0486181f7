#ifndef __ZR_LAYERSTARGER_H__
#define __ZR_LAYERSTARGER_H__

#include "Game/Window/ZR_LayerWindow.h"

// The star-slot screen of a general (least form: it knows its general).
class ZR_LayerStarGer : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerStarGer* create(unsigned long long gerID);
    virtual bool init(unsigned long long gerID);
    unsigned long long getGerID() const { return m_gerID; }

protected:
    ZR_LayerStarGer() : m_gerID(0) {}
    unsigned long long m_gerID;
};

#endif
