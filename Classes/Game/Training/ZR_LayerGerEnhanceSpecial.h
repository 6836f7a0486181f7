#ifndef __ZR_LAYERGERENHANCESPECIAL_H__
#define __ZR_LAYERGERENHANCESPECIAL_H__

#include "Game/Window/ZR_LayerWindow.h"

// The god and saint ascension screen of a general.
class ZR_LayerGerEnhanceSpecial : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerEnhanceSpecial* create(unsigned long long gerID);
    virtual bool init(unsigned long long gerID);
    // The general's unique id.
    unsigned long long getGerID() const { return m_gerID; }

protected:
    ZR_LayerGerEnhanceSpecial();
    unsigned long long m_gerID;
};

#endif
