/*
 * Row of the settings list that loads its layout and, when its button is tapped, opens the
 * invitation help window on top of the settings window it sits in. Both resolvers bind the same
 * selector name, so the layout may use a menu item or a control, and both paths end in
 * onRewardDetailClick.
 */
#include "ZR_NodeUnitInvite.h"

#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Social/ZR_LayerInviteHelp.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeUnitInvite* ZR_NodeUnitInvite::create()
{
    return createUnit<ZR_NodeUnitInvite>();
}

bool ZR_NodeUnitInvite::init()
{
    return initWithLayout("ccbfiles/obj_setting_unit02.ccbi");
}

SEL_MenuHandler ZR_NodeUnitInvite::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRewardDetailClick", ZR_NodeUnitInvite::onRewardDetailClick);
    // A null result tells the layout reader that this row has no handler for the name.
    return nullptr;
}

SEL_CCControlHandler ZR_NodeUnitInvite::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRewardDetailClick", ZR_NodeUnitInvite::onRewardDetailControl);
    return nullptr;
}

void ZR_NodeUnitInvite::onRewardDetailClick(CCObject*)
{
    ZR_LayerSettingMain* settings = findSettingMain();
    if (!settings)
        return;
    if (ZR_LayerInviteHelp* window = ZR_LayerInviteHelp::create())
        settings->pushLayer(window, true);
}

void ZR_NodeUnitInvite::onRewardDetailControl(CCObject* sender, CCControlEvent)
{
    onRewardDetailClick(sender);
}
