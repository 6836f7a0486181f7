/*
 * Performs one-shot changes to a node, or calls back into an object, as actions that finish in one
 * step. step() leads to the virtual update(), where each action does its work whatever time it is
 * passed. m_pTarget is the node acted on, while the callback actions also keep a retained
 * m_pSelectorTarget whose method they call. Copying starts in the most derived class and passes
 * the zone up through its bases, each adding its own state. The create() functions return
 * autoreleased objects, so a caller that keeps one must retain it.
 */
#include "actions/CCActionInstant.h"

#include "actions/CCActionCopy.h"
#include "base_nodes/CCNode.h"
#include "ccMacros.h"

#if defined(__has_include)
#if __has_include("sprite_nodes/CCSprite.h")
#include "sprite_nodes/CCSprite.h"
// Tested by CCFlipX and CCFlipY. The two checks above are nested because a preprocessor without
// __has_include could not parse its use in a single condition.
#define CC_ACTIONS_HAVE_SPRITE 1
#endif
#endif

NS_CC_BEGIN

// CCActionInstant

CCActionInstant::CCActionInstant()
{
}

CCObject* CCActionInstant::copyWithZone(CCZone* pZone)
{
    // Stays NULL unless actionCopyTarget() sets it, in which case this call owns the zone. It is
    // freed only after the base class has run, since the base works with the zone too. The other
    // copyWithZone() methods here keep the same order.
    CCZone* pNewZone = NULL;
    CCActionInstant* pRet = actionCopyTarget<CCActionInstant>(pZone, pNewZone);
    CCFiniteTimeAction::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

bool CCActionInstant::isDone()
{
    // True even before the first step, so a caller has to step the action before asking, or its
    // work would be skipped.
    return true;
}

void CCActionInstant::step(float dt)
{
    CC_UNUSED_PARAM(dt);
    // Passes 1, the end of the progress range, whatever dt is. Nothing records that the work was
    // done, so a second step repeats it: CCToggleVisibility stepped twice leaves the node as it
    // was.
    update(1);
}

void CCActionInstant::update(float time)
{
    CC_UNUSED_PARAM(time);
}

CCFiniteTimeAction* CCActionInstant::reverse()
{
    // copy() goes through the virtual copyWithZone(), so the result has the runtime type of this
    // action. Classes that don't override reverse() get a repeat: that undoes a toggle, but a
    // CCPlace just sets the same position again. autorelease() gives up the reference that copy()
    // returned.
    return static_cast<CCFiniteTimeAction*>(copy()->autorelease());
}

// CCShow

CCShow* CCShow::create()
{
    CCShow* pRet = new CCShow();
    pRet->autorelease();
    return pRet;
}

void CCShow::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (m_pTarget)
    {
        m_pTarget->setVisible(true);
    }
}

CCFiniteTimeAction* CCShow::reverse()
{
    // The opposite is fixed and not remembered: a node that was already visible before CCShow ends
    // up hidden after the reverse.
    return CCHide::create();
}

CCObject* CCShow::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCShow* pRet = actionCopyTarget<CCShow>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

// CCHide

CCHide* CCHide::create()
{
    CCHide* pRet = new CCHide();
    pRet->autorelease();
    return pRet;
}

void CCHide::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (m_pTarget)
    {
        m_pTarget->setVisible(false);
    }
}

CCFiniteTimeAction* CCHide::reverse()
{
    return CCShow::create();
}

CCObject* CCHide::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCHide* pRet = actionCopyTarget<CCHide>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

// CCToggleVisibility

CCToggleVisibility* CCToggleVisibility::create()
{
    CCToggleVisibility* pRet = new CCToggleVisibility();
    pRet->autorelease();
    return pRet;
}

void CCToggleVisibility::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (m_pTarget)
    {
        // Reads the state when it runs, not when it is created, so the result depends on what
        // earlier actions did to the node.
        m_pTarget->setVisible(!m_pTarget->isVisible());
    }
}

CCObject* CCToggleVisibility::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCToggleVisibility* pRet = actionCopyTarget<CCToggleVisibility>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

// CCRemoveSelf

CCRemoveSelf* CCRemoveSelf::create(bool isNeedCleanUp)
{
    CCRemoveSelf* pRet = new CCRemoveSelf();
    pRet->init(isNeedCleanUp);
    pRet->autorelease();
    return pRet;
}

bool CCRemoveSelf::init(bool isNeedCleanUp)
{
    m_bIsNeedCleanUp = isNeedCleanUp;
    return true;
}

void CCRemoveSelf::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (m_pTarget)
    {
        // Must stay the last use of m_pTarget, because the parent may hold the final reference to
        // the node and removal drops it.
        m_pTarget->removeFromParentAndCleanup(m_bIsNeedCleanUp);
    }
}

