#ifndef __ZR_LAYERADVENTURE_H__
#define __ZR_LAYERADVENTURE_H__

#include "Game/Window/ZR_LayerWindow.h"

// The exploration map.
class ZR_LayerAdventure : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerAdventure* create(bool first);
    virtual bool init(bool first);
    // Whether the hub opened it for the first time.
    bool getIsFirst() const { return m_first; }

protected:
    ZR_LayerAdventure();
    bool m_first;
};

#endif
