/*
 * Builds a window from a layout file and puts off its changes until the next draw. init reads the
 * file named through setWndccb, so that call has to come first. Afterwards the dirty flag and the
 * two replace methods only record work, and visit carries it out before the children are drawn.
 * One child layer at most waits at a time, held by its own reference until visit adds it. onExit
 * clears the animation callback through onRelease, and onEnter installs it again.
 */
#include "ZR_LayerWindowEx.h"

#include "CCBReader/CCBAnimationManager.h"
#include "ZR_LayoutReader.h"
#include "ZR_Modal.h"
#include "cocoa/CCArray.h"

#include "ZR_LayerWindowTransition.h"

USING_NS_CC;
USING_NS_CC_EXT;

ZR_LayerWindowEx::ZR_LayerWindowEx()
    : m_pRootNode(nullptr)
    , m_pAnimationManager(nullptr)
    , m_pPendingLayer(nullptr)
    , m_pCurLayer(nullptr)
    , m_UiDesignSize(0, 0)
{
}

ZR_LayerWindowEx::~ZR_LayerWindowEx()
{
    CC_SAFE_RELEASE(m_pAnimationManager);
    // Still set only when a layer was queued and no draw followed to add it.
    CC_SAFE_RELEASE(m_pPendingLayer);
}

void ZR_LayerWindowEx::setWndccb(std::string path)
{
    m_strCcbFile = path;
}

bool ZR_LayerWindowEx::init()
{
    if (!CCLayer::init())
        return false;

    CCBAnimationManager* timelines = nullptr;
    CCNode* root = zr_window::readLayout(m_strCcbFile.c_str(), this, &timelines);
    if (!root)
        return false;
    m_pRootNode = root;
    // The manager arrives already retained, so it is stored without another retain.
    CC_SAFE_RELEASE(m_pAnimationManager);
    m_pAnimationManager = timelines;
    addChild(root);

    // Runs last, so an override can use the root node and the animation manager.
    onInitDidFinish();
    return true;
}

void ZR_LayerWindowEx::onInitDidFinish()
{
    dirty();
}

void ZR_LayerWindowEx::onEnter()
{
    // Dimming what lies beneath it, it takes the touches while it is up.
    zr_modal::addIfDimming(this);
    // The layer's own enter: this window refreshes while it is drawn, not by a tick.
    CCLayer::onEnter();
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(this, callfunc_selector(ZR_LayerWindowEx::onAnimationComplette));
    dirty();
}

void ZR_LayerWindowEx::onEnterTransitionDidFinish()
{
    CCLayer::onEnterTransitionDidFinish();
}

void ZR_LayerWindowEx::onExit()
{
    CCLayer::onExit();
    onRelease();
}

void ZR_LayerWindowEx::onExitTransitionDidStart()
{
    CCLayer::onExitTransitionDidStart();
}

void ZR_LayerWindowEx::onRelease()
{
    // The manager holds its callback target: clearing it lets the window go.
    if (m_pAnimationManager)
        m_pAnimationManager->setAnimationCompletedCallback(nullptr, nullptr);
}

void ZR_LayerWindowEx::visit()
{
    if (m_bDirty)
    {
        // The refresh comes before the swap, so a layer queued inside onResetWnd goes in during
        // this same draw.
        onResetWnd();
        m_bDirty = false;
    }
    if (m_pPendingLayer)
    {
        // The current layer may have been taken out by other code meanwhile.
        if (m_pCurLayer && m_pChildren && m_pChildren->containsObject(m_pCurLayer))
            removeChild(m_pCurLayer, true);
        CCLayer* layer = m_pPendingLayer;
        // The slot is emptied before addChild, which can run the layer's onEnter: a replacement
        // queued from there is kept for the next draw.
        m_pPendingLayer = nullptr;
        addChild(layer);
        // The child list now holds the layer, so the reference taken when it was queued can go.
        layer->release();
        m_pCurLayer = layer;
    }
    CCLayer::visit();
}

void ZR_LayerWindowEx::replaceChildLayer(CCLayer* layer)
{
    // The first request wins: with A waiting, a call with B leaves A queued and takes no reference
    // to B.
    if (m_pPendingLayer || !layer)
        return;
    m_pPendingLayer = layer;
    m_pPendingLayer->retain();
}

void ZR_LayerWindowEx::replaceTransitionLayer(ZR_LayerWindowTransition* layer)
{
    if (m_pPendingLayer || !layer)
        return;
    CCLayer* current = m_pCurLayer;
    // m_pCurLayer holds no reference, so it is handed on only while the child list still contains
    // it.
    if (current && !(m_pChildren && m_pChildren->containsObject(current)))
        current = nullptr;
    layer->setTransitionFrom(current, this);
    m_pPendingLayer = layer;
    m_pPendingLayer->retain();
}

void ZR_LayerWindowEx::onMessage(unsigned int id, CCObject* data)
{
    (void)id;
    (void)data;
}

CCSize ZR_LayerWindowEx::getUiDesignSize()
{
    return m_UiDesignSize;
}

void ZR_LayerWindowEx::playCcbAnimation(std::string name)
{
    if (m_pAnimationManager && !name.empty())
        m_pAnimationManager->runAnimationsForSequenceNamed(name.c_str());
}

void ZR_LayerWindowEx::onAnimationComplette()
{
}

bool ZR_LayerWindowEx::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    (void)pTarget;
    (void)pMemberVariableName;
    (void)pNode;
    return false;
}

SEL_MenuHandler ZR_LayerWindowEx::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWindowEx::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    (void)pTarget;
    (void)pSelectorName;
    return nullptr;
}