CCFiniteTimeAction* CCRemoveSelf::reverse()
{
    // Gives another removal with the same flag. It does not put the node back, as the former
    // parent is not stored.
    return CCRemoveSelf::create(m_bIsNeedCleanUp);
}

CCObject* CCRemoveSelf::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCRemoveSelf* pRet = actionCopyTarget<CCRemoveSelf>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    // The flag belongs to this class, so the base copy above does not carry it over; without this
    // line a copy would use the constructor's true.
    pRet->init(m_bIsNeedCleanUp);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

// CCFlipX, CCFlipY: only sprites flip

CCFlipX* CCFlipX::create(bool x)
{
    CCFlipX* pRet = new CCFlipX();
    pRet->initWithFlipX(x);
    pRet->autorelease();
    return pRet;
}

bool CCFlipX::initWithFlipX(bool x)
{
    m_bFlipX = x;
    return true;
}

void CCFlipX::update(float time)
{
    CC_UNUSED_PARAM(time);
#ifdef CC_ACTIONS_HAVE_SPRITE
    // The cast yields NULL both for a node that is not a sprite and for a missing target, so one
    // test covers the two cases.
    CCSprite* pSprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (pSprite)
    {
        pSprite->setFlipX(m_bFlipX);
        return;
    }
#endif
    // Also reached for any target when sprite support was not compiled in; the node is left
    // unchanged.
    CCLOG("cocos2d: CCFlipX: the target is not a sprite");
}

CCFiniteTimeAction* CCFlipX::reverse()
{
    // Sets the opposite absolute value instead of restoring the old one. A sprite already flipped
    // before CCFlipX(true) is unflipped after the reverse.
    return CCFlipX::create(!m_bFlipX);
}

CCObject* CCFlipX::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCFlipX* pRet = actionCopyTarget<CCFlipX>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    pRet->initWithFlipX(m_bFlipX);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

CCFlipY* CCFlipY::create(bool y)
{
    CCFlipY* pRet = new CCFlipY();
    pRet->initWithFlipY(y);
    pRet->autorelease();
    return pRet;
}

bool CCFlipY::initWithFlipY(bool y)
{
    m_bFlipY = y;
    return true;
}

void CCFlipY::update(float time)
{
    CC_UNUSED_PARAM(time);
#ifdef CC_ACTIONS_HAVE_SPRITE
    CCSprite* pSprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (pSprite)
    {
        pSprite->setFlipY(m_bFlipY);
        return;
    }
#endif
    CCLOG("cocos2d: CCFlipY: the target is not a sprite");
}

CCFiniteTimeAction* CCFlipY::reverse()
{
    // As with CCFlipX, create(true) reverses to create(false), whatever the sprite's state was
    // beforehand.
    return CCFlipY::create(!m_bFlipY);
}

CCObject* CCFlipY::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCFlipY* pRet = actionCopyTarget<CCFlipY>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    pRet->initWithFlipY(m_bFlipY);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

// CCPlace

CCPlace* CCPlace::create(const CCPoint& pos)
{
    CCPlace* pRet = new CCPlace();
    pRet->initWithPosition(pos);
    pRet->autorelease();
    return pRet;
}

bool CCPlace::initWithPosition(const CCPoint& pos)
{
    // Stored by value, so the caller's point need not outlive the call.
    m_tPosition = pos;
    return true;
}

CCObject* CCPlace::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCPlace* pRet = actionCopyTarget<CCPlace>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    pRet->initWithPosition(m_tPosition);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCPlace::update(float time)
{
    CC_UNUSED_PARAM(time);
    if (m_pTarget)
    {
        m_pTarget->setPosition(m_tPosition);
    }
}

