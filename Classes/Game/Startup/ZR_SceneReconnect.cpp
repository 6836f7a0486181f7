#include "ZR_SceneReconnect.h"

#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

CCScene* ZR_SceneReconnect::scene()
{
    CCScene* s = CCScene::create();
    ZR_SceneReconnect* layer = create();
    if (s && layer) s->addChild(layer);
    return s;
}

ZR_SceneReconnect* ZR_SceneReconnect::create()
{
    ZR_SceneReconnect* layer = new ZR_SceneReconnect();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return NULL;
}

bool ZR_SceneReconnect::init()
{
    return CCLayer::init();
}

ZR_SceneReconnect::~ZR_SceneReconnect() {}
