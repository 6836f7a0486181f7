#include "ZR_SceneMain.h"

#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

CCScene* ZR_SceneMain::scene()
{
    CCScene* scene = CCScene::create();
    CCLayer* hub = CCLayer::create();
    if (scene && hub) scene->addChild(hub, 0, 101);
    return scene;
}
