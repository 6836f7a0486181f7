#ifndef __ZR_SCENE_LOADING_H__
#define __ZR_SCENE_LOADING_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

// The invisible layer between the game-server login and the main hub: it
// rebuilds the data managers and sends the opening requests.
class ZR_SceneLoading : public cocos2d::CCLayer {
public:
    static ZR_SceneLoading* create();
    virtual bool init();
    virtual ~ZR_SceneLoading();
};

#endif
