/*
 * Shows a container node through a clipped window and lets touches scroll and zoom it. The
 * container's position is the content offset, and children added to the view are passed on to the
 * container. One finger drags and two pinch; lifting a dragging finger starts a per-frame glide
 * that slows down and then brings the container back within its bounds. Immediate moves by drag,
 * glide and zoom go through setContentOffset, which informs the delegate, while animated moves run
 * as an action with a scheduled method reporting beside it. Drawing sets a scissor rectangle
 * around the visit of the children and puts the former state back.
 */
#include "CCScrollView.h"

#include <algorithm>
#include <cmath>

#include "CCDirector.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "platform/CCEGLView.h"
#include "platform/CCGL.h"
#include "support/CCPointExtension.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"
#if __has_include("kazmath/GL/matrix.h")
#include "kazmath/GL/matrix.h"
#else
#include "kazmath/include/kazmath/GL/matrix.h"
#endif

NS_CC_EXT_BEGIN

#define SCROLL_DEACCEL_RATE 0.95f
#define SCROLL_DEACCEL_DIST 1.0f
#define BOUNCE_DURATION 0.15f
#define INSET_RATIO 0.2f
#define MOVE_INCH (7.0f / 160.0f)
#define DESKTOP_DPI 160.0f

static float convertDistanceFromPointToInch(float pointDis)
{
    // Takes the mean of the two view scales as pixels per point. MOVE_INCH equals 7 pixels at 160
    // per inch, so a drag starts after 7 points at scale 1 and after 3.5 points at scale 2. The
    // sign of the distance is kept.
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    float factor = view ? (view->getScaleX() + view->getScaleY()) / 2 : 1.0f;
    return pointDis * factor / DESKTOP_DPI;
}

// The container and the touch array stay NULL until initWithViewSize, so most methods may only be
// called after it has succeeded.
CCScrollView::CCScrollView()
    : m_fZoomScale(0.0f), m_fMinZoomScale(0.0f), m_fMaxZoomScale(0.0f), m_pDelegate(NULL),
      m_eDirection(kCCScrollViewDirectionBoth), m_bDragging(false), m_pContainer(NULL), m_bTouchMoved(false),
      m_bBounceable(false), m_bClippingToBounds(false), m_fTouchLength(0.0f), m_pTouches(NULL),
      m_fMinScale(0.0f), m_fMaxScale(0.0f), m_bScissorRestored(false), m_bSwaller(true)
{
}

CCScrollView::~CCScrollView()
{
    // Only the touch array is released here. This class takes no reference of its own to the
    // container; the child list keeps it alive.
    CC_SAFE_RELEASE(m_pTouches);
}

