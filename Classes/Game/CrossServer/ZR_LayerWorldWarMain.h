#ifndef __ZR_LAYERWORLDWARMAIN_H__
#define __ZR_LAYERWORLDWARMAIN_H__

#include "Game/Window/ZR_LayerWindow.h"

// The world-war page (no screen yet: an empty window).
class ZR_LayerWorldWarMain : public ZR_LayerWindow
{
public:
    static ZR_LayerWorldWarMain* create();
    virtual bool init();
    // Marks the page as entered for the first time.
    void SetIsFirstIn(bool first) { m_bIsFirstIn = first; }
    bool isFirstIn() const { return m_bIsFirstIn; }

protected:
    ZR_LayerWorldWarMain() : m_bIsFirstIn(false) {}

private:
    bool m_bIsFirstIn;
};

#endif
