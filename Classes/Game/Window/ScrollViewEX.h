#ifndef __SCROLL_VIEW_EX_H__
#define __SCROLL_VIEW_EX_H__

// A scroll view that tells a tap from a drag: the current touch counts as
// scrolled once it has moved sideways farther than the distance (30 points).
// Cell handlers inside the view ask isScrolled() and ignore a drag; they get
// the end of the touch before the view does, while the flag still holds.

#include "GUI/CCScrollView/CCScrollView.h"

class ScrollViewEX : public cocos2d::extension::CCScrollView {
public:
    ScrollViewEX();
    virtual ~ScrollViewEX() {}

    static ScrollViewEX* create(cocos2d::CCSize viewSize, cocos2d::CCNode* container);

    bool isScrolled() const { return m_bScrolled; }

    virtual bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);
    virtual void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event);

    virtual int getDistance() { return m_nDistance; }
    virtual void setDistance(int distance) { m_nDistance = distance; }

protected:
    int m_nDistance;  // points of sideways movement beyond which a touch is a drag
    bool m_bScrolled;
};

#endif
