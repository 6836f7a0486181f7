/*
 * Declares a scrolling view that shows part of a larger container node, together with its
 * direction enum and the delegate interface for scroll and zoom events. Two sizes must be kept
 * apart: m_tViewSize is the window, while the content size is that of the container. The protected
 * state is open to subclasses, and CCTableView builds its cell layout and tap handling on the view
 * size, the direction and the tracked touches.
 */
#ifndef __CCSCROLLVIEW_H__
#define __CCSCROLLVIEW_H__

#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "ExtensionMacros.h"
#include "touch_dispatcher/CCScrollingArea.h"

/* A forward declaration is enough here, because the header needs the type only for the m_pTouches
   pointer. */
NS_CC_BEGIN
class CCArray;
NS_CC_END

NS_CC_EXT_BEGIN

typedef enum
{
    /* Not a scrolling axis: CCTableView stores it as its previous direction, so that the next
       content size update sees a change and sets the start offset again. */
    kCCScrollViewDirectionNone = -1,
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical,
    kCCScrollViewDirectionBoth
} CCScrollViewDirection;

class CCScrollView;

class CCScrollViewDelegate
{
public:
    virtual ~CCScrollViewDelegate() {}
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

/**
 * A window onto a larger container that the touch drags, with deceleration, bounce and
 * clipping to the view rectangle. Children added to the view go to the container.
 */
class CCScrollView : public CCLayer, public CCScrollingArea
{
public:
    CCScrollView();
    virtual ~CCScrollView();

    bool init();
    virtual void registerWithTouchDispatcher();

    static CCScrollView* create(CCSize size, CCNode* container = NULL);
    static CCScrollView* create();

    bool initWithViewSize(CCSize size, CCNode* container = NULL);

    /** Animated: a 0.15 s move with scrollViewDidScroll every frame. Otherwise clamped only when not bounceable. */
    void setContentOffset(CCPoint offset, bool animated = false);
    CCPoint getContentOffset();
    void setContentOffsetInDuration(CCPoint offset, float dt);

    void setZoomScale(float s);
    void setZoomScale(float s, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float s, float dt);

    CCPoint minContainerOffset();
    CCPoint maxContainerOffset();
    bool isNodeVisible(CCNode* node);
    void pause(CCObject* sender);
    void resume(CCObject* sender);

    bool isDragging() { return m_bDragging; }
    virtual bool isTouchMoved() { return m_bTouchMoved; }
    bool isBounceable() { return m_bBounceable; }
    void setBounceable(bool bBounceable) { m_bBounceable = bBounceable; }

    CCSize getViewSize() { return m_tViewSize; }
    void setViewSize(CCSize size);

    CCNode* getContainer();
    void setContainer(CCNode* pContainer);

    CCScrollViewDirection getDirection() { return m_eDirection; }
    /* Only stores the value; moving the container or laying out cells again is left to the caller. */
    virtual void setDirection(CCScrollViewDirection eDirection) { m_eDirection = eDirection; }

    CCScrollViewDelegate* getDelegate() { return m_pDelegate; }
    /* The pointer is stored without a retain, so the delegate has to outlive the view or be
       replaced before it goes. CCTableView occupies this slot itself and offers its own
       setDelegate for outside listeners. */
    void setDelegate(CCScrollViewDelegate* pDelegate) { m_pDelegate = pDelegate; }

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent);
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent);

    /** The container's size. */
    virtual void setContentSize(const CCSize& size);
    virtual const CCSize& getContentSize() const;

    void updateInset();

    bool isClippingToBounds() { return m_bClippingToBounds; }
    void setClippingToBounds(bool bClippingToBounds) { m_bClippingToBounds = bClippingToBounds; }

    virtual void visit();
    /* The three overloads are declared together, because declaring one alone would hide the
       inherited others from callers of this class. */
    virtual void addChild(CCNode* child, int zOrder, int tag);
    virtual void addChild(CCNode* child, int zOrder);
    virtual void addChild(CCNode* child);
    void setTouchEnabled(bool e);

    /** The view rectangle in world coordinates. */
    virtual CCRect getViewRect();

    /** Whether the touches the view takes are swallowed; read when the view
     * registers with the touch dispatcher (on entering the scene). */
    virtual bool getSwaller() { return m_bSwaller; }
    virtual void setSwaller(bool swallows) { m_bSwaller = swallows; }

protected:
    void relocateContainer(bool animated);
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(CCNode* node);
    void beforeDraw();
    void afterDraw();

    float m_fZoomScale;
    float m_fMinZoomScale;
    float m_fMaxZoomScale;
    CCScrollViewDelegate* m_pDelegate;
    CCScrollViewDirection m_eDirection;
    bool m_bDragging;
    CCPoint m_tContentOffset;
    CCNode* m_pContainer;
    bool m_bTouchMoved;
    CCPoint m_fMaxInset;
    CCPoint m_fMinInset;
    bool m_bBounceable;
    bool m_bClippingToBounds;
    CCPoint m_tScrollDistance;
    CCPoint m_tTouchPoint;
    float m_fTouchLength;
    CCArray* m_pTouches;
    /* In the view's own units. CCTableView divides it by the container's scale to get container
       units: a height of 300 at scale 2 covers 150 units of cells. */
    CCSize m_tViewSize;
    float m_fMinScale;
    float m_fMaxScale;
    CCRect m_tParentScissorRect;
    bool m_bScissorRestored;
    bool m_bSwaller;
};

NS_CC_EXT_END

#endif
