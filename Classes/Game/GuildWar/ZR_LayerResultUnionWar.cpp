/*
 * Builds the window shown after a guild war attack from a CocosBuilder layout, plays its win or
 * lose sequence and turns its buttons into ways out of the battle scene. create() runs init(), and
 * reading the layout there calls back into onAssignCCBMemberVariable and the two resolvers, so the
 * members are bound before the score is written. The back button and the two entrance buttons all
 * end in leave(), which acts once per window. The compare button keeps the window open and asks
 * ZR_TeamData for the other side's fighter.
 */
#include "ZR_LayerResultUnionWar.h"

#include <cstring>
#include <string>

#include "CCBReader/CCBAnimationManager.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "ZR_UnionWarDataManager.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerResultUnionWar::ZR_LayerResultUnionWar()
    : m_bLeaving(false)
    , m_pFail(nullptr)
    , m_pFail1(nullptr)
    , m_pScore(nullptr)
{
}

ZR_LayerResultUnionWar::~ZR_LayerResultUnionWar()
{
    // Each member holds a retained reference or null, so one the layout never bound is skipped.
    CC_SAFE_RELEASE(m_pFail);
    CC_SAFE_RELEASE(m_pFail1);
    CC_SAFE_RELEASE(m_pScore);
}

ZR_LayerResultUnionWar* ZR_LayerResultUnionWar::create(bool win, int count)
{
    ZR_LayerResultUnionWar* window = new ZR_LayerResultUnionWar();
    if (window->init(win, count))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultUnionWar::init(bool win, int count)
{
    if (!CCLayer::init())
        return false;
    // The animation manager comes back with a reference that this method owns, so both ways out
    // release it.
    CCBAnimationManager* animation = nullptr;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_result_pvp3.ccbi", this, &animation);
    if (!root)
    {
        CC_SAFE_RELEASE(animation);
        return false;
    }
    addChild(root);
    const char* sequence = win ? "win" : "lose";
    // A layout without the named sequence gives -1; the window then stays as it was loaded.
    if (animation && animation->getSequenceId(sequence) != -1)
        animation->runAnimationsForSequenceNamed(sequence);
    CC_SAFE_RELEASE(animation);
    // After a loss the two nodes keep the visibility the layout gave them.
    if (win)
    {
        if (m_pFail)
            m_pFail->setVisible(false);
        if (m_pFail1)
            m_pFail1->setVisible(false);
    }
    // A count of 12 is shown as "12"; the label is null when the layout has no CCLabelTTF under
    // that name.
    if (m_pScore)
        m_pScore->setString(std::to_string(count).c_str());
    return true;
}

bool ZR_LayerResultUnionWar::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name || !pNode)
        return false;
    if (std::strcmp(name, "fail") == 0)
    {
        // Dropping the old reference first keeps a name that is assigned twice from leaking. The
        // cast gives null for a node of another type, hence the null-tolerant retain.
        CC_SAFE_RELEASE(m_pFail);
        m_pFail = dynamic_cast<CCMenu*>(pNode);
        CC_SAFE_RETAIN(m_pFail);
    }
    else if (std::strcmp(name, "fail1") == 0)
    {
        CC_SAFE_RELEASE(m_pFail1);
        m_pFail1 = pNode;
        m_pFail1->retain();
    }
    else if (std::strcmp(name, "m_pScore") == 0)
    {
        CC_SAFE_RELEASE(m_pScore);
        m_pScore = dynamic_cast<CCLabelTTF*>(pNode);
        CC_SAFE_RETAIN(m_pScore);
    }
    // A name that matches no member is reported as handled too, as long as the target is this
    // window.
    return true;
}

SEL_MenuHandler ZR_LayerResultUnionWar::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onGerEntranceClick", ZR_LayerResultUnionWar::onGerEntranceClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onEquiEntranceClick", ZR_LayerResultUnionWar::onEquiEntranceClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultUnionWar::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onFightClicked", ZR_LayerResultUnionWar::onFightClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCompareClicked", ZR_LayerResultUnionWar::onCompareClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerResultUnionWar::onBackClicked);
    return nullptr;
}

void ZR_LayerResultUnionWar::leave(int pending)
{
    if (m_bLeaving)
        return;
    // Set before the scene is popped, so a second press can neither pop again nor replace the
    // pending layer.
    m_bLeaving = true;
    // Recorded while the window still exists; with kSceneTipNone an earlier pending value stays
    // untouched.
    if (pending != kSceneTipNone)
        ZR_RoleData::getInstance()->setWillShowLayer((kSceneTipLayerType)pending);
    // Restarts the main music, pops the battle scene and purges what nothing
    // uses; the window may be released there, so nothing of it follows.
    ZR_SceneGame::leaveBattleScene(this);
}

void ZR_LayerResultUnionWar::onBackClicked(CCObject*, unsigned int)
{
    leave(kSceneTipNone);
}

void ZR_LayerResultUnionWar::onGerEntranceClick(CCObject*)
{
    leave(kSceneTipGerList);
}

void ZR_LayerResultUnionWar::onEquiEntranceClick(CCObject*)
{
    leave(kSceneTipEquipList);
}

void ZR_LayerResultUnionWar::onCompareClicked(CCObject*, unsigned int)
{
    // The fighter is looked up in the current sides: after a new fighters
    // reply there is none to compare with, and nothing is sent.
    ZR_UnionWarDataManager* war = ZR_UnionWarDataManager::getInstance();
    ZR_UnionFighter* fighter = war->getNowCheckFighter();
    ZR_FightUnionData* enemy = war->getUinionRight();
    if (!fighter || !enemy)
        return;
    ZR_TeamData::getInstance()->cs_ger_view_other(fighter->getRoleId(), (unsigned short)enemy->getServerId());
}
