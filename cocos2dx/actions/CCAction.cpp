/*
 * Implements the action base class and two actions built on it: CCSpeed drives an inner interval
 * action with scaled time, and CCFollow moves its target against a followed node. An action
 * receives its node in startWithTarget(), is stepped until isDone() returns true, and lets go of
 * the node in stop(). Targets are plain pointers, while the inner action and the followed node are
 * retained. Copying passes one zone up the class chain, so that every level fills in the same new
 * object.
 */
#include "actions/CCAction.h"

#include "actions/CCActionCopy.h"
#include "actions/CCActionInterval.h"
#include "base_nodes/CCNode.h"
#include "CCDirector.h"
#include "cocoa/CCString.h"
#include "support/CCPointExtension.h"
#include "ccMacros.h"

NS_CC_BEGIN

// CCAction

CCAction::CCAction()
    : m_pOriginalTarget(NULL)
    , m_pTarget(NULL)
    , m_nTag(kCCActionTagInvalid)
{
}

CCAction::~CCAction()
{
}

CCAction* CCAction::create()
{
    CCAction* pRet = new CCAction();
    pRet->autorelease();
    return pRet;
}

const char* CCAction::description()
{
    return CCString::createWithFormat("<CCAction | Tag = %d>", m_nTag)->getCString();
}

// The helper takes pZone by reference and either yields the object a subclass put there or makes
// one together with a zone. Only the tag is carried over; a new copy has no targets until it is
// started.
CCObject* CCAction::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCAction* pRet = actionCopyTarget<CCAction>(pZone, pNewZone);
    pRet->m_nTag = m_nTag;
    // Set only when this call made the zone; a zone handed in by a subclass is left for that
    // subclass to delete.
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCAction::startWithTarget(CCNode* aTarget)
{
    // Neither pointer is retained. The original target outlives stop(), which clears m_pTarget
    // alone.
    m_pOriginalTarget = m_pTarget = aTarget;
}

void CCAction::stop()
{
    m_pTarget = NULL;
}

bool CCAction::isDone()
{
    return true;
}

void CCAction::step(float dt)
{
    CC_UNUSED_PARAM(dt);
    CCLOG("[Action step]. override me");
}

void CCAction::update(float time)
{
    CC_UNUSED_PARAM(time);
    CCLOG("[Action update]. override me");
}

// CCFiniteTimeAction

CCFiniteTimeAction* CCFiniteTimeAction::reverse()
{
    CCLOG("cocos2d: FiniteTimeAction#reverse: Implement me");
    return NULL;
}

// CCSpeed

CCSpeed::~CCSpeed()
{
    CC_SAFE_RELEASE(m_pInnerAction);
}

