/*
 * Starts account registration from a button in the settings list, choosing between the SDK
 * platform's own way and the game's register window.
 */
#include "ZR_NodeUnitRegist.h"

#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The register window's mode that binds the guest account being played.
const int kRegistBindMode = 105;

}  // namespace

ZR_NodeUnitRegist* ZR_NodeUnitRegist::create()
{
    return createUnit<ZR_NodeUnitRegist>();
}

bool ZR_NodeUnitRegist::init()
{
    return initWithLayout("ccbfiles/obj_setting_unit08.ccbi");
}

SEL_CCControlHandler ZR_NodeUnitRegist::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRegistClick", ZR_NodeUnitRegist::onRegistClick);
    return nullptr;
}

void ZR_NodeUnitRegist::onRegistClick(CCObject*, CCControlEvent)
{
    ZR_SDKPlatform* platform = ZR_SDKFactory::getInstance()->getSDKPlatform();
    // A platform that reports a guest account handles the registration itself, and the game's
    // window is not opened.
    if (platform->hasGuestAccount())
    {
        platform->goRegist();
        return;
    }
    // The register window is pushed onto the settings window, so a row outside one does nothing
    // here.
    ZR_LayerSettingMain* settings = findSettingMain();
    if (!settings)
        return;
    ZR_SceneRegist* regist = ZR_SceneRegist::create(kRegistBindMode);
    // A register window that could not be created is skipped, and the settings stay as they are.
    if (regist)
        settings->pushLayer(regist, true);
}
