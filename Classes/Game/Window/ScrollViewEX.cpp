/*
 * Marks a touch as a drag once it strays far enough sideways, while passing each touch event on to
 * the stock scroll view. The mark is cleared when a touch begins and again when it ends or is
 * cancelled, so it tells something only during a touch.
 */
#include "ScrollViewEX.h"

#include <cmath>

#include "touch_dispatcher/CCTouch.h"

USING_NS_CC;
USING_NS_CC_EXT;

ScrollViewEX::ScrollViewEX() : m_nDistance(30), m_bScrolled(false)
{
}

ScrollViewEX* ScrollViewEX::create(CCSize viewSize, CCNode* container)
{
    ScrollViewEX* view = new ScrollViewEX();
    if (view->initWithViewSize(viewSize, container)) {
        view->autorelease();
        return view;
    }
    delete view;
    return NULL;
}

bool ScrollViewEX::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    m_bScrolled = false;
    return CCScrollView::ccTouchBegan(touch, event);
}

void ScrollViewEX::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    // only sideways movement counts, measured from where the finger went down
    float dx = touch->getLocationInView().x - touch->getStartLocationInView().x;
    // The flag latches: with a distance of 30, a move of 31 points either way sets it, 30 does
    // not, and sliding back does not clear it.
    if (std::fabs(dx) > (float)m_nDistance) m_bScrolled = true;
    CCScrollView::ccTouchMoved(touch, event);
}

void ScrollViewEX::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    m_bScrolled = false;
    CCScrollView::ccTouchEnded(touch, event);
}

void ScrollViewEX::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    m_bScrolled = false;
    CCScrollView::ccTouchCancelled(touch, event);
}
