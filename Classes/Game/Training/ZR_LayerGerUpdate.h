#ifndef __ZR_LAYERGERUPDATE_H__
#define __ZR_LAYERGERUPDATE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The general level-up screen.
class ZR_LayerGerUpdate : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGerUpdate* create(unsigned long long gerID);
    virtual bool init(unsigned long long gerID);
    // Switches the screen to another general.
    void readLoadGer(unsigned long long gerID);
    unsigned long long getGerID() const { return m_gerID; }

protected:
    ZR_LayerGerUpdate();
    unsigned long long m_gerID;
};

#endif
