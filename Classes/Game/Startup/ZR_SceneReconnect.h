#ifndef __ZR_SCENE_RECONNECT_H__
#define __ZR_SCENE_RECONNECT_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN
class CCScene;
NS_CC_END

// The screen shown while the game resumes after a lost connection.
class ZR_SceneReconnect : public cocos2d::CCLayer {
public:
    // A new scene holding a new reconnect layer as its only child.
    static cocos2d::CCScene* scene();
    static ZR_SceneReconnect* create();
    virtual bool init();
    virtual ~ZR_SceneReconnect();
};

#endif
