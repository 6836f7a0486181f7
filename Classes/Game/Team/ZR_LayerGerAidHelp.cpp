/*
 * Shows a fixed help layout and closes it again through popLayer when its one button is tapped.
 */
#include "ZR_LayerGerAidHelp.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerGerAidHelp* ZR_LayerGerAidHelp::create()
{
    ZR_LayerGerAidHelp* help = new ZR_LayerGerAidHelp();
    if (help->init())
    {
        help->autorelease();
        return help;
    }
    delete help;
    return nullptr;
}

bool ZR_LayerGerAidHelp::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_ger_helpinfo.ccbi", this);
    // A layout that cannot be read still leaves a valid, empty panel, since init fails only when
    // CCLayer::init does.
    if (root)
    {
        // In cocos2d-x a lower number gets touches first, so one below the menu priority puts the
        // panel's controls ahead of ordinary menus beneath.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    return true;
}

void ZR_LayerGerAidHelp::onCloseClicked(CCObject*)
{
    popLayer(false);
}

bool ZR_LayerGerAidHelp::onAssignCCBMemberVariable(CCObject*, const char*, CCNode*)
{
    return false;
}

SEL_MenuHandler ZR_LayerGerAidHelp::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGerAidHelp::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerAidHelp::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
