#ifndef __ZR_SCENE_LOGIN_BACKGROUND_H__
#define __ZR_SCENE_LOGIN_BACKGROUND_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN
class CCScene;
NS_CC_END

// The login root scene's layer.
class ZR_SceneLoginBackground : public cocos2d::CCLayer {
public:
    // A new login root scene.
    static cocos2d::CCScene* scene();
    static ZR_SceneLoginBackground* create();
    virtual bool init();
    virtual ~ZR_SceneLoginBackground();
};

#endif
