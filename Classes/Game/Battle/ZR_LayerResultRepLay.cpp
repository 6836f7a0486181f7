/*
 * Builds the window shown once a stored fight has been played back and passes the player's choice
 * on to the battle scene. create() runs init(), which reads the layout; during that read
 * onAssignCCBMemberVariable ties named nodes to the members, so columns and labels are usable only
 * afterwards. init() then asks the scene for the fighters of both sides, stacks a card for each
 * and takes the outcome from the health left on side 1. Both button handlers check m_bLeaving
 * first.
 */
#include "ZR_LayerResultRepLay.h"

#include <cstring>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Modal.h"
#include "label_nodes/CCLabelTTF.h"
#include "ZR_NetStructFight.h"
#include "ZR_NodeReplayGerUnite.h"
#include "ZR_NodeShow.h"
#include "ZR_SceneGame.h"
#include "ZR_BattleBind.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_compareteam3.ccbi";

using zr_battle::bindMember;

}  // namespace

ZR_LayerResultRepLay::ZR_LayerResultRepLay()
    : enemy_role_name(nullptr)
    , my_role_name(nullptr)
    , enemy_pos(nullptr)
    , my_pos(nullptr)
    , m_pNodeSuccess(nullptr)
    , m_pNodeFailed(nullptr)
    , m_bLeaving(false)
{
}

// Each non-null member gives up one reference here, so whatever binds a member must have taken
// one.
ZR_LayerResultRepLay::~ZR_LayerResultRepLay()
{
    CC_SAFE_RELEASE(enemy_role_name);
    CC_SAFE_RELEASE(my_role_name);
    CC_SAFE_RELEASE(enemy_pos);
    CC_SAFE_RELEASE(my_pos);
    CC_SAFE_RELEASE(m_pNodeSuccess);
    CC_SAFE_RELEASE(m_pNodeFailed);
}

ZR_LayerResultRepLay* ZR_LayerResultRepLay::create(ZR_SceneGame* scene)
{
    ZR_LayerResultRepLay* window = new ZR_LayerResultRepLay();
    if (window->init(scene))
    {
        window->autorelease();
        return window;
    }
    // The window is not in the autorelease pool yet, so it is deleted directly.
    delete window;
    return nullptr;
}

bool ZR_LayerResultRepLay::init(ZR_SceneGame* scene)
{
    if (!CCLayer::init())
        return false;
    // Shown over the fight: only its own controls take touches.
    zr_modal::add(this);
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    bool survivor = false;
    for (int side : {1, 0})
    {
        CCNode* column = side == 1 ? my_pos : enemy_pos;
        int placed = 0;
        for (int i = 0; scene && i < 6; ++i)
        {
            ZR_NodeShow* actor = scene->getActorByindexAndType(i, side);
            const p_fighter* fighter = actor ? actor->getFighter() : nullptr;
            if (!fighter)
                continue;
            // Checked before the card is made, so a missing column or card cannot change the
            // outcome. One side 1 fighter with 1 health left is enough for success.
            if (side == 1 && fighter->gerHp > 0)
                survivor = true;
            ZR_NodeReplayGerUnite* card =
                ZR_NodeReplayGerUnite::create(fighter->gerTypeID, fighter->gerQuality, 0, fighter->gerHp < 1);
            if (!card || !column)
                continue;
            const CCSize size = column->getContentSize();
            // Each card sits one column height below the last: with a height of 100, y is 50, -50,
            // then -150. Empty slots leave no gap, because placed counts only the cards added.
            card->setPosition(CCPoint(size.width / 2, (0.5f - placed) * size.height));
            column->addChild(card);
            ++placed;
        }
    }
    // Without a scene no fighter is looked at, so the failure mark shows.
    if (m_pNodeSuccess)
        m_pNodeSuccess->setVisible(survivor);
    if (m_pNodeFailed)
        m_pNodeFailed->setVisible(!survivor);
    if (my_role_name)
        my_role_name->setString(scene ? scene->getDefenceName() : "");
    if (enemy_role_name)
        enemy_role_name->setString(scene ? scene->getAttackName() : "");
    return true;
}

bool ZR_LayerResultRepLay::showsSuccess() const
{
    return m_pNodeSuccess && m_pNodeSuccess->isVisible();
}

bool ZR_LayerResultRepLay::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    return bindMember("enemy_role_name", name, pNode, enemy_role_name)
           || bindMember("my_role_name", name, pNode, my_role_name) || bindMember("enemy_pos", name, pNode, enemy_pos)
           || bindMember("my_pos", name, pNode, my_pos) || bindMember("m_pNodeSuccess", name, pNode, m_pNodeSuccess)
           || bindMember("m_pNodeFailed", name, pNode, m_pNodeFailed);
}

SEL_MenuHandler ZR_LayerResultRepLay::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultRepLay::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onReplayClicked", ZR_LayerResultRepLay::onReplayClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerResultRepLay::onBackClicked);
    return nullptr;
}

void ZR_LayerResultRepLay::onReplayClicked(CCObject*, unsigned int)
{
    if (m_bLeaving)
        return;
    ZR_SceneGame* scene = dynamic_cast<ZR_SceneGame*>(getParent());
    // Removal may drop the last reference to the window, so an extra one is held until the handler
    // is done. The scene is looked up earlier because removal clears the parent.
    retain();
    if (scene)
        scene->rePlay();
    removeFromParentAndCleanup(true);
    release();
}

void ZR_LayerResultRepLay::onBackClicked(CCObject*, unsigned int)
{
    if (m_bLeaving)
        return;
    // Set before leaving, so a second tap on either button does nothing.
    m_bLeaving = true;
    ZR_SceneGame::leaveBattleScene(this);
}
