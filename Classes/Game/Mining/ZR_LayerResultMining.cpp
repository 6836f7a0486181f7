/*
 * Shows the result of a mine fight: init() reads the layout, starts the win or lose timeline and
 * writes the coin text. Closing leaves the battle scene and then sends "mine_msg_attack" through
 * ZR_MiningDataManager. The window is the animation manager's callback target only while the
 * timeline runs and the window is on screen.
 */
#include "ZR_LayerResultMining.h"

#include "CCBReader/CCBAnimationManager.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_result_mining.ccbi";
const char* const kAttackMessage = "mine_msg_attack";

}  // namespace

ZR_LayerResultMining::ZR_LayerResultMining() : text_coin(nullptr), m_pAnimationManager(nullptr), m_bClosed(false)
{
}

ZR_LayerResultMining::~ZR_LayerResultMining()
{
    CC_SAFE_RELEASE(text_coin);
    // The animation manager may outlive this window, so it must not keep it as a target.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
}

ZR_LayerResultMining* ZR_LayerResultMining::create(int coin, bool won)
{
    ZR_LayerResultMining* window = new ZR_LayerResultMining();
    if (window->init(coin, won))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerResultMining::init(int coin, bool won)
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    // A lower number gets touches first in cocos2d, so this puts the window's controls one step
    // ahead of menus at the default priority.
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    m_sequence = won ? "win" : "lose";
    if (m_pAnimationManager)
    {
        // Set before the run, so the end of the timeline is not missed.
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerResultMining::animationOver));
        m_pAnimationManager->runAnimationsForSequenceNamed(m_sequence.c_str());
    }
    // A gain of 250 reads "+250", and none reads "+0".
    if (text_coin)
        text_coin->setString(("+" + std::to_string(coin)).c_str());
    return true;
}

// Leaving the screen can come before the timeline ends, so the callback is cleared here too and
// does not wait for animationOver().
void ZR_LayerResultMining::onExit()
{
    CCLayer::onExit();
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

bool ZR_LayerResultMining::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    return zr_window::bind(name, "text_coin", pNode, text_coin);
}

SEL_MenuHandler ZR_LayerResultMining::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerResultMining::onCloseClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerResultMining::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerResultMining::animationOver()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerResultMining::onCloseClick(CCObject*)
{
    // A second click must not leave the battle scene again, since that would pop another scene.
    if (m_bClosed)
        return;
    m_bClosed = true;
    // Leaving the scene can drop the last other reference to this window. The extra one keeps it
    // alive until release(), after which no member may be touched.
    retain();
    // The main music, the pop, and the unused frames and textures dropped.
    ZR_SceneGame::leaveBattleScene(this);
    ZR_MiningDataManager::SendNotifyMessage(kAttackMessage);
    release();
}
