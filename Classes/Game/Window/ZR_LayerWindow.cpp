#include "ZR_LayerWindow.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "CCDirector.h"
#include "base_nodes/CCStageEntry.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Modal.h"
#include "Util.h"

USING_NS_CC;

namespace {

// Every window alive, so that a window going away can clear the links that
// other windows keep to it without a reference.
std::unordered_set<ZR_LayerWindow*>& liveWindows()
{
    // Never freed: windows may still go during exit.
    static std::unordered_set<ZR_LayerWindow*>* windows = new std::unordered_set<ZR_LayerWindow*>();
    return *windows;
}

// The window now taking another's place in the scene graph.
ZR_LayerWindow* s_placing = nullptr;

// The refresh tick's interval while the window is clean: one it never reaches, so
// that a still screen leaves nothing due and the main loop can sleep. dirty() sets
// the interval to 0 on the running timer, which keeps its place among the timers
// and fires at its next step, as a tick of every frame would.
const float kCleanTickInterval = 1.0e9f;

// A window put on the stage on its own straight over a scene's content: on the
// scene, or on a layer of the scene's own that is not a window (a fight's).
bool overTheScene(CCNode* window)
{
    CCNode* parent = window->getParent();
    if (!parent)
        return false;
    if (dynamic_cast<CCScene*>(parent))
    {
        // Over something the scene shows beneath it.
        CCArray* children = parent->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
        {
            CCNode* other = static_cast<CCNode*>(children->objectAtIndex(i));
            if (other != window && other->isVisible() && other->getZOrder() <= window->getZOrder())
                return true;
        }
        return false;
    }
    return !dynamic_cast<ZR_LayerWindow*>(parent) && dynamic_cast<CCScene*>(parent->getParent());
}

}  // namespace

ZR_LayerWindow::ZR_LayerWindow()
    : m_bDirty(false)
    , m_bReleaseChain(false)
    , m_pLogicParent(nullptr)
    , m_pSubLayer(nullptr)
    , m_pHeldParent(nullptr)
    , m_pTutorialNodes(new CCArray())
{
    liveWindows().insert(this);
}

ZR_LayerWindow::~ZR_LayerWindow()
{
    zr_modal::remove(this);
    if (m_bReleaseChain)
        releaseLogicParentAndSubLayer(this);
    releaseSubLayerPtr(this);
    CC_SAFE_RELEASE(m_pHeldParent);
    CC_SAFE_RELEASE(m_pTutorialNodes);
    m_pHeldParent = nullptr;
    m_pLogicParent = nullptr;
    m_pSubLayer = nullptr;

    std::unordered_set<ZR_LayerWindow*>& windows = liveWindows();
    windows.erase(this);
    for (ZR_LayerWindow* window : windows)
    {
        if (window->m_pSubLayer == this)
            window->m_pSubLayer = nullptr;
        if (window->m_pLogicParent == this)
            window->m_pLogicParent = nullptr;
    }
}

bool ZR_LayerWindow::isTutorialLevel()
{
    return ZR_RoleData::getInstance()->getLevel() <= kTutorialMaxRoleLevel;
}

void ZR_LayerWindow::onEnter()
{
    // Put on its own over what the scene shows (a window entering with its scene
    // is part of it), or dimming what lies beneath it however it is shown: it
    // takes the touches while it is up.
    if (!zr_modal::isModal(this))
    {
        if (ccNodeJoiningStage() == this && s_placing != this && overTheScene(this))
        {
            ZR_LayerTutorial* pointer = dynamic_cast<ZR_LayerTutorial*>(this);
            zr_modal::add(this, pointer ? pointer->getTarget() : nullptr);
        }
        else
            zr_modal::addIfDimming(this);
    }
    CCLayer::onEnter();
    if (isTutorialLevel())
        onCheckTutorial();
    schedule(schedule_selector(ZR_LayerWindow::tickDirty), m_bDirty ? 0.0f : kCleanTickInterval);
}

bool ZR_LayerWindow::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    (void)pTouch;
    (void)pEvent;
    return true;
}

// ---- chaining ---------------------------------------------------------------

ZR_LayerWindow* ZR_LayerWindow::getLogicParent()
{
    if (m_pLogicParent)
        return m_pLogicParent;
    return dynamic_cast<ZR_LayerWindow*>(getParent());
}

void ZR_LayerWindow::setLogicParent(ZR_LayerWindow* window)
{
    CC_SAFE_RETAIN(window);
    // A window given a new logic parent lets go of the one it held before.
    CC_SAFE_RELEASE(m_pHeldParent);
    m_pLogicParent = window;
    m_pHeldParent = window;
}

ZR_LayerWindow* ZR_LayerWindow::getSubLayer()
{
    return m_pSubLayer;
}

