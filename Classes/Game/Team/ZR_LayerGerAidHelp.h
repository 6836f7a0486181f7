#ifndef __ZR_LAYERGERAIDHELP_H__
#define __ZR_LAYERGERAIDHELP_H__

#include "Game/Window/ZR_LayerWindow.h"

// The lieutenant help window (least form).
class ZR_LayerGerAidHelp : public ZR_LayerWindow
{
public:
    static ZR_LayerGerAidHelp* create();
    virtual bool init();
};

#endif