CCScrollView* CCScrollView::create(CCSize size, CCNode* container)
{
    CCScrollView* pRet = new CCScrollView();
    if (pRet->initWithViewSize(size, container))
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

CCScrollView* CCScrollView::create()
{
    CCScrollView* pRet = new CCScrollView();
    if (pRet->init())
    {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

bool CCScrollView::initWithViewSize(CCSize size, CCNode* container)
{
    if (!CCLayer::init()) return false;
    m_pContainer = container;
    // A container of the caller's own is used as it is; without one, a plain layer anchored at its
    // lower left corner is made.
    if (!m_pContainer)
    {
        m_pContainer = CCLayer::create();
        m_pContainer->ignoreAnchorPointForPosition(false);
        m_pContainer->setAnchorPoint(ccp(0.0f, 0.0f));
    }
    setViewSize(size);
    setTouchEnabled(true);
    CC_SAFE_RELEASE(m_pTouches);
    m_pTouches = new CCArray();
    m_pDelegate = NULL;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kCCScrollViewDirectionBoth;
    m_pContainer->setPosition(ccp(0.0f, 0.0f));
    m_fTouchLength = 0.0f;
    // m_pContainer must already be set here: addChild compares against it to attach the container
    // to the view itself and not to the container.
    addChild(m_pContainer);
    // With both limits at 1, setZoomScale clamps every request to 1 until the limits are changed.
    m_fMinScale = m_fMaxScale = 1.0f;
    return true;
}

bool CCScrollView::init()
{
    return initWithViewSize(CCSizeMake(200, 200), NULL);
}

void CCScrollView::registerWithTouchDispatcher()
{
    // As a targeted delegate the view gets ccTouchBegan for each new touch and the later events
    // only for touches it claimed. With m_bSwaller set, claimed touches do not reach delegates
    // further down.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, CCLayer::getTouchPriority(), m_bSwaller);
}

bool CCScrollView::isNodeVisible(CCNode* node)
{
    const CCPoint offset = getContentOffset();
    const CCSize size = getViewSize();
    const float scale = getZoomScale();
    // Brings the window into container coordinates. With offset (-100, 0), a 200 x 200 view and
    // scale 2 it is the 100 x 100 square at (50, 0). The node's bounding box is in its parent's
    // space, so the node has to be a direct child of the container.
    CCRect viewRect = CCRectMake(-offset.x / scale, -offset.y / scale, size.width / scale, size.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

void CCScrollView::pause(CCObject* sender)
{
    CC_UNUSED_PARAM(sender);
    // Reaches the container and its direct children, not deeper nodes. The glide and the scroll
    // reports are scheduled on the view itself and are not paused, whereas an animated move runs
    // on the container and is.
    m_pContainer->pauseSchedulerAndActions();
    CCObject* pObj = NULL;
    CCArray* pChildren = m_pContainer->getChildren();
    CCARRAY_FOREACH(pChildren, pObj)
    {
        ((CCNode*)pObj)->pauseSchedulerAndActions();
    }
}

void CCScrollView::resume(CCObject* sender)
{
    CC_UNUSED_PARAM(sender);
    CCObject* pObj = NULL;
    CCArray* pChildren = m_pContainer->getChildren();
    CCARRAY_FOREACH(pChildren, pObj)
    {
        ((CCNode*)pObj)->resumeSchedulerAndActions();
    }
    m_pContainer->resumeSchedulerAndActions();
}

void CCScrollView::setTouchEnabled(bool e)
{
    CCLayer::setTouchEnabled(e);
    if (!e)
    {
        // Touches in progress are forgotten, or they would still be counted when touch is enabled
        // again. The array is tested because it does not exist before initWithViewSize.
        m_bDragging = false;
        m_bTouchMoved = false;
        if (m_pTouches) m_pTouches->removeAllObjects();
    }
}

void CCScrollView::setContentOffset(CCPoint offset, bool animated)
{
    if (animated)
    {
        setContentOffsetInDuration(offset, BOUNCE_DURATION);
    }
    else
    {
        // Without bounce the offset is held within the bounds: a view 200 wide over content 500
        // wide allows x from -300 to 0. A bouncing view may go past them and is brought back later
        // by relocateContainer.
        if (!m_bBounceable)
        {
            const CCPoint minOffset = minContainerOffset();
            const CCPoint maxOffset = maxContainerOffset();
            offset.x = std::max(minOffset.x, std::min(maxOffset.x, offset.x));
            offset.y = std::max(minOffset.y, std::min(maxOffset.y, offset.y));
        }
        m_pContainer->setPosition(offset);
        if (m_pDelegate != NULL) m_pDelegate->scrollViewDidScroll(this);
    }
}

void CCScrollView::setContentOffsetInDuration(CCPoint offset, float dt)
{
    CCFiniteTimeAction* scroll = CCMoveTo::create(dt, offset);
    // Runs after the move in the same sequence and ends the per-frame reports.
    CCFiniteTimeAction* expire = CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll));
    m_pContainer->runAction(CCSequence::create(scroll, expire, NULL));
    // The move action changes the container's position without passing through setContentOffset,
    // so the delegate hears of each step from this scheduled method.
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

CCPoint CCScrollView::getContentOffset()
{
    return m_pContainer->getPosition();
}

void CCScrollView::setZoomScale(float s)
{
    // An unchanged scale returns early, so the delegate gets no zoom or scroll call for it.
    if (m_pContainer->getScale() == s) return;
    CCPoint center;
    // The length is 0 unless a pinch has set it, and then the middle of the view serves as the
    // fixed point of the zoom.
    if (m_fTouchLength == 0.0f)
    {
        center = ccp(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f);
        center = convertToWorldSpace(center);
    }
    else
    {
        center = m_tTouchPoint;
    }
    // Remembers which content point lies at the centre, scales, and sees where that point has
    // gone. If it moved from (100, 100) to (200, 200), the container is shifted by (-100, -100) so
    // the point stays in place.
    CCPoint oldCenter = m_pContainer->convertToNodeSpace(center);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, s)));
    CCPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    const CCPoint offset = ccpSub(center, newCenter);
    if (m_pDelegate != NULL) m_pDelegate->scrollViewDidZoom(this);
    // The delegate hears of the zoom before this correction and of the scroll after it. Without
    // bounce the clamping in setContentOffset can still move the fixed point.
    setContentOffset(ccpAdd(m_pContainer->getPosition(), offset));
}

float CCScrollView::getZoomScale()
{
    return m_pContainer->getScale();
}

void CCScrollView::setZoomScale(float s, bool animated)
{
    if (animated) setZoomScaleInDuration(s, BOUNCE_DURATION);
    else setZoomScale(s);
}

void CCScrollView::setZoomScaleInDuration(float s, float dt)
{
    // Zoom is rarely animated by game code; it takes effect at once.
    CC_UNUSED_PARAM(dt);
    setZoomScale(s);
}

void CCScrollView::setViewSize(CCSize size)
{
    m_tViewSize = size;
    // Calls the base version because this class's own setContentSize resizes the container, not
    // the window.
    CCLayer::setContentSize(size);
}

CCNode* CCScrollView::getContainer()
{
    return m_pContainer;
}

void CCScrollView::setContainer(CCNode* pContainer)
{
    if (NULL == pContainer) return;
    // Takes the former container out together with its children. The pointer is replaced before
    // addChild, which would otherwise put the new container inside the old one.
    removeAllChildrenWithCleanup(true);
    m_pContainer = pContainer;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(ccp(0.0f, 0.0f));
    addChild(m_pContainer);
    setViewSize(m_tViewSize);
}

void CCScrollView::relocateContainer(bool animated)
{
    CCPoint min = minContainerOffset();
    CCPoint max = maxContainerOffset();
    CCPoint oldPoint = m_pContainer->getPosition();
    float newX = oldPoint.x;
    float newY = oldPoint.y;
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionHorizontal)
    {
        // The order of the two limits matters when the content is smaller than the view and min
        // lies above max. With view 200 and content 150, min is 50 and max 0: here max wins and x
        // becomes 0, the left edge.
        newX = std::max(newX, min.x);
        newX = std::min(newX, max.x);
    }
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionVertical)
    {
        // Applied the other way round, so min wins: in the same example y becomes 50 and small
        // content rests against the top.
        newY = std::min(newY, max.y);
        newY = std::max(newY, min.y);
    }
    // A container already within its bounds starts no animation and causes no delegate call.
    if (newY != oldPoint.y || newX != oldPoint.x)
    {
        setContentOffset(ccp(newX, newY), animated);
    }
}

