/*
 * Builds one row of a dungeon list from a layout file and keeps it in step with its dungeon. The
 * factory stores the type before init, because init picks the layout by it; reading the layout
 * calls back into the row to bind the labels and nodes, and only then can they be filled. Content
 * that stays fixed (drops, boss, rewards) is written once in init, while tries, stars, health and
 * button state are written in onResetWnd, which can be called again. Taps do not start a fight
 * here: the row climbs its parents to the list of its type and hands the dungeon over.
 */
#include "ZR_NodeDungeonUnit.h"

#include <cstdio>
#include <cstring>

#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "ZR_CampaignUi.h"
#include "ZR_ChapterManager.h"
#include "ZR_DungeonData.h"
#include "ZR_LayerNodeDownInfoAdvance.h"
#include "ZR_LayerNodeDownInfoHard.h"
#include "ZR_NodeDowninfo.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Any type other than advance and hard gets the common layout. findList falls back in the same
// way, so a new type needs a branch in both.
const char* layoutOf(unsigned char type)
{
    if (type == kCampaignTierAdvance)
        return "ccbfiles/obj_dungeon_unit2.ccbi";
    if (type == kCampaignTierHard)
        return "ccbfiles/obj_dungeon_unit3.ccbi";
    return "ccbfiles/obj_dungeon_unit.ccbi";
}

// Beyond this VIP level the energy purchases are not offered with a recharge.
const int kTopVipLevel = 20;

}  // namespace

// Every layout pointer starts as null and stays so when the layout has no node of that name, which
// is why later code checks them before use.
ZR_NodeDungeonUnit::ZR_NodeDungeonUnit(ZR_DungeonData* dungeon)
    : level_name(nullptr), lefttimes(nullptr), costEnergy(nullptr), sprite_back(nullptr), m_pPass(nullptr),
      m_pExp(nullptr), m_pMoney(nullptr), m_pNodeGer(nullptr), m_MenuItem(nullptr), m_pNodeButton(nullptr),
      m_pDungeon(dungeon), m_pNodeBattleWarn(nullptr), m_pNodeStar(nullptr), m_pNodeHpBar(nullptr),
      m_pSpritePercent(nullptr), m_pLabelPercent(nullptr), m_pNodeSweep(nullptr), m_type(0)
{
    m_pStars[0] = m_pStars[1] = m_pStars[2] = nullptr;
    m_pItem[0] = m_pItem[1] = nullptr;
    m_pItemName[0] = m_pItemName[1] = nullptr;
    // The row holds its own reference to the dungeon, so the pointer stays valid for taps and
    // resets even if the owner of the data drops it. Null is accepted and gives an empty row.
    CC_SAFE_RETAIN(m_pDungeon);
}

// Each bound pointer is released here, so a binding has to leave the row owning one reference. A
// member added to onAssignCCBMemberVariable needs its release in this list too.
ZR_NodeDungeonUnit::~ZR_NodeDungeonUnit()
{
    CC_SAFE_RELEASE(level_name);
    CC_SAFE_RELEASE(lefttimes);
    CC_SAFE_RELEASE(costEnergy);
    for (CCSprite* s : m_pStars)
        CC_SAFE_RELEASE(s);
    CC_SAFE_RELEASE(sprite_back);
    CC_SAFE_RELEASE(m_pPass);
    for (int i = 0; i < 2; ++i)
    {
        CC_SAFE_RELEASE(m_pItem[i]);
        CC_SAFE_RELEASE(m_pItemName[i]);
    }
    CC_SAFE_RELEASE(m_pExp);
    CC_SAFE_RELEASE(m_pMoney);
    CC_SAFE_RELEASE(m_pNodeGer);
    CC_SAFE_RELEASE(m_MenuItem);
    CC_SAFE_RELEASE(m_pNodeButton);
    CC_SAFE_RELEASE(m_pNodeBattleWarn);
    CC_SAFE_RELEASE(m_pNodeStar);
    CC_SAFE_RELEASE(m_pNodeHpBar);
    CC_SAFE_RELEASE(m_pSpritePercent);
    CC_SAFE_RELEASE(m_pLabelPercent);
    CC_SAFE_RELEASE(m_pNodeSweep);
    CC_SAFE_RELEASE(m_pDungeon);
}

