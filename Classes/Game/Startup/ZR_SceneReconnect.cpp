/*
 * Puts the loading layout on a layer inside a scene of its own; nothing here touches the
 * connection or leaves the screen.
 */
#include "ZR_SceneReconnect.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char kLayout[] = "ccbfiles/gui_main_loading.ccbi";

}  // namespace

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
    if (!CCLayer::init()) return false;
    // A layout that can't be read still counts as success, so the scene then shows an empty layer.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);
    return true;
}

ZR_SceneReconnect::~ZR_SceneReconnect() {}
