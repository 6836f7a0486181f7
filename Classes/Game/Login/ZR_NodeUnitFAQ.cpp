/*
 * Reads the row's fixed layout and answers its "onFAQClick" control by asking the current SDK
 * platform to open its FAQ; the platform is fetched at each click, not kept.
 */
#include "ZR_NodeUnitFAQ.h"

#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeUnitFAQ* ZR_NodeUnitFAQ::create()
{
    return createUnit<ZR_NodeUnitFAQ>();
}

bool ZR_NodeUnitFAQ::init()
{
    return initWithLayout("ccbfiles/obj_setting_unit05.ccbi");
}

SEL_CCControlHandler ZR_NodeUnitFAQ::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFAQClick", ZR_NodeUnitFAQ::onFAQClick);
    return nullptr;
}

void ZR_NodeUnitFAQ::onFAQClick(CCObject*, CCControlEvent)
{
    ZR_SDKFactory::getInstance()->getSDKPlatform()->openFAQ();
}
