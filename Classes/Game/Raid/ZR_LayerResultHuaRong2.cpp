/*
 * Shows the result of a fight that was not played, reusing the morale and slot code of its base
 * class with another layout. init takes over the fight and the reward, binds the layout, hides the
 * panel of the other outcome and fills the texts. Both buttons end in close, which first tells the
 * run screen above it to refresh and then removes the window.
 */
#include "ZR_LayerResultHuaRong2.h"
#include "menu_nodes/CCMenu.h"

#include "menu_nodes/CCMenu.h"

#include "Game/Window/ZR_RewardRows.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include <cstring>
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_huarong_celeritybattle.ccbi";

}  // namespace

ZR_LayerResultHuaRong2::ZR_LayerResultHuaRong2()
    : m_pWin(nullptr)
    , m_pLose(nullptr)
    , m_pDungeon(nullptr)
    , m_pFight(nullptr)
    , m_pReward(nullptr)
    , m_nStage(0)
{
}

ZR_LayerResultHuaRong2::~ZR_LayerResultHuaRong2()
{
    CC_SAFE_RELEASE(m_pWin);
    CC_SAFE_RELEASE(m_pLose);
    CC_SAFE_RELEASE(m_pDungeon);
    // Both structures belong to this window from the first lines of init on, so they are released
    // here and the caller must not free them after create.
    ZR_NetStructFight::freeFight(m_pFight);
    ZR_NetStructFight::freeReward(m_pReward);
}

ZR_LayerResultHuaRong2* ZR_LayerResultHuaRong2::create(sc_fight* fight, p_reward* reward, int stage)
{
    ZR_LayerResultHuaRong2* window = new ZR_LayerResultHuaRong2();
    if (window->init(fight, reward, stage))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultHuaRong2::init(sc_fight* fight, p_reward* reward, int stage)
{
    // Stored before the first step that can fail, so that a failed init still frees them when
    // create deletes the window.
    m_pFight = fight;
    m_pReward = reward;
    if (!CCLayer::init())
        return false;
    m_nStage = stage;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // Touch priorities are served lowest value first, so one below the menu default lets these
        // controls answer before the menus of the screen underneath.
        ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
        addChild(root);
    }
    const bool won = fight && fight->result == 1;
    if (won && m_pLose)
        m_pLose->setVisible(false);
    if (!won && m_pWin)
        m_pWin->setVisible(false);
    showMorale(fight, reward);
    if (m_pDungeon)
        m_pDungeon->setString(ZR_Format::fill("%d", {stage}).c_str());
    fillSlots(reward, kQuickSlots, true);
    return true;
}

void ZR_LayerResultHuaRong2::close()
{
    // The run screen is found by walking up the parents, which has to happen before the removal
    // cuts this window off from them. Without such a parent the window just closes.
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_NodeHuaRong* run = dynamic_cast<ZR_NodeHuaRong*>(node))
        {
            run->setCanFail(false);
            run->dirty();
            break;
        }
    }
    removeFromParentAndCleanup(true);
}

void ZR_LayerResultHuaRong2::onCloseClick(CCObject*)
{
    close();
}

void ZR_LayerResultHuaRong2::onCommitClicked(CCObject*, unsigned int)
{
    close();
}

bool ZR_LayerResultHuaRong2::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* node)
{
    if (pTarget != this)
        return false;
    // The fifth slot is kept from the base class, so index 4 stays null and this window works with
    // four: "itemname4" binds m_pItemName[3], while "item5" matches nothing below and gives false.
    if (name && std::strcmp(name, "item5") != 0 && std::strcmp(name, "itemname5") != 0 &&
        ZR_LayerResultHuaRong::onAssignCCBMemberVariable(pTarget, name, node))
        return true;
    return zr_window::bind(name, "m_pWin", node, m_pWin) || zr_window::bind(name, "m_pLose", node, m_pLose) ||
           zr_window::bind(name, "m_pDungeon", node, m_pDungeon);
}

SEL_MenuHandler ZR_LayerResultHuaRong2::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    // The base class is not asked here, so its onCallGerClick, which would leave a battle scene,
    // is not offered to this layout.
    if (pTarget == this && name && std::strcmp(name, "onCloseClick") == 0)
        return menu_selector(ZR_LayerResultHuaRong2::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultHuaRong2::onResolveCCBCCControlSelector(CCObject* pTarget, const char* name)
{
    if (pTarget == this && name && std::strcmp(name, "onCommitClicked") == 0)
        return cccontrol_selector(ZR_LayerResultHuaRong2::onCommitClicked);
    return nullptr;
}
