/*
 * Shows a help window whose content comes wholly from one layout. create() runs init(), which
 * reads the layout with the window as its owner; the reader can then ask the window for members
 * and handlers by name, and the one handler it offers closes the window.
 */
#include "ZR_LayerLimitTimeGodHelp.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/TimedEvents/ZR_TimedModal.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerLimitTimeGodHelp* ZR_LayerLimitTimeGodHelp::create()
{
    ZR_LayerLimitTimeGodHelp* window = new ZR_LayerLimitTimeGodHelp();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerLimitTimeGodHelp::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that can't be read leaves an empty window, not a failed one: init() still returns
    // true.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_limit_help.ccbi", this);
    zr_timed::raiseControls(root);
    if (root)
        addChild(root);
    return true;
}

bool ZR_LayerLimitTimeGodHelp::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

void ZR_LayerLimitTimeGodHelp::onCloseClick(CCObject*)
{
    // Removal may drop the last reference, so nothing here may touch the window after it.
    removeFromParentAndCleanup(true);
}

SEL_MenuHandler ZR_LayerLimitTimeGodHelp::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget == this && name && strcmp(name, "onCloseClick") == 0)
        return menu_selector(ZR_LayerLimitTimeGodHelp::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerLimitTimeGodHelp::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