CCSpeed* CCSpeed::create(CCActionInterval* pAction, float fSpeed)
{
    CCSpeed* pRet = new CCSpeed();
    if (pRet->initWithAction(pAction, fSpeed))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCSpeed::initWithAction(CCActionInterval* pAction, float fSpeed)
{
    CCAssert(pAction != NULL, "CCSpeed needs an action");
    if (!pAction)
    {
        return false;
    }
    // Retaining first keeps the action alive when it is the one already held.
    pAction->retain();
    CC_SAFE_RELEASE(m_pInnerAction);
    m_pInnerAction = pAction;
    m_fSpeed = fSpeed;
    return true;
}

CCObject* CCSpeed::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCSpeed* pRet = actionCopyTarget<CCSpeed>(pZone, pNewZone);
    CCAction::copyWithZone(pZone);
    // The inner action is cloned, so the original and the copy do not share progress. The clone is
    // autoreleased and initWithAction() takes the owning reference.
    pRet->initWithAction(actionCopyOf(m_pInnerAction), m_fSpeed);
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCSpeed::startWithTarget(CCNode* pTarget)
{
    CCAction::startWithTarget(pTarget);
    m_pInnerAction->startWithTarget(pTarget);
}

void CCSpeed::stop()
{
    m_pInnerAction->stop();
    CCAction::stop();
}

void CCSpeed::step(float dt)
{
    // With speed 2 a frame of 0.016 s advances the inner action by 0.032 s. The factor is read on
    // each step, so setSpeed() also works on a running action.
    m_pInnerAction->step(dt * m_fSpeed);
}

bool CCSpeed::isDone()
{
    return m_pInnerAction->isDone();
}

CCSpeed* CCSpeed::reverse()
{
    CCActionInterval* pReversed = m_pInnerAction->reverse();
    return pReversed ? CCSpeed::create(pReversed, m_fSpeed) : NULL;
}

// Only swaps the reference: the old action is not stopped and the new one is not started, so a
// swap during a run leaves both to the caller.
void CCSpeed::setInnerAction(CCActionInterval* pAction)
{
    if (m_pInnerAction != pAction)
    {
        CC_SAFE_RETAIN(pAction);
        CC_SAFE_RELEASE(m_pInnerAction);
        m_pInnerAction = pAction;
    }
}

// CCFollow

CCFollow::~CCFollow()
{
    CC_SAFE_RELEASE(m_pobFollowedNode);
}

CCFollow* CCFollow::create(CCNode* pFollowedNode, const CCRect& rect)
{
    CCFollow* pRet = new CCFollow();
    if (pRet->initWithTarget(pFollowedNode, rect))
    {
        pRet->autorelease();
        return pRet;
    }
    CC_SAFE_DELETE(pRet);
    return NULL;
}

bool CCFollow::initWithTarget(CCNode* pFollowedNode, const CCRect& rect)
{
    CCAssert(pFollowedNode != NULL, "CCFollow needs a node to follow");
    if (!pFollowedNode)
    {
        return false;
    }

    pFollowedNode->retain();
    CC_SAFE_RELEASE(m_pobFollowedNode);
    m_pobFollowedNode = pFollowedNode;
    // An all-zero rect, the default argument, means following without limits.
    m_bBoundarySet = !rect.equals(CCRectZero);
    m_bBoundaryFullyCovered = false;

    CCSize winSize = CCDirector::sharedDirector()->getWinSize();
    m_obFullScreenSize = ccp(winSize.width, winSize.height);
    m_obHalfScreenSize = ccpMult(m_obFullScreenSize, 0.5f);

    if (m_bBoundarySet)
    {
        // The limits are positions of the target, not of the followed node, hence the minus signs.
        // A world 1000 wide starting at x = 0 on a 480 wide screen gives left -520 and right 0.
        m_fLeftBoundary = -((rect.origin.x + rect.size.width) - m_obFullScreenSize.x);
        m_fRightBoundary = -rect.origin.x;
        m_fTopBoundary = -rect.origin.y;
        m_fBottomBoundary = -((rect.origin.y + rect.size.height) - m_obFullScreenSize.y);

        // the world is narrower (lower) than the screen: keep it centred
        if (m_fRightBoundary < m_fLeftBoundary)
        {
            // A 400 wide world on a 480 wide screen gives left 80 and right 0; both become 40, an
            // equal margin on each side.
            m_fRightBoundary = m_fLeftBoundary = (m_fLeftBoundary + m_fRightBoundary) / 2;
        }
        if (m_fTopBoundary < m_fBottomBoundary)
        {
            m_fTopBoundary = m_fBottomBoundary = (m_fTopBoundary + m_fBottomBoundary) / 2;
        }

        if ((m_fTopBoundary == m_fBottomBoundary) && (m_fLeftBoundary == m_fRightBoundary))
        {
            m_bBoundaryFullyCovered = true;
        }
    }
    return true;
}

CCObject* CCFollow::copyWithZone(CCZone* pZone)
{
    CCZone* pNewZone = NULL;
    CCFollow* pRet = actionCopyTarget<CCFollow>(pZone, pNewZone);
    CCAction::copyWithZone(pZone);
    // the copy follows the same node with the same limits
    CC_SAFE_RETAIN(m_pobFollowedNode);
    CC_SAFE_RELEASE(pRet->m_pobFollowedNode);
    pRet->m_pobFollowedNode = m_pobFollowedNode;
    pRet->m_bBoundarySet = m_bBoundarySet;
    pRet->m_bBoundaryFullyCovered = m_bBoundaryFullyCovered;
    pRet->m_obHalfScreenSize = m_obHalfScreenSize;
    pRet->m_obFullScreenSize = m_obFullScreenSize;
    pRet->m_fLeftBoundary = m_fLeftBoundary;
    pRet->m_fRightBoundary = m_fRightBoundary;
    pRet->m_fTopBoundary = m_fTopBoundary;
    pRet->m_fBottomBoundary = m_fBottomBoundary;
    CC_SAFE_DELETE(pNewZone);
    return pRet;
}

void CCFollow::step(float dt)
{
    CC_UNUSED_PARAM(dt);
    if (!m_pTarget)
    {
        return;
    }

    if (m_bBoundarySet)
    {
        // the whole world fits on the screen: nothing to follow
        if (m_bBoundaryFullyCovered)
        {
            return;
        }
        // With a 480x320 screen and the node at (300, 200) this is (-60, -40), the shift that
        // brings the node to the centre; the clamp then keeps the world's edges from coming into
        // view.
        CCPoint tempPos = ccpSub(m_obHalfScreenSize, m_pobFollowedNode->getPosition());
        m_pTarget->setPosition(ccp(clampf(tempPos.x, m_fLeftBoundary, m_fRightBoundary),
                                   clampf(tempPos.y, m_fBottomBoundary, m_fTopBoundary)));
    }
    else
    {
        m_pTarget->setPosition(ccpSub(m_obHalfScreenSize, m_pobFollowedNode->getPosition()));
    }
}

bool CCFollow::isDone()
{
    // Following has no duration; it lasts as long as the followed node is running.
    return !m_pobFollowedNode->isRunning();
}

void CCFollow::stop()
{
    m_pTarget = NULL;
    CCAction::stop();
}

NS_CC_END
