/*
 * Walks a node tree and gives its controls and menus a touch priority one step ahead of the menu
 * default; a list layer is raised by its own call.
 */
#include "ZR_TimedModal.h"

#include "GUI/CCControlExtension/CCControl.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Cocos2d-x serves lower numbers first, so -128 - 1 = -129 comes before menus at the default.
const int kOwnControls = kCCMenuHandlerPriority - 1;

void raise(CCNode* node)
{
    if (!node)
        return;
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        control->setTouchPriority(kOwnControls);
    else if (CCMenu* menu = dynamic_cast<CCMenu*>(node))
        menu->setTouchPriority(kOwnControls);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raise(static_cast<CCNode*>(children->objectAtIndex(i)));
}

}  // namespace

namespace zr_timed {

void raiseControls(CCNode* root)
{
    raise(root);
}

void raiseList(CCNode* list)
{
    if (CCLayer* layer = dynamic_cast<CCLayer*>(list))
        layer->setTouchPriority(kOwnControls);
}

}  // namespace zr_timed
