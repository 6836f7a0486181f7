/*
 * Opens a text-entry box on a button click and forwards what comes back through setString to the
 * settings window above the row.
 */
#include "ZR_NodeUnitCode.h"

#include "Game/Login/ZR_LayerSettingMain.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_NodeUnitCode* ZR_NodeUnitCode::create()
{
    return createUnit<ZR_NodeUnitCode>();
}

bool ZR_NodeUnitCode::init()
{
    return initWithLayout("ccbfiles/obj_setting_unit03.ccbi");
}

SEL_CCControlHandler ZR_NodeUnitCode::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCodeRewardClick", ZR_NodeUnitCode::onCodeRewardClick);
    return nullptr;
}

void ZR_NodeUnitCode::onCodeRewardClick(CCObject*, CCControlEvent)
{
    // The row passes itself as the receiver, which is why it also derives from
    // ZR_MessageEditDeleate.
    ZR_Message::sharedZR_Message()->showEditBox("输入礼品码", "点击输入", "确定", this);
}

void ZR_NodeUnitCode::setString(const char* text)
{
    // The window is looked up when the code arrives, not stored; a null text is passed on as an
    // empty one.
    if (ZR_LayerSettingMain* settings = findSettingMain())
        settings->cs_gift_request(text ? text : "");
}
