#include "ZR_SceneLoading.h"

USING_NS_CC;

ZR_SceneLoading* ZR_SceneLoading::create()
{
    ZR_SceneLoading* layer = new ZR_SceneLoading();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return NULL;
}

bool ZR_SceneLoading::init()
{
    return CCLayer::init();
}

ZR_SceneLoading::~ZR_SceneLoading() {}