void ZR_LayerWindow::setSubLayer(ZR_LayerWindow* window)
{
    m_pSubLayer = window;
}

void ZR_LayerWindow::releaseSubLayerPtr(ZR_LayerWindow* window)
{
    if (!window)
        return;
    if (window->m_pLogicParent && window->m_pLogicParent->m_pSubLayer == window)
        window->m_pLogicParent->m_pSubLayer = nullptr;
    ZR_LayerWindow* parent = dynamic_cast<ZR_LayerWindow*>(window->getParent());
    if (parent && parent->m_pSubLayer == window)
        parent->m_pSubLayer = nullptr;
}

void ZR_LayerWindow::releaseLogicParentAndSubLayer(ZR_LayerWindow* window)
{
    // Deepest sub-layer first; each window is visited once even if links loop.
    std::vector<ZR_LayerWindow*> subLayers;
    std::unordered_set<ZR_LayerWindow*> seen;
    for (ZR_LayerWindow* w = window; w && seen.insert(w).second; w = w->m_pSubLayer)
        subLayers.push_back(w);

    std::unordered_set<ZR_LayerWindow*> stopped;
    for (std::vector<ZR_LayerWindow*>::reverse_iterator it = subLayers.rbegin(); it != subLayers.rend(); ++it)
    {
        for (ZR_LayerWindow* parent = (*it)->m_pLogicParent; parent && stopped.insert(parent).second;
             parent = parent->m_pLogicParent)
            parent->cleanup();
    }
}

void ZR_LayerWindow::takeMyPlace(CCNode* parent, ZR_LayerWindow* window)
{
    // It takes this window's kind, not that of a window shown over the scene.
    ZR_LayerWindow* outer = s_placing;
    s_placing = window;
    parent->addChild(window, window->getZOrder(), window->getTag());
    s_placing = outer;
    parent->getChildren()->exchangeObject(window, this);
}

void ZR_LayerWindow::pushLayer(ZR_LayerWindow* window, bool takePlace)
{
    if (!window || window == this)
        return;
    if (takePlace)
    {
        CCNode* parent = getParent();
        if (!parent)
            return;
        // In the place of a window shown over others, it is shown over them too.
        if (zr_modal::standsOverOthers(this) && !zr_modal::isModal(window))
            zr_modal::add(window);
        takeMyPlace(parent, window);
        window->setLogicParent(this);
        ZR_LayerWindow* parentWindow = dynamic_cast<ZR_LayerWindow*>(parent);
        if (parentWindow)
            parentWindow->m_pSubLayer = window;
        // Kept alive by `window`; its actions and timers wait until it comes back.
        parent->removeChild(this, false);
    }
    else
    {
        // Opened over this window: a pop-up, unless this window holds pages
        // (its sub-layer is the page it shows).
        if (!zr_modal::holdsPages(this) && !zr_modal::isModal(window))
            zr_modal::add(window);
        m_pSubLayer = window;
        addChild(window, window->getZOrder());
    }
}

void ZR_LayerWindow::popLayer(bool refreshBelow)
{
    CCNode* parent = getParent();
    if (m_pLogicParent)
    {
        // A window off the stage has no place to give back.
        if (!parent)
            return;
        ZR_LayerWindow* below = m_pLogicParent;
        if (refreshBelow)
            below->dirty();
        // The reference to `below` stays held until this window goes.
        m_pLogicParent = below->m_pLogicParent;
        if (!below->getParent())
            takeMyPlace(parent, below);
        ZR_LayerWindow* parentWindow = dynamic_cast<ZR_LayerWindow*>(parent);
        if (parentWindow)
            parentWindow->m_pSubLayer = below;
        releaseSubLayerPtr(this);
        removeFromParentAndCleanup(true);
    }
    else
    {
        ZR_LayerWindow* parentWindow = dynamic_cast<ZR_LayerWindow*>(parent);
        if (refreshBelow && parentWindow)
        {
            parentWindow->dirty();
            parentWindow->m_pSubLayer = nullptr;
        }
        releaseSubLayerPtr(this);
        removeFromParentAndCleanup(true);
    }
}

void ZR_LayerWindow::popLayer1()
{
    popLayer(false);
}

void ZR_LayerWindow::replaceLayer(ZR_LayerWindow* window, bool dropChain)
{
    m_bReleaseChain = dropChain;
    CCNode* parent = getParent();
    if (!parent || !window || window == this)
        return;
    // In the place of a window shown over others, it is shown over them too.
    if (zr_modal::standsOverOthers(this) && !zr_modal::isModal(window))
        zr_modal::add(window);
    takeMyPlace(parent, window);
    if (m_pLogicParent && !dropChain)
        window->setLogicParent(m_pLogicParent);
    ZR_LayerWindow* parentWindow = dynamic_cast<ZR_LayerWindow*>(parent);
    if (parentWindow)
        parentWindow->m_pSubLayer = window;
    releaseSubLayerPtr(this);
    removeFromParentAndCleanup(true);
}

