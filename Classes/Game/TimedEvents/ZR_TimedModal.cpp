#include "ZR_TimedModal.h"

#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_RewardRows.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const int kAheadOfGuard = kCCMenuHandlerPriority - 1;

void raise(CCNode* node)
{
    if (!node)
        return;
    if (CCControl* control = dynamic_cast<CCControl*>(node))
        control->setTouchPriority(kAheadOfGuard);
    else if (CCMenu* menu = dynamic_cast<CCMenu*>(node))
        menu->setTouchPriority(kAheadOfGuard);
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raise(static_cast<CCNode*>(children->objectAtIndex(i)));
}

}  // namespace

namespace zr_timed {

void holdTouches(CCNode* window, CCNode* root)
{
    if (!window)
        return;
    // Raised before the guard is added, which stays at the menus' priority.
    raise(root);
    ZR_AddTouchGuard(window);
}

void raiseList(CCNode* list)
{
    if (CCLayer* layer = dynamic_cast<CCLayer*>(list))
        layer->setTouchPriority(kAheadOfGuard);
}

}  // namespace zr_timed