// The type has to be set before init, which chooses the layout from it. A row whose init fails has
// not been autoreleased yet, so it is deleted directly.
ZR_NodeDungeonUnit* ZR_NodeDungeonUnit::create(ZR_DungeonData* dungeon, unsigned char type)
{
    ZR_NodeDungeonUnit* row = new ZR_NodeDungeonUnit(dungeon);
    row->settype(type);
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeDungeonUnit::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_campaign::readLayout(layoutOf(m_type), this))
        addChild(root);
    // The size comes from the background node bound by the layout, so this must follow readLayout.
    // It stands before the null check so that an empty row can still be measured.
    setContentSize(getCellSize());
    if (!m_pDungeon)
        return true;

    const unsigned short drops[2] = {m_pDungeon->getDropItem1(), m_pDungeon->getDropItem2()};
    for (int i = 0; i < 2; ++i)
    {
        ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(drops[i]);
        // A drop id without a template leaves its icon holder empty and blanks the name, so that
        // no sample text of the layout remains.
        if (!item)
        {
            zr_campaign::setText(m_pItemName[i], " ");
            continue;
        }
        if (m_pItem[i])
        {
            if (ZR_NodeItem* icon = ZR_NodeItem::create(drops[i]))
            {
                icon->setScale(0.4f);
                m_pItem[i]->addChild(icon);
            }
        }
        // The name is written only when the label exists and the tint call returns true.
        if (m_pItemName[i] && ZR_IconArt::tintByQuality(m_pItemName[i], item->getItemStar()))
            m_pItemName[i]->setString(item->getItemName());
    }
    const unsigned short boss = (unsigned short)m_pDungeon->getDungeon_icon();
    // The id is looked up among the templates first, so an icon is created only for a known one.
    if (m_pNodeGer && ZR_GerManager::getInstance()->getGerTempleteByID(boss))
    {
        if (ZR_NodeGer* icon = ZR_NodeGer::create(boss, 0, 0))
        {
            icon->setScale(0.6f);
            m_pNodeGer->addChild(icon);
        }
    }
    char text[32];
    snprintf(text, sizeof(text), "%d", m_pDungeon->getCoin());
    zr_campaign::setText(m_pMoney, text);
    snprintf(text, sizeof(text), "%d", m_pDungeon->getExpRole());
    zr_campaign::setText(m_pExp, text);
    onResetWnd();
    return true;
}

// Writes the state that changes between fights. An encounter shows remaining health, while an
// ordinary dungeon shows either the sweep button or its stars. The battle button comes last,
// because a dungeon that can't be touched ends the method early.
void ZR_NodeDungeonUnit::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (!m_pDungeon)
        return;
    zr_campaign::setText(level_name, m_pDungeon->getName());
    char text[32];
    snprintf(text, sizeof(text), "%d/%d", (int)m_pDungeon->getLeftTime(), (int)m_pDungeon->getMaxTimes());
    zr_campaign::setText(lefttimes, text);
    snprintf(text, sizeof(text), "%d", (int)m_pDungeon->getCostEnergy());
    zr_campaign::setText(costEnergy, text);

    const int stars = m_pDungeon->getBestScore();
    // The data's real class decides this, not the row's type: only an encounter dungeon carries
    // the health state.
    if (ZR_ExpDungeonData* encounter = dynamic_cast<ZR_ExpDungeonData*>(m_pDungeon))
    {
        // An encounter boss keeps the damage of earlier fights: the state is the share taken.
        const int taken = encounter->getState();
        if (m_pNodeHpBar)
            m_pNodeHpBar->setVisible(true);
        snprintf(text, sizeof(text), "%d%%", 100 - taken);
        zr_campaign::setText(m_pLabelPercent, text);
        // Bar and label show what is left. With 35 taken, the label reads 65% and the bar is
        // scaled to 0.65 of its width.
        if (m_pSpritePercent)
            m_pSpritePercent->setScaleX(1.0f - taken * 0.01f);
        if (m_pNodeStar)
            m_pNodeStar->setVisible(false);
        // Replaces the count written to the same label above, as an encounter is shown with
        // unlimited tries; it has to stay after that write.
        zr_campaign::setText(lefttimes, "无限");
        if (m_pNodeSweep)
            m_pNodeSweep->setVisible(false);
    }
    else
    {
        if (m_pNodeHpBar)
            m_pNodeHpBar->setVisible(false);
        ZR_RoleData* role = ZR_RoleData::getInstance();
        // Sweeping needs both three stars and the role's level at or above the limit. With a limit
        // of 30, a level 29 role sees the stars even after a perfect fight, and a level 30 role
        // sees the sweep button.
        if (stars == 3 && role->getRoleSweepLimit() <= role->getLevel())
        {
            if (m_pNodeSweep)
                m_pNodeSweep->setVisible(true);
        }
        else
        {
            if (m_pNodeStar)
                m_pNodeStar->setVisible(true);
            if (m_pNodeSweep)
                m_pNodeSweep->setVisible(false);
            for (int i = 0; i < 3; ++i)
            {
                // Star i stands for a score of i + 1, so a best score of 2 hides only the third
                // and a score of 0 hides all three.
                if (m_pStars[i] && stars <= i)
                    m_pStars[i]->setVisible(false);
            }
        }
    }

    // The warning is hidden first and shown again further down only for a dungeon that can be
    // touched and has no stars yet. This way it goes away on the reset after the first success.
    if (m_pNodeBattleWarn)
        m_pNodeBattleWarn->setVisible(false);
    if (!m_pDungeon->getIsCanTouch())
    {
        if (m_MenuItem)
            m_MenuItem->setEnabled(false);
        return;
    }
    if (stars == 0 && m_pNodeBattleWarn)
    {
        // Earlier children are removed because each reset reads the warning layout anew; without
        // this the copies would pile up.
        m_pNodeBattleWarn->removeAllChildrenWithCleanup(true);
        m_pNodeBattleWarn->setVisible(true);
        if (CCNode* warn = zr_campaign::readLayout("ccbfiles/obj_dungeon_battlewarn.ccbi", this))
            m_pNodeBattleWarn->addChild(warn);
    }
    if (m_MenuItem)
    {
        m_MenuItem->setEnabled(true);
        m_MenuItem->setVisible(true);
    }
}

