#include "ZR_NodeUnitInvite.h"

#include "platform/CCCommon.h"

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
    return nullptr;
}

void ZR_NodeUnitInvite::onRewardDetailClick(CCObject*)
{
    CCLog("zr_log_ settings: the invitation window is not in the client yet");
}
