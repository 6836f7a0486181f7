/*
 * Builds a rules window whose whole content comes from a layout file. The layout is read with this
 * object as owner, which lets the resolver below connect the close button to the method that
 * removes the window.
 */
#include "ZR_LayerFireCrackerRuleDetail.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/TimedEvents/ZR_TimedModal.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerFireCrackerRuleDetail* ZR_LayerFireCrackerRuleDetail::create()
{
    ZR_LayerFireCrackerRuleDetail* window = new ZR_LayerFireCrackerRuleDetail();
    if (window->init())
    {
        // Only a window that passed init joins the autorelease pool; a failed one is deleted
        // directly, so it is never released twice.
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerFireCrackerRuleDetail::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_fire_help.ccbi", this);
    zr_timed::raiseControls(root);
    if (root)
        addChild(root);
    return true;
}

void ZR_LayerFireCrackerRuleDetail::onCloseClicked(CCObject*)
{
    removeFromParentAndCleanup(true);
}

SEL_MenuHandler ZR_LayerFireCrackerRuleDetail::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    // The layout's name for the handler is onCloseClick, while the method is onCloseClicked; the
    // string has to match the layout.
    if (pTarget == this && name && strcmp(name, "onCloseClick") == 0)
        return menu_selector(ZR_LayerFireCrackerRuleDetail::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerFireCrackerRuleDetail::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