// Gives a zero size when the layout bound no background, or when called before init has read the
// layout.
CCSize ZR_NodeDungeonUnit::getCellSize()
{
    return sprite_back ? sprite_back->getContentSize() : CCSize(0, 0);
}

void ZR_NodeDungeonUnit::setPass()
{
    if (m_pPass)
        m_pPass->setVisible(true);
    if (m_pStars[0])
        m_pStars[0]->setVisible(false);
    if (m_pNodeButton)
        m_pNodeButton->setVisible(false);
}

// The search starts at the parent and depends on the row's place in the node tree, so it has to
// run while the row is attached to its list. Callers must expect null.
ZR_LayerDungeonList* ZR_NodeDungeonUnit::findList()
{
    if (m_type == kCampaignTierAdvance)
        return zr_campaign::findAncestor<ZR_LayerNodeDownInfoAdvance>(getParent());
    if (m_type == kCampaignTierHard)
        return zr_campaign::findAncestor<ZR_LayerNodeDownInfoHard>(getParent());
    return zr_campaign::findAncestor<ZR_NodeDowninfo>(getParent());
}

// Without a dungeon or with no team set, the tap is ignored and no message appears.
void ZR_NodeDungeonUnit::onBattleClick(CCObject*)
{
    if (!m_pDungeon || ZR_TeamData::isTeamNone())
        return;
    if (ZR_LayerDungeonList* list = findList())
        list->onGoBattle(m_pDungeon);
}

// Checks run in a fixed order and the first that applies decides the dialog: VIP level too low,
// energy present, energy purchases left, and last a recharge or a plain notice. The sweep itself
// starts only from the confirmation, in onGoSweepClick.
void ZR_NodeDungeonUnit::onSweepClick(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    if (role->getVipLevel() < role->getRoleSweepVip())
    {
        char text[256];
        snprintf(text, sizeof(text), "主公扫荡功能需要VIP%d级才可以使用，VIP等级不足可以进行充值",
                 (int)role->getRoleSweepVip());
        dialogs->showMessage("vip等级不足", text, "充值", "取消", role, menu_selector(ZR_RoleData::goCharge), nullptr);
        return;
    }
    if (role->getEnergy() != 0)
    {
        dialogs->showMessage("扫荡", "主公是否要对当前关卡进行10次扫荡", "确定", "取消", this,
                             menu_selector(ZR_NodeDungeonUnit::onGoSweepClick), nullptr);
        return;
    }
    // Purchases left today: with a limit of 5 and 3 already made, 2 are offered. At 0 or below, a
    // role under kTopVipLevel is pointed to a recharge, and one at or above it only gets the
    // notice.
    const int left = role->getNowBuyLimit(kBuyTimesEnergy) - (int)role->getEnergyBuyTimes();
    if (left >= 1)
    {
        char text[256];
        snprintf(text, sizeof(text),
                 "主公，您的体力不足了，您可以消耗%d元宝，来补充10点体力,您今天还可以购买 %d次。",
                 role->getNeedGold(), left);
        dialogs->showMessage("挑战失败", text, "确定", "取消", role, menu_selector(ZR_RoleData::goBuyEnergy),
                             menu_selector(ZR_RoleData::goSecondTip));
    }
    else if (role->getVipLevel() < kTopVipLevel)
    {
        dialogs->showMessage("挑战失败",
                             "主公，您的体力不足了，并且今日的体力回复的次数已经使用完毕，充值成为更高级的VIP，"
                             "可以立马增加回复次数",
                             "充值", "取消", role, menu_selector(ZR_RoleData::goCharge), nullptr);
    }
    else
    {
        dialogs->showMessage("您的体力不足了,今日的购买体力次数已经达到上限");
    }
}

