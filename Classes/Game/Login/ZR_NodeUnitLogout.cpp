/*
 * Puts up a blank message and then runs the SDK platform's logout when the row's button is
 * clicked.
 */
#include "ZR_NodeUnitLogout.h"

#include "Game/Window/ZR_Message.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeUnitLogout* ZR_NodeUnitLogout::create()
{
    return createUnit<ZR_NodeUnitLogout>();
}

bool ZR_NodeUnitLogout::init()
{
    return initWithLayout("ccbfiles/obj_setting_unit09.ccbi");
}

SEL_CCControlHandler ZR_NodeUnitLogout::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The layout's selector name differs from the method's; the string has to match the layout, or
    // the button gets no handler.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUNRegistClick", ZR_NodeUnitLogout::onLogoutClick);
    return nullptr;
}

void ZR_NodeUnitLogout::onLogoutClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", 60.0f);
    // The logout may replace the running scene and this row with it.
    retain();
    ZR_SDKFactory::getInstance()->getSDKPlatform()->goLogout();
    // This may destroy the row, so nothing after it may touch a member.
    release();
}
