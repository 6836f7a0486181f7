#ifndef __ZR_LAYERGERLETTERS_H__
#define __ZR_LAYERGERLETTERS_H__

#include "Game/Window/ZR_LayerWindow.h"

// The general titles window.
class ZR_LayerGerLetters : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerLetters* create();

    virtual bool init();
    // The general whose titles are shown.
    void resetGerID(unsigned long long gerID);
    unsigned long long getGerID() const { return m_gerID; }

protected:
    ZR_LayerGerLetters();
    virtual ~ZR_LayerGerLetters();

    unsigned long long m_gerID;
};

#endif
