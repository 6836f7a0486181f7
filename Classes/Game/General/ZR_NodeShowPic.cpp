/*
 * Runs the settings row that opens the handbook. The button may be wired in the layout as a menu
 * item or as a control; both kinds resolve the same name and end in onShowPicClick, which pushes a
 * new handbook on the settings window.
 */
#include "ZR_NodeShowPic.h"

#include "Game/Login/ZR_LayerSettingMain.h"
#include "ZR_LayerShowPic.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeShowPic* ZR_NodeShowPic::create()
{
    return createUnit<ZR_NodeShowPic>();
}

bool ZR_NodeShowPic::init()
{
    return initWithLayout("ccbfiles/obj_setting_unit10.ccbi");
}

SEL_MenuHandler ZR_NodeShowPic::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onShowPicClick", ZR_NodeShowPic::onShowPicClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeShowPic::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onShowPicClick", ZR_NodeShowPic::onShowPicControl);
    return nullptr;
}

void ZR_NodeShowPic::onShowPicClick(CCObject*)
{
    ZR_LayerSettingMain* settings = findSettingMain();
    if (!settings)
        return;
    ZR_LayerShowPic* handbook = ZR_LayerShowPic::create();
    // If the handbook cannot be created, the settings window stays as it is.
    if (handbook)
        settings->pushLayer(handbook, true);
}

void ZR_NodeShowPic::onShowPicControl(CCObject* sender, unsigned int)
{
    onShowPicClick(sender);
}
