/*
 * Builds a row from a layout the SDK platform names and sends its two button clicks back to that
 * platform.
 */
#include "ZR_NodeUnitHv.h"

#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeUnitHv* ZR_NodeUnitHv::create()
{
    return createUnit<ZR_NodeUnitHv>();
}

bool ZR_NodeUnitHv::init()
{
    // When the platform gives a null or empty name, initWithLayout returns false and create gives
    // null, so a caller has to expect no row.
    return initWithLayout(ZR_SDKFactory::getInstance()->getSDKPlatform()->getNodeSetting());
}

SEL_CCControlHandler ZR_NodeUnitHv::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onHvAppClick", ZR_NodeUnitHv::onHvAppClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBBSClick", ZR_NodeUnitHv::onBBSClick);
    return nullptr;
}

void ZR_NodeUnitHv::onHvAppClick(CCObject*, CCControlEvent)
{
    // The same platform call as in ZR_NodeUnitFAQ, reached from another layout.
    ZR_SDKFactory::getInstance()->getSDKPlatform()->openFAQ();
}

void ZR_NodeUnitHv::onBBSClick(CCObject*, CCControlEvent)
{
    ZR_SDKFactory::getInstance()->getSDKPlatform()->openBBS();
}
