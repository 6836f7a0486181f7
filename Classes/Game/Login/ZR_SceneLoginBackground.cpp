#include "ZR_SceneLoginBackground.h"

#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

CCScene* ZR_SceneLoginBackground::scene()
{
    CCScene* s = CCScene::create();
    ZR_SceneLoginBackground* layer = create();
    if (s && layer) s->addChild(layer);
    return s;
}

ZR_SceneLoginBackground* ZR_SceneLoginBackground::create()
{
    ZR_SceneLoginBackground* layer = new ZR_SceneLoginBackground();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return NULL;
}

bool ZR_SceneLoginBackground::init()
{
    return CCLayer::init();
}

ZR_SceneLoginBackground::~ZR_SceneLoginBackground() {}