CCPoint CCScrollView::maxContainerOffset()
{
    // At zero the lower left corner of the content meets that of the view, the furthest it goes
    // right and up at rest.
    return ccp(0.0f, 0.0f);
}

CCPoint CCScrollView::minContainerOffset()
{
    // Uses the scaled size: view 200 over content 500 gives -300, and at scale 2 it gives -800.
    // Content smaller than the view gives a positive value.
    return ccp(m_tViewSize.width - m_pContainer->getContentSize().width * m_pContainer->getScaleX(),
               m_tViewSize.height - m_pContainer->getContentSize().height * m_pContainer->getScaleY());
}

void CCScrollView::deaccelerateScrolling(float dt)
{
    CC_UNUSED_PARAM(dt);
    // A new finger has taken hold of the content, so the glide ends and the drag decides the
    // position.
    if (m_bDragging)
    {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }

    CCPoint maxInset, minInset;
    m_pContainer->setPosition(ccpAdd(m_pContainer->getPosition(), m_tScrollDistance));
    if (m_bBounceable)
    {
        // The insets let a glide run past the bounds by a fifth of the view before it is stopped.
        maxInset = m_fMaxInset;
        minInset = m_fMinInset;
    }
    else
    {
        maxInset = maxContainerOffset();
        minInset = minContainerOffset();
    }

    float newX = m_pContainer->getPosition().x;
    float newY = m_pContainer->getPosition().y;

    // The step shrinks by 5 percent a frame. Starting from 20 points, it falls to 1 point or less
    // in the 59th call, unless a limit ends the glide sooner.
    m_tScrollDistance = ccpMult(m_tScrollDistance, SCROLL_DEACCEL_RATE);
    // Sets the position once more through the common path, which clamps it when bounce is off and
    // informs the delegate.
    setContentOffset(ccp(newX, newY));

    if ((fabsf(m_tScrollDistance.x) <= SCROLL_DEACCEL_DIST && fabsf(m_tScrollDistance.y) <= SCROLL_DEACCEL_DIST) ||
        newY > maxInset.y || newY < minInset.y || newX > maxInset.x || newX < minInset.x ||
        newX == maxInset.x || newX == minInset.x || newY == maxInset.y || newY == minInset.y)
    {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        // Whatever ended the glide, the container is now moved back within its bounds if it lies
        // outside them.
        relocateContainer(true);
    }
}

