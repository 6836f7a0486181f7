#ifndef __ZR_LAYERMINING_H__
#define __ZR_LAYERMINING_H__

#include "Game/Window/ZR_LayerWindow.h"

// The mining page of the PvP hub (no screen yet: an empty window).
class ZR_LayerMining : public ZR_LayerWindow
{
public:
    static ZR_LayerMining* create();
    virtual bool init();
    // Marks the page as entered for the first time.
    void SetIsFirstIn(bool first) { m_bIsFirstIn = first; }
    bool isFirstIn() const { return m_bIsFirstIn; }

protected:
    ZR_LayerMining() : m_bIsFirstIn(false) {}

private:
    bool m_bIsFirstIn;
};

#endif
