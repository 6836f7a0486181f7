#ifndef __ZR_LAYERWINDOWTRANSITION_H__
#define __ZR_LAYERWINDOWTRANSITION_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

class ZR_LayerWindowEx;

// A child layer of a ZR_LayerWindowEx that is told which layer it replaces.
class ZR_LayerWindowTransition : public cocos2d::CCLayer
{
public:
    static ZR_LayerWindowTransition* create();

    // Called before the layer is put in: the window's current child layer
    // (null when none) and the window. The base does nothing.
    virtual void setTransitionFrom(cocos2d::CCLayer* current, ZR_LayerWindowEx* window);
};

#endif
