#ifndef __ZR_SCENE_MAIN_H__
#define __ZR_SCENE_MAIN_H__

namespace cocos2d { class CCScene; }

// The main hub.
class ZR_SceneMain
{
public:
    // A scene holding the hub (tag 101).
    static cocos2d::CCScene* scene();
};

#endif
