#include "ZR_LayerGuildDailyReward.h"

#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Reward/ZR_DailyRewardRows.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_MessageBox.h"
#include "Game/Window/ZR_RewardRows.h"
#include "ZR_LayerDailyGuildUnit.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The window's controls: ahead of its touch blocker and its list (priority 0).
const int kControlPriority = -1;
const char* const kLayout = "ccbfiles/gui_guild_daily_reward.ccbi";

}  // namespace

ZR_LayerGuildDailyReward::ZR_LayerGuildDailyReward()
    : rowNode(nullptr)
{
}

ZR_LayerGuildDailyReward::~ZR_LayerGuildDailyReward()
{
    CC_SAFE_RELEASE(rowNode);
}

ZR_LayerGuildDailyReward* ZR_LayerGuildDailyReward::create()
{
    ZR_LayerGuildDailyReward* window = new ZR_LayerGuildDailyReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerGuildDailyReward::init()
{
    if (!CCLayer::init())
        return false;
    ZR_MessageBox3::addTouchBlocker(this);
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // Ahead of the touch blocker and of the list.
        ZR_RaiseControls(root, kControlPriority);
        addChild(root);
    }
    CCArray* table = ItemManager::getInstance()->getGuildRewardTempleteArray();
    const int level = ItemManager::getInstance()->getDailyGuildLv();
    RewardTemplete* current = zr_daily::templeteByID(table, level);
    RewardTemplete* next = nullptr;
    for (unsigned int i = 0; current && table && i < table->count(); ++i)
        if (table->objectAtIndex(i) == current)
            next = zr_daily::templeteAt(table, (int)i + 1);
    if (current && rowNode)
    {
        if (ZR_LayerDailyGuildUnit* row = ZR_LayerDailyGuildUnit::create(current, next))
            rowNode->addChild(row);
    }
    return true;
}

void ZR_LayerGuildDailyReward::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerGuildDailyReward::onDetailClicked(CCObject*, CCControlEvent)
{
    ZR_LayerDailyReward* daily = ZR_LayerDailyReward::create();
    if (!daily)
        return;
    retain();
    autorelease();
    replaceLayer(daily, false);
}

bool ZR_LayerGuildDailyReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                         CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    return zr_window::bind(pMemberVariableName, "rowNode", pNode, rowNode);
}

SEL_MenuHandler ZR_LayerGuildDailyReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerGuildDailyReward::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGuildDailyReward::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                             const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClicked", ZR_LayerGuildDailyReward::onDetailClicked);
    return nullptr;
}
