/*
 * Shows the outcome of a HuaRong fight by filling a layout from the two structures it is given,
 * which it only reads. init loads the layout first, because that binds the labels and slots, then
 * sets the morale, runs the timeline and fills the slots from the linked drop list. The button
 * handler then leaves the battle scene once. showMorale and fillSlots do not depend on the layout
 * used, so a derived window can call them after its own init.
 */
#include "ZR_LayerResultHuaRong.h"

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Battle/ZR_DropSlot.h"
#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"

#include <cstring>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_huarong.ccbi";
// A drop's name keeps clear of the next slot's (slots stand 48 points apart).
const float kDropNameWidth = 45;

}  // namespace

ZR_LayerResultHuaRong::ZR_LayerResultHuaRong()
    : m_pMorale(nullptr)
    , m_bLeaving(false)
{
    // The destructor releases each entry and unbound slots are possible, so the arrays must start
    // as null.
    for (int i = 0; i < kSlots; ++i)
    {
        m_pItem[i] = nullptr;
        m_pItemName[i] = nullptr;
    }
}

ZR_LayerResultHuaRong::~ZR_LayerResultHuaRong()
{
    CC_SAFE_RELEASE(m_pMorale);
    for (int i = 0; i < kSlots; ++i)
    {
        CC_SAFE_RELEASE(m_pItem[i]);
        CC_SAFE_RELEASE(m_pItemName[i]);
    }
}

ZR_LayerResultHuaRong* ZR_LayerResultHuaRong::create(sc_fight* fight, p_reward* reward)
{
    ZR_LayerResultHuaRong* window = new ZR_LayerResultHuaRong();
    if (window->init(fight, reward))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultHuaRong::init(sc_fight* fight, p_reward* reward)
{
    if (!CCLayer::init())
        return false;
    CCBAnimationManager* timelines = nullptr;
    // An unreadable layout does not fail the window: it comes up without content, and showMorale
    // returns early on the unbound label.
    if (CCNode* root = zr_window::readLayout(kLayout, this, &timelines))
        addChild(root);
    showMorale(fight, reward);
    if (timelines)
        timelines->runAnimationsForSequenceNamed(fight && fight->result == 1 ? "win" : "lose");
    CC_SAFE_RELEASE(timelines);
    fillSlots(reward, kSlots, false);
    return true;
}

void ZR_LayerResultHuaRong::showMorale(const sc_fight* fight, const p_reward* reward)
{
    if (!m_pMorale)
        return;
    // A won fight without a reward shows "+0", while a lost or missing fight shows "0" whatever
    // the reward holds.
    if (fight && fight->result == 1)
        m_pMorale->setString(ZR_Format::fill("+%d", {(int)(reward ? reward->coin : 0)}).c_str());
    else
        m_pMorale->setString("0");
}

void ZR_LayerResultHuaRong::fillSlots(const p_reward* reward, int slots, bool hideRest)
{
    const p_drop* drop = reward ? reward->dropList : nullptr;
    // Both bounds count: a caller may ask for fewer slots than kSlots, never reach past the
    // arrays. Seven drops with slots 5 show the first five; two drops with slots 4 and hideRest
    // hide the names of the third and fourth.
    for (int i = 0; i < slots && i < kSlots; ++i)
    {
        if (drop)
        {
            zr_battle::fillDropSlot(*drop, m_pItem[i], m_pItemName[i], kDropNameWidth);
            drop = drop->next;
        }
        else if (hideRest && m_pItemName[i])
        {
            m_pItemName[i]->setVisible(false);
        }
    }
}

void ZR_LayerResultHuaRong::onCallGerClick(CCObject*)
{
    if (m_bLeaving)
        return;
    m_bLeaving = true;
    // Leaving pops the scene that holds this window, so an own reference keeps the object alive
    // until the call has returned.
    retain();
    ZR_SceneGame::leaveBattleScene(this);
    release();
}

bool ZR_LayerResultHuaRong::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* node)
{
    if (pTarget != this)
        return false;
    if (zr_window::bind(name, "m_pMorale", node, m_pMorale))
        return true;
    char want[16];
    for (int i = 0; i < kSlots; ++i)
    {
        // Layout names count from 1 and the arrays from 0: "item3" binds m_pItem[2] and
        // "itemname3" binds m_pItemName[2].
        snprintf(want, sizeof(want), "item%d", i + 1);
        if (zr_window::bind(name, want, node, m_pItem[i]))
            return true;
        snprintf(want, sizeof(want), "itemname%d", i + 1);
        if (zr_window::bind(name, want, node, m_pItemName[i]))
            return true;
    }
    return false;
}

SEL_MenuHandler ZR_LayerResultHuaRong::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget == this && name && std::strcmp(name, "onCallGerClick") == 0)
        return menu_selector(ZR_LayerResultHuaRong::onCallGerClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultHuaRong::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