void CCScrollView::stoppedAnimatedScroll(CCNode* node)
{
    CC_UNUSED_PARAM(node);
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    // A last report, since the container has just reached its final position.
    if (m_pDelegate != NULL) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::performedAnimatedScroll(float dt)
{
    CC_UNUSED_PARAM(dt);
    // The drag sends its own reports through setContentOffset, so the per-frame ones are dropped.
    if (m_bDragging)
    {
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate != NULL) m_pDelegate->scrollViewDidScroll(this);
}

const CCSize& CCScrollView::getContentSize() const
{
    // Gives the size of the scrolled content, not of the window; a container must be present.
    return m_pContainer->getContentSize();
}

void CCScrollView::setContentSize(const CCSize& size)
{
    // The test covers calls that come before initWithViewSize has set a container.
    if (getContainer() != NULL)
    {
        getContainer()->setContentSize(size);
        updateInset();
    }
}

void CCScrollView::updateInset()
{
    if (getContainer() != NULL)
    {
        m_fMaxInset = maxContainerOffset();
        // With view 200 and content 500 at scale 1, the limits 0 and -300 widen to 40 and -340.
        // They are stored, so they reflect the sizes and scale at the time of this call.
        m_fMaxInset = ccp(m_fMaxInset.x + m_tViewSize.width * INSET_RATIO, m_fMaxInset.y + m_tViewSize.height * INSET_RATIO);
        m_fMinInset = minContainerOffset();
        m_fMinInset = ccp(m_fMinInset.x - m_tViewSize.width * INSET_RATIO, m_fMinInset.y - m_tViewSize.height * INSET_RATIO);
    }
}

void CCScrollView::addChild(CCNode* child, int zOrder, int tag)
{
    // Each child is anchored at its lower left corner, whatever anchor it had, so its position
    // names that corner.
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(ccp(0.0f, 0.0f));
    // Everything but the container goes into the container. The base call is qualified, as a plain
    // addChild would come back here.
    if (m_pContainer != child) m_pContainer->addChild(child, zOrder, tag);
    else CCLayer::addChild(child, zOrder, tag);
}

void CCScrollView::addChild(CCNode* child, int zOrder)
{
    addChild(child, zOrder, child->getTag());
}

void CCScrollView::addChild(CCNode* child)
{
    addChild(child, child->getZOrder(), child->getTag());
}

void CCScrollView::beforeDraw()
{
    // afterDraw makes the same test, so the flag must not change between the two calls.
    if (!m_bClippingToBounds) return;
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    m_bScissorRestored = false;
    CCRect frame = getViewRect();
    if (view->isScissorEnabled())
    {
        // Tells afterDraw to put the outer rectangle back instead of switching the scissor test
        // off, which keeps nested clipping working.
        m_bScissorRestored = true;
        m_tParentScissorRect = view->getScissorRect();
        if (frame.intersectsRect(m_tParentScissorRect))
        {
            // Narrows the clip to the overlap of both rectangles. A frame from 0 to 200 inside an
            // outer one from 50 to 300 gives x 50 and width 150.
            float x = std::max(frame.origin.x, m_tParentScissorRect.origin.x);
            float y = std::max(frame.origin.y, m_tParentScissorRect.origin.y);
            float xx = std::min(frame.origin.x + frame.size.width, m_tParentScissorRect.origin.x + m_tParentScissorRect.size.width);
            float yy = std::min(frame.origin.y + frame.size.height, m_tParentScissorRect.origin.y + m_tParentScissorRect.size.height);
            view->setScissorInPoints(x, y, xx - x, yy - y);
        }
    }
    else
    {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void CCScrollView::afterDraw()
{
    if (!m_bClippingToBounds) return;
    if (m_bScissorRestored)
    {
        CCEGLView::sharedOpenGLView()->setScissorInPoints(m_tParentScissorRect.origin.x, m_tParentScissorRect.origin.y,
                                                         m_tParentScissorRect.size.width, m_tParentScissorRect.size.height);
    }
    else
    {
        glDisable(GL_SCISSOR_TEST);
    }
}

void CCScrollView::visit()
{
    // Leaves before the matrix is pushed, so each push has its pop.
    if (!isVisible()) return;

    kmGLPushMatrix();
    transform();
    beforeDraw();

    CCArray* children = getChildren();
    if (children && children->count() > 0)
    {
        // Sorting puts children with a negative z-order first. The first loop can then stop at the
        // first other child, and the second goes on from the same index after the view's own draw.
        sortAllChildren();
        ccArray* arrayData = children->data;
        unsigned int i = 0;
        for (; i < arrayData->num; i++)
        {
            CCNode* child = (CCNode*)arrayData->arr[i];
            if (child->getZOrder() < 0) child->visit();
            else break;
        }
        draw();
        for (; i < arrayData->num; i++)
        {
            CCNode* child = (CCNode*)arrayData->arr[i];
            child->visit();
        }
    }
    else
    {
        draw();
    }

    // Must follow the last child, or the remaining children would be drawn unclipped.
    afterDraw();
    kmGLPopMatrix();
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    if (!isVisible()) return false;

    CCRect frame = getViewRect();
    // the dispatcher knows nothing of clipping: refuse touches outside the view
    if (m_pTouches->count() > 2 || m_bTouchMoved ||
        !frame.containsPoint(m_pContainer->convertToWorldSpace(m_pContainer->convertTouchToNodeSpace(touch))))
    {
        return false;
    }

    if (!m_pTouches->containsObject(touch)) m_pTouches->addObject(touch);

    if (m_pTouches->count() == 1)
    {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        // Clears the speed left from an earlier glide; together with m_bDragging this stops the
        // glide at its next frame.
        m_tScrollDistance = ccp(0.0f, 0.0f);
        m_fTouchLength = 0.0f;
    }
    else if (m_pTouches->count() == 2)
    {
        m_tTouchPoint = ccpMidpoint(convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(0)),
                                    convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(1)));
        // Measured in container space, so the value already takes the current scale into account;
        // ccTouchMoved relies on this.
        m_fTouchLength = ccpDistance(m_pContainer->convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(0)),
                                     m_pContainer->convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(1)));
        // Stays false when one of the two fingers is lifted, so the remaining finger does not
        // scroll until all are up and a new touch begins.
        m_bDragging = false;
    }
    return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    if (!isVisible()) return;
    if (!m_pTouches->containsObject(touch)) return;

    if (m_pTouches->count() == 1 && m_bDragging)
    {
        CCRect frame = getViewRect();
        CCPoint newPoint = convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(0));
        CCPoint moveDistance = ccpSub(newPoint, m_tTouchPoint);

        float dis = 0.0f;
        if (m_eDirection == kCCScrollViewDirectionVertical) dis = moveDistance.y;
        else if (m_eDirection == kCCScrollViewDirectionHorizontal) dis = moveDistance.x;
        else dis = sqrtf(moveDistance.x * moveDistance.x + moveDistance.y * moveDistance.y);

        // the touch-move switch freezes every scroll view
        if (!CCDirector::sharedDirector()->getEnableTouchMove())
        {
            // Movement must pass the threshold again once the switch is back on.
            m_bTouchMoved = false;
            return;
        }

        if (!m_bTouchMoved && fabsf(convertDistanceFromPointToInch(dis)) < MOVE_INCH)
        {
            return;
        }
        // The move that passes the threshold scrolls by nothing and only sets a new starting
        // point, so the content does not jump. If it passes at 10 points, a finger then at 13
        // scrolls by 3.
        if (!m_bTouchMoved) moveDistance = CCPointZero;

        m_tTouchPoint = newPoint;
        m_bTouchMoved = true;

        // Outside the window the starting point still follows the finger but the content stays, so
        // it does not jump when the finger returns.
        if (frame.containsPoint(convertToWorldSpace(newPoint)))
        {
            switch (m_eDirection)
            {
            case kCCScrollViewDirectionVertical: moveDistance = ccp(0.0f, moveDistance.y); break;
            case kCCScrollViewDirectionHorizontal: moveDistance = ccp(moveDistance.x, 0.0f); break;
            default: break;
            }
            float newX = m_pContainer->getPosition().x + moveDistance.x;
            float newY = m_pContainer->getPosition().y + moveDistance.y;
            // The latest step becomes the first step of the glide when the finger is lifted.
            m_tScrollDistance = moveDistance;
            setContentOffset(ccp(newX, newY));
        }
    }
    else if (m_pTouches->count() == 2 && !m_bDragging)
    {
        const float len = ccpDistance(m_pContainer->convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(0)),
                                      m_pContainer->convertTouchToNodeSpace((CCTouch*)m_pTouches->objectAtIndex(1)));
        // The length shrinks as the scale grows, so repeated events do not add up. Fingers going
        // from 100 to 150 apart at scale 1 give 1.5; the next event measures 150 / 1.5 = 100 and
        // again gives 1.5. The test keeps two touches that began at one point from dividing by
        // zero.
        if (m_fTouchLength > 0) setZoomScale(getZoomScale() * len / m_fTouchLength);
    }
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    if (!isVisible()) return;
    if (m_pTouches->containsObject(touch))
    {
        if (m_pTouches->count() == 1 && m_bTouchMoved)
        {
            // Only a lone finger that really dragged starts the glide. Its first frame comes after
            // m_bDragging is cleared below; otherwise it would unschedule itself.
            schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        }
        m_pTouches->removeObject(touch);
    }
    if (m_pTouches->count() == 0)
    {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    CC_UNUSED_PARAM(event);
    if (!isVisible()) return;
    // Unlike ccTouchEnded this starts no glide, so the content stays where the last move left it.
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0)
    {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

CCRect CCScrollView::getViewRect()
{
    // Builds the window's rectangle in world coordinates from its origin and the product of all
    // scales up to the root. Rotation and skew are not considered, so the result fits only when
    // neither is used along the chain.
    CCPoint screenPos = convertToWorldSpace(CCPointZero);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (CCNode* p = getParent(); p != NULL; p = p->getParent())
    {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored axis puts the origin on the far side. Width 200 at scale -1 with the origin at
    // 300 becomes a rectangle from 100 to 300, so its size is positive for containsPoint and the
    // scissor.
    if (scaleX < 0.f)
    {
        screenPos.x += m_tViewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.f)
    {
        screenPos.y += m_tViewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return CCRectMake(screenPos.x, screenPos.y, m_tViewSize.width * scaleX, m_tViewSize.height * scaleY);
}

NS_CC_EXT_END