// CCCallFunc

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector)
{
    CCCallFunc* pRet = new CCCallFunc();
    if (pRet->initWithTarget(pSelectorTarget))
    {
        // The one-argument initWithTarget() handles just the target, so the selector is set
        // separately here.
        pRet->m_pCallFunc = selector;
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget)
{
    if (pSelectorTarget)
    {
        // The new target is retained before the old one is released because they may be the same
        // object. With a count of 1 it goes to 2 and back to 1; the other order would reach 0 and
        // destroy it.
        pSelectorTarget->retain();
    }
    if (m_pSelectorTarget)
    {
        m_pSelectorTarget->release();
    }
    m_pSelectorTarget = pSelectorTarget;
    return true;
}

CCCallFunc::~CCCallFunc()
{
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCObject* CCCallFunc::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCCallFunc* pRet = actionCopyTarget<CCCallFunc>(pZone, pNewZone);
    CCActionInstant::copyWithZone(pZone);
    // Goes through initWithTarget() so that the copy holds its own reference, which its destructor
    // later releases. Assigning the pointer alone would release it once too often.
    pRet->initWithTarget(m_pSelectorTarget);
    pRet->m_pCallFunc = m_pCallFunc;
    pRet->m_pCallFuncN = m_pCallFuncN;
    pRet->m_pCallFuncND = m_pCallFuncND;
    pRet->m_pCallFuncO = m_pCallFuncO;
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCCallFunc::update(float time)
{
    CC_UNUSED_PARAM(time);
    // Virtual, so the derived callback classes replace execute() and inherit this update().
    this->execute();
}

void CCCallFunc::execute()
{
    CCObject* pTarget = m_pSelectorTarget;
    SEL_CallFunc pSelector = m_pCallFunc;
    // With a null selector or target the action does nothing and still counts as done.
    if (pSelector && pTarget)
    {
        (pTarget->*pSelector)();
    }
}

// CCCallFuncN

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    CCCallFuncN* pRet = new CCCallFuncN();
    if (pRet->initWithTarget(pSelectorTarget, selector))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector)
{
    if (CCCallFunc::initWithTarget(pSelectorTarget))
    {
        m_pCallFuncN = selector;
        return true;
    }
    return false;
}

CCObject* CCCallFuncN::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCCallFuncN* pRet = actionCopyTarget<CCCallFuncN>(pZone, pNewZone);
    CCCallFunc::copyWithZone(pZone);
    // Sets the same target a second time when the base copy has already filled this object; the
    // retain and release in initWithTarget() then cancel out.
    pRet->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCCallFuncN::execute()
{
    // Two targets are in play: this one owns the method, while m_pTarget, the node running the
    // action, is passed as its argument without a null check.
    CCObject* pTarget = m_pSelectorTarget;
    SEL_CallFuncN pSelector = m_pCallFuncN;
    if (pSelector && pTarget)
    {
        (pTarget->*pSelector)(m_pTarget);
    }
}

// CCCallFuncND

CCCallFuncND* CCCallFuncND::create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d)
{
    CCCallFuncND* pRet = new CCCallFuncND();
    if (pRet->initWithTarget(pSelectorTarget, selector, d))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCCallFuncND::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d)
{
    if (CCCallFunc::initWithTarget(pSelectorTarget))
    {
        // Kept as a raw pointer that is neither copied nor freed here. Copies, including those
        // made by reverse(), share it, so the data must outlive them all.
        m_pData = d;
        m_pCallFuncND = selector;
        return true;
    }
    return false;
}

CCObject* CCCallFuncND::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCCallFuncND* pRet = actionCopyTarget<CCCallFuncND>(pZone, pNewZone);
    CCCallFuncN::copyWithZone(pZone);
    pRet->initWithTarget(m_pSelectorTarget, m_pCallFuncND, m_pData);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCCallFuncND::execute()
{
    CCObject* pTarget = m_pSelectorTarget;
    SEL_CallFuncND pSelector = m_pCallFuncND;
    if (pSelector && pTarget)
    {
        (pTarget->*pSelector)(m_pTarget, m_pData);
    }
}

// CCCallFuncO

CCCallFuncO::CCCallFuncO()
    : m_pObject(NULL)
{
}

CCCallFuncO::~CCCallFuncO()
{
    // Drops only the argument object; the base destructor runs next and releases the selector
    // target.
    CC_SAFE_RELEASE(m_pObject);
}

CCCallFuncO* CCCallFuncO::create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject)
{
    CCCallFuncO* pRet = new CCCallFuncO();
    if (pRet->initWithTarget(pSelectorTarget, selector, pObject))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCCallFuncO::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject)
{
    if (CCCallFunc::initWithTarget(pSelectorTarget))
    {
        // setObject() takes a reference to the new object and gives up the previous one, so the
        // action can be initialized again with another argument.
        setObject(pObject);
        m_pCallFuncO = selector;
        return true;
    }
    return false;
}

CCObject* CCCallFuncO::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCCallFuncO* pRet = actionCopyTarget<CCCallFuncO>(pZone, pNewZone);
    CCCallFunc::copyWithZone(pZone);
    // When the object is the one already held, setObject() leaves its count alone; a fresh copy
    // takes its own reference.
    pRet->initWithTarget(m_pSelectorTarget, m_pCallFuncO, m_pObject);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCCallFuncO::execute()
{
    CCObject* pTarget = m_pSelectorTarget;
    SEL_CallFuncO pSelector = m_pCallFuncO;
    // Only the selector and its target are checked, so the method must accept a NULL argument if
    // the action was created with one.
    if (pSelector && pTarget)
    {
        (pTarget->*pSelector)(m_pObject);
    }
}

NS_CC_END
