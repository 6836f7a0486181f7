#include "ZR_LayerDailyReward.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "platform/CCCommon.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_reward_daily.ccbi";

}  // namespace

ZR_LayerDailyReward::ZR_LayerDailyReward()
    : container(nullptr)
    , cellSize(nullptr)
{
}

ZR_LayerDailyReward::~ZR_LayerDailyReward()
{
    CC_SAFE_RELEASE(container);
    CC_SAFE_RELEASE(cellSize);
}

ZR_LayerDailyReward* ZR_LayerDailyReward::create()
{
    ZR_LayerDailyReward* window = new ZR_LayerDailyReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerDailyReward::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);
    return true;
}

void ZR_LayerDailyReward::onCloseClicked(CCObject*)
{
    popLayer(true);
}

bool ZR_LayerDailyReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "container", CCNode*, container);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "cellSize", CCNode*, cellSize);
    return false;
}

SEL_MenuHandler ZR_LayerDailyReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerDailyReward::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerDailyReward::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