// Runs as the confirm callback of the sweep dialog. The list is looked up at this point and not
// remembered from the first tap.
void ZR_NodeDungeonUnit::onGoSweepClick(CCObject*)
{
    if (!m_pDungeon)
        return;
    if (ZR_LayerDungeonList* list = findList())
        list->onSweepGo(m_pDungeon);
}

// Called by the layout reader for each named node, both for the row's own layout and for the
// battle warning read with the row as owner.
bool ZR_NodeDungeonUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (pMemberVariableName && strcmp(pMemberVariableName, "menu") == 0)
    {
        // The row's menu does not swallow touches, so handlers behind it, such as a scrolling
        // list, receive them as well.
        if (CCMenu* menu = dynamic_cast<CCMenu*>(pNode))
            menu->setSwallowsTouches(false);
        return true;
    }
    // The base class gets the first try just for a touchable dungeon without stars, the same state
    // in which onResetWnd reads the warning layout.
    if (m_pDungeon && m_pDungeon->getIsCanTouch() && m_pDungeon->getBestScore() == 0
        && ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return true;
    const char* n = pMemberVariableName;
    // The names must match those in the layout files. The chain stops at the first bind that
    // returns true, and its result is dropped because the method reports true either way.
    zr_campaign::bind(n, "level_name", pNode, level_name) || zr_campaign::bind(n, "lefttimes", pNode, lefttimes)
        || zr_campaign::bind(n, "costEnergy", pNode, costEnergy) || zr_campaign::bind(n, "star1", pNode, m_pStars[0])
        || zr_campaign::bind(n, "star2", pNode, m_pStars[1]) || zr_campaign::bind(n, "star3", pNode, m_pStars[2])
        || zr_campaign::bind(n, "sprite_back", pNode, sprite_back) || zr_campaign::bind(n, "m_pPass", pNode, m_pPass)
        || zr_campaign::bind(n, "m_pItem0", pNode, m_pItem[0]) || zr_campaign::bind(n, "m_pItem1", pNode, m_pItem[1])
        || zr_campaign::bind(n, "m_pItem0Name", pNode, m_pItemName[0])
        || zr_campaign::bind(n, "m_pItem1Name", pNode, m_pItemName[1]) || zr_campaign::bind(n, "m_pExp", pNode, m_pExp)
        || zr_campaign::bind(n, "m_pMoney", pNode, m_pMoney) || zr_campaign::bind(n, "m_pNodeGer", pNode, m_pNodeGer)
        || zr_campaign::bind(n, "m_MenuItem", pNode, m_MenuItem)
        || zr_campaign::bind(n, "m_pNodeButton", pNode, m_pNodeButton)
        || zr_campaign::bind(n, "m_pNodeBattleWarn", pNode, m_pNodeBattleWarn)
        || zr_campaign::bind(n, "m_pNodeStar", pNode, m_pNodeStar)
        || zr_campaign::bind(n, "m_pNodeHpBar", pNode, m_pNodeHpBar)
        || zr_campaign::bind(n, "m_pSpritePercent", pNode, m_pSpritePercent)
        || zr_campaign::bind(n, "m_pLabelPercent", pNode, m_pLabelPercent)
        || zr_campaign::bind(n, "m_pNodeSweep", pNode, m_pNodeSweep);
    return true;
}

// Maps the selector names stored in the layout to methods. The strings have to match the layout
// exactly, and a null result leaves the item without a handler from this row.
SEL_MenuHandler ZR_NodeDungeonUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this)
        return nullptr;
    if (strcmp(pSelectorName, "onBattleClick") == 0)
        return menu_selector(ZR_NodeDungeonUnit::onBattleClick);
    if (strcmp(pSelectorName, "onSweepClick") == 0)
        return menu_selector(ZR_NodeDungeonUnit::onSweepClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeDungeonUnit::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
