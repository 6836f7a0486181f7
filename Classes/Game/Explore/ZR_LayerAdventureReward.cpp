/*
 * Shows the gains of one explore step and, when the layout's animation ends, chooses the window or
 * action that follows. The caller creates the layer, fills it through the setters and adds it to
 * the scene; setHasNext and setIsUpdate also store what onAnimationOver decides by, so they must
 * be called before the animation is over. A found encounter goes before a level gain, and a level
 * gain before the next automatic step. The layer then closes itself.
 */
#include "ZR_LayerAdventureReward.h"

#include "CCBReader/CCBAnimationManager.h"
#include "CCDirector.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "menu_nodes/CCMenu.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Explore/ZR_LayerAdventureCollectReward.h"
#include "Game/Explore/ZR_NodeAdventureDetail.h"
#include "Game/Explore/ZR_NodeQuickSearch.h"
#include "Game/Role/ZR_LayerRoleLevelUp.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_adventure_2.ccbi";
const int kPopupZ = 4;

// A label that the layout does not provide is skipped, so the setters work with a partial layout.
void setNumber(CCLabelTTF* label, int value)
{
    if (label)
        label->setString(ZR_Format::fill("%d", {value}).c_str());
}

}  // namespace

ZR_LayerAdventureReward::ZR_LayerAdventureReward()
    : m_pRoleExp(nullptr), m_pGerExp(nullptr), m_pCoin(nullptr), m_pCrit(nullptr), m_pNodeFull(nullptr),
      m_pNodeCrit(nullptr), m_pAnimationManager(nullptr), m_bHasNext(false), m_nLevel(0), m_nDiscovery(0),
      m_nEnergy(0)
{
}

ZR_LayerAdventureReward::~ZR_LayerAdventureReward()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pRoleExp);
    CC_SAFE_RELEASE(m_pGerExp);
    CC_SAFE_RELEASE(m_pCoin);
    CC_SAFE_RELEASE(m_pCrit);
    CC_SAFE_RELEASE(m_pNodeFull);
    CC_SAFE_RELEASE(m_pNodeCrit);
}

ZR_LayerAdventureReward* ZR_LayerAdventureReward::create()
{
    ZR_LayerAdventureReward* popup = new ZR_LayerAdventureReward();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

bool ZR_LayerAdventureReward::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(
            this, callfunc_selector(ZR_LayerAdventureReward::onAnimationOver));
    // The layer registers through registerWithTouchDispatcher when it enters the scene, not at
    // this call.
    setTouchEnabled(true);
    return true;
}

void ZR_LayerAdventureReward::registerWithTouchDispatcher()
{
    // The last argument makes the layer swallow the touches it claims. As ccTouchBegan claims each
    // one, delegates with a later priority get none while the window is open.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, -128, true);
}

bool ZR_LayerAdventureReward::ccTouchBegan(CCTouch*, CCEvent*)
{
    return true;
}

void ZR_LayerAdventureReward::setRoleExp(int value) { setNumber(m_pRoleExp, value); }
void ZR_LayerAdventureReward::setGerExp(int value) { setNumber(m_pGerExp, value); }
void ZR_LayerAdventureReward::setConin(int value) { setNumber(m_pCoin, value); }

// Multiples 0 and 1 mean no bonus and hide the node; 3 shows it with the text "3倍暴击".
void ZR_LayerAdventureReward::setCrit(unsigned char multiple)
{
    if (multiple < 2)
    {
        if (m_pNodeCrit)
            m_pNodeCrit->setVisible(false);
        return;
    }
    if (m_pNodeCrit)
        m_pNodeCrit->setVisible(true);
    if (m_pCrit)
        m_pCrit->setString(ZR_Format::fill("%d倍暴击", {(int)multiple}).c_str());
}

void ZR_LayerAdventureReward::setHasNext(bool found)
{
    // Stored before the early return below, so the next step is still known when the layout has no
    // full notice.
    m_bHasNext = found;
    const int n = (int)ZR_ExplorerManager::getInstance()->getExplorerArray()->count();
    const int f = (int)ZR_RoleData::getInstance()->getEnCounterFreeNum();
    if (!m_pNodeFull)
        return;
    // A new encounter is already counted in n.
    m_pNodeFull->setVisible(found ? n >= 7 + f : n >= 6 + f);
}

// Takes the values from before the step. If this is not called, the level stays 0 and any higher
// role level counts as a gain.
void ZR_LayerAdventureReward::setIsUpdate(int level, int discoveryTimes, int energy)
{
    m_nLevel = level;
    m_nDiscovery = discoveryTimes;
    m_nEnergy = energy;
}

void ZR_LayerAdventureReward::onAnimationOver()
{
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // Held until popLayer has run, since closing may drop the last reference while this method is
    // still working.
    retain();
    if (m_bHasNext)
    {
        CCArray* active = ZR_ExplorerManager::getInstance()->getExplorerArray();
        // New encounters are expected at the end of the array. The count is tested first because
        // count() - 1 would wrap around on an empty array; the null that results leads to the
        // detail node.
        ZR_ExplorerData* newest =
            active->count() ? static_cast<ZR_ExplorerData*>(active->objectAtIndex(active->count() - 1)) : nullptr;
        if (newest && newest->getType() == 4)
        {
            if (ZR_LayerAdventureCollectReward* collect = ZR_LayerAdventureCollectReward::create(newest))
            {
                // The level gain is not shown in this branch. The old values travel with the
                // collect pop-up, which compares the level again when it is committed.
                collect->setPreLevel(m_nLevel);
                collect->setPreDis(m_nDiscovery);
                collect->setPreEnergy(m_nEnergy);
                if (scene)
                    scene->addChild(collect, kPopupZ);
            }
        }
        else if (ZR_NodeAdventureDetail* detail = ZR_NodeAdventureDetail::create())
        {
            detail->setPreLevel(m_nLevel);
            detail->setPreDis(m_nDiscovery);
            detail->setPreEnergy(m_nEnergy);
            if (scene)
                scene->addChild(detail, kPopupZ);
        }
    }
    else if (m_nLevel < (int)ZR_RoleData::getInstance()->getLevel())
    {
        // A level gain ends the automatic run, so the flag is cleared before the window opens.
        ZR_LayerAdventure::setAutoOn(false);
        if (ZR_LayerRoleLevelUp* up = ZR_LayerRoleLevelUp::create(m_nLevel, m_nDiscovery, m_nEnergy))
            if (scene)
                scene->addChild(up, kPopupZ);
    }
    else if (ZR_LayerAdventure::isAutoOn())
    {
        // Reached with no encounter found and no level gained, so the next step can start
        // directly; if the map is not on the scene, nothing is started.
        if (ZR_LayerAdventure* map = ZR_LayerAdventure::findOnScene())
            if (ZR_NodeQuickSearch* quick = map->getQuick())
                quick->onActivityClicked(nullptr);
    }
    popLayer(false);
    release();
}

bool ZR_LayerAdventureReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    // Each string must equal the member name given in the layout; names that match none are passed
    // on to the base class.
    return zr_window::bind(name, "m_pRoleExp", pNode, m_pRoleExp) ||
           zr_window::bind(name, "m_pGerExp", pNode, m_pGerExp) ||
           zr_window::bind(name, "m_pCoin", pNode, m_pCoin) || zr_window::bind(name, "m_pCrit", pNode, m_pCrit) ||
           zr_window::bind(name, "m_pNodeFull", pNode, m_pNodeFull) ||
           zr_window::bind(name, "m_pNodeCrit", pNode, m_pNodeCrit) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
