/*
 * Loads one layout into a plain layer and offers itself as the layout's owner, answering each
 * lookup with nothing.
 */
#include "ZR_LayerMap.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_map.ccbi";

}  // namespace

ZR_LayerMap* ZR_LayerMap::create()
{
    ZR_LayerMap* layer = new ZR_LayerMap();
    if (layer->init())
    {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ZR_LayerMap::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that cannot be read leaves an empty layer; init() still succeeds, so create()
    // returns null only when CCLayer::init() fails.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);
    return true;
}

SEL_MenuHandler ZR_LayerMap::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMap::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_LayerMap::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*)
{
    // False tells the reader that no member took the node, so no reference is kept here.
    return false;
}
