/*
 * Builds the result window of a ranked fight from two layouts and handles its buttons. The texts
 * are written while the layouts are being read: the reader reports each named node to
 * onAssignCCBMemberVariable, which fills or hides it according to the result, so init has to store
 * the result first. The handlers then either open a comparison with the opponent and stay, or
 * leave the battle scene. Leaving goes through m_bLeaving, which lets one tap through and turns
 * later ones away.
 */
#include "ZR_LayerResultPVPRanking.h"

#include <cstdio>
#include <cstring>

#include "CCBReader/CCBAnimationManager.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Modal.h"
#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Arena/ZR_DataPVPRank.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Role/ZR_RoleData.h"
#include "label_nodes/CCLabelTTF.h"
#include "ZR_SceneGame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Does nothing for a null node or one that isn't a CCLabelTTF, so a layout may use another class
// under a known name without a crash.
void setLabel(CCNode* node, const char* text)
{
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node))
        label->setString(text);
}

}  // namespace

ZR_LayerResultPVPRanking::ZR_LayerResultPVPRanking()
    : m_pRank(nullptr)
    , m_bWin(false)
    , m_bLeaving(false)
{
}

ZR_LayerResultPVPRanking* ZR_LayerResultPVPRanking::create(p_result_ranking* rank)
{
    ZR_LayerResultPVPRanking* window = new ZR_LayerResultPVPRanking();
    if (window->init(rank))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultPVPRanking::init(p_result_ranking* rank)
{
    if (!CCLayer::init())
        return false;
    // Shown over the fight: only its own controls take touches.
    zr_modal::add(this);
    // Both fields must be set before readLayout below, since the member callback reads them while
    // the nodes are created. A null rank counts as a loss.
    m_pRank = rank;
    m_bWin = rank && rank->isWin != 0;
    // The first layout is required and carries the "win" and "lose" sequences; the second is an
    // extra, and the window still opens when it can't be read.
    const char* const layouts[] = {"ccbfiles/gui_result_pvp1.ccbi", "ccbfiles/gui_result_pvp0.ccbi"};
    for (int i = 0; i < 2; ++i)
    {
        CCBAnimationManager* animation = nullptr;
        CCNode* root = zr_window::readLayout(layouts[i], this, &animation);
        if (root)
        {
            addChild(root);
            const char* sequence = m_bWin ? "win" : "lose";
            // The id is checked first because running a sequence the layout doesn't have trips an
            // assertion in the animation manager.
            if (i == 0 && animation && animation->getSequenceId(sequence) != -1)
                animation->runAnimationsForSequenceNamed(sequence);
        }
        // readLayout hands over a reference through the out parameter. It is given back on each
        // pass, before the early return, so a failed layout doesn't leak it.
        CC_SAFE_RELEASE(animation);
        if (!root && i == 0)
            return false;
    }
    dirty();
    return true;
}

// Nodes are written once and not stored, so there is nothing to release later. A non-null node
// aimed at this window is reported as handled even when its name matches no case. The reputation
// texts are fixed strings for win and loss and aren't read from the result.
bool ZR_LayerResultPVPRanking::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name || !pNode)
        return false;
    // Large enough for any int: at most 11 characters with the sign, plus the terminator.
    char text[16];
    if (m_bWin)
    {
        if (std::strcmp(name, "rank_old") == 0)
        {
            snprintf(text, sizeof(text), "%d", m_pRank ? (int)m_pRank->oldRank : 0);
            setLabel(pNode, text);
        }
        else if (std::strcmp(name, "rank_new") == 0)
        {
            snprintf(text, sizeof(text), "%d", m_pRank ? (int)m_pRank->newRank : 0);
            setLabel(pNode, text);
        }
        else if (std::strcmp(name, "reputation") == 0)
            setLabel(pNode, "+20");
        else if (std::strcmp(name, "button_fight") == 0 || std::strcmp(name, "fail") == 0
                 || std::strcmp(name, "fail1") == 0)
            pNode->setVisible(false);
    }
    else
    {
        // A loss leaves the rank as it was, so the old rank and the node between the two are
        // hidden and the new rank reads "unchanged".
        if (std::strcmp(name, "rank_old") == 0 || std::strcmp(name, "rank_to") == 0)
            pNode->setVisible(false);
        else if (std::strcmp(name, "rank_new") == 0)
            setLabel(pNode, "不变");
        else if (std::strcmp(name, "reputation") == 0)
            setLabel(pNode, "+16");
    }
    return true;
}

// The glue macros return from the function on a match of target and name; reaching the end means
// the selector isn't one of these.
SEL_MenuHandler ZR_LayerResultPVPRanking::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerEntranceClick", ZR_LayerResultPVPRanking::onGerEntranceClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEquiEntranceClick", ZR_LayerResultPVPRanking::onEquiEntranceClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultPVPRanking::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                             const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFightClicked", ZR_LayerResultPVPRanking::onFightClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCompareClicked", ZR_LayerResultPVPRanking::onCompareClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerResultPVPRanking::onBackClicked);
    return nullptr;
}

void ZR_LayerResultPVPRanking::onFightClicked(CCObject*, unsigned int)
{
    ZR_Message::sharedZR_Message()->showMessage(nullptr, 10.0f);
    ZR_DataPVPRank* target = m_pRank ? m_pRank->target : nullptr;
    if (m_bLeaving || !target)
        return;
    // Copied to locals because the request goes out after the scene change, when m_pRank may no
    // longer be reachable through this window.
    const unsigned int roleId = target->getRoleID();
    const unsigned short rank = target->getRoleRank();
    m_bLeaving = true;
    // Leaving may release the window: nothing of it is used after this.
    ZR_SceneGame::leaveBattleScene(this);
    ZR_DataPVPManager::getInstance()->cs_pvp_fight(roleId, rank);
}

// Doesn't touch m_bLeaving: the window stays open and can still be left afterwards.
void ZR_LayerResultPVPRanking::onCompareClicked(CCObject*, unsigned int)
{
    if (m_pRank && m_pRank->target)
        ZR_TeamData::getInstance()->cs_ger_view_other(m_pRank->target->getRoleID(), 0);
}

void ZR_LayerResultPVPRanking::leaveTowards(int layer)
{
    if (m_bLeaving)
        return;
    // Set before the scene change, so a second tap in the same frame finds it and returns.
    m_bLeaving = true;
    // kSceneTipNone leaves the stored target layer untouched. Another value is stored before
    // leaving, as the window may be gone afterwards.
    if (layer != kSceneTipNone)
        ZR_RoleData::getInstance()->setWillShowLayer((kSceneTipLayerType)layer);
    ZR_SceneGame::leaveBattleScene(this);
}

void ZR_LayerResultPVPRanking::reportTutorial()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

void ZR_LayerResultPVPRanking::onBackClicked(CCObject*, unsigned int)
{
    reportTutorial();
    leaveTowards(kSceneTipNone);
}

void ZR_LayerResultPVPRanking::onGerEntranceClick(CCObject*)
{
    reportTutorial();
    leaveTowards(kSceneTipGerList);
}

void ZR_LayerResultPVPRanking::onEquiEntranceClick(CCObject*)
{
    leaveTowards(kSceneTipEquipList);
}
