#include "ZR_NodeShowPic.h"

#include "platform/CCCommon.h"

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

void ZR_NodeShowPic::onShowPicClick(CCObject*)
{
    CCLog("zr_log_ settings: the handbook window is not in the client yet");
}