// ---- deferred refresh ---------------------------------------------------------

void ZR_LayerWindow::dirty()
{
    m_bDirty = true;
    setRefreshTickInterval(0.0f);
}

void ZR_LayerWindow::setRefreshTickInterval(float interval)
{
    // Before the window's first onEnter there is no tick yet; onEnter schedules it.
    Util::setTimerInterval(this, schedule_selector(ZR_LayerWindow::tickDirty), interval);
}

void ZR_LayerWindow::onDirtyOver(float dt)
{
    (void)dt;
    onResetWnd();
}

void ZR_LayerWindow::onResetWnd()
{
}

bool ZR_LayerWindow::canResetWnd()
{
    return true;
}

void ZR_LayerWindow::tickDirty(float dt)
{
    (void)dt;
    if (m_bDirty)
    {
        onResetWnd();
        m_bDirty = false;
    }
    setRefreshTickInterval(kCleanTickInterval);
}

// ---- tutorial hook --------------------------------------------------------------

bool ZR_LayerWindow::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (!isTutorialLevel())
    {
        m_pTutorialNodes->removeAllObjects();
        return false;
    }
    if (pTarget != this || !pNode || !pMemberVariableName || strcmp(pMemberVariableName, "tutorial") != 0)
        return false;
    pNode->setZOrder(kZRTutorialAnchorZOrder);
    if (m_pTutorialNodes->count() == 0)
        schedule(schedule_selector(ZR_LayerWindow::tickTutorial));
    m_pTutorialNodes->addObject(pNode);
    return true;
}

void ZR_LayerWindow::tickTutorial(float dt)
{
    (void)dt;
    if (m_pTutorialNodes->count() == 0 || !isTutorialLevel())
    {
        unschedule(schedule_selector(ZR_LayerWindow::tickTutorial));
        return;
    }
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (!tutorial->getIsNeedOpen())
        return;
    switch (tutorial->getTutorialTpye())
    {
    case kTutorialTrackSecond:
        if (tutorial->getStatusID(kTutorialTrackSecond) < kTutorialSecondFinished
            && tutorial->getStatusID(kTutorialTrackSecond) != kTutorialSecondHalf
            && tutorial->getCurTypeID(kTutorialTrackSecond) != kTutorialSecondHalfStep)
            onCheckTutorial();
        break;
    case kTutorialTrackMain:
        if (tutorial->getStatusID(kTutorialTrackMain) < kTutorialMainFinished)
            onCheckTutorial();
        break;
    default:
        break;
    }
}

void ZR_LayerWindow::onCheckTutorial()
{
    if (!isTutorialLevel())
    {
        m_pTutorialNodes->removeAllObjects();
        unschedule(schedule_selector(ZR_LayerWindow::tickTutorial));
        return;
    }
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    for (int i = (int)m_pTutorialNodes->count() - 1; i >= 0; --i)
    {
        CCNode* node = dynamic_cast<CCNode*>(m_pTutorialNodes->objectAtIndex(i));
        if (!node || !tutorial->canTriggerByTagID(node->getTag()))
            continue;

        const int tag = node->getTag();
        CCNode* overlay = nullptr;
        if (tag < kTutorialStoryTagFirst)
        {
            CCLog("position tag: %d ", tag);
            overlay = ZR_LayerTutorial::create(node);
            if (overlay)
            {
                CCNode* parent = node->getParent();
                overlay->setPosition(parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition());
            }
        }
        else
        {
            CCLog("story tag: %d ", tag);
            overlay = ZR_LayerTutorialDialog::create();
            if (overlay)
                overlay->setPosition(CCPointZero);
        }
        CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
        if (overlay && scene)
        {
            // Tagged with the anchor's tag: completing the step removes it by that tag.
            overlay->setTag(tag);
            scene->addChild(overlay, kZRTutorialOverlayZOrder);
            tutorial->setIsOpen(true);
        }
        return;
    }
}

CCNode* ZR_LayerWindow::getCurTutorialNode()
{
    const int tag = ZR_TutorialManager::getInstance()->getTutorialNodeTag();
    if (tag < 0)
        return nullptr;
    for (int i = (int)m_pTutorialNodes->count() - 1; i >= 0; --i)
    {
        CCNode* node = dynamic_cast<CCNode*>(m_pTutorialNodes->objectAtIndex(i));
        if (node && node->getTag() == tag)
            return node;
    }
    return nullptr;
}
