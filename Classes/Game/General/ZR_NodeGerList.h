#ifndef __ZR_NODEGERLIST_H__
#define __ZR_NODEGERLIST_H__

#include "Game/Window/ZR_LayerWindow.h"

// The general roster window.
class ZR_NodeGerList : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeGerList* create(int layerType, int pos, int type);

    virtual bool init(int layerType, int pos, int type);

    int getLayerType() const { return m_layerType; }
    int getPos() const { return m_pos; }
    int getType() const { return m_type; }

protected:
    ZR_NodeGerList();
    virtual ~ZR_NodeGerList();

    int m_layerType;
    int m_pos;
    int m_type;
};

#endif
