#ifndef __CC_TOUCH_H__
#define __CC_TOUCH_H__

#include "cocoa/CCObject.h"
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

/** One finger (or the mouse, id 0). Locations are kept in view coordinates
 * (design points, origin top-left); getLocation() and friends convert them to
 * GL coordinates (origin bottom-left) through the director. */
class CC_DLL CCTouch : public CCObject
{
public:
    CCTouch() : m_nId(0), m_startPointCaptured(false) {}

    /** GL coordinates. */
    CCPoint getLocation() const;
    CCPoint getPreviousLocation() const;
    CCPoint getStartLocation() const;
    /** getLocation() - getPreviousLocation(). */
    CCPoint getDelta() const;
    /** View coordinates. */
    CCPoint getLocationInView() const;
    CCPoint getPreviousLocationInView() const;
    CCPoint getStartLocationInView() const;

    /** Sets the id and the new view location; the old one becomes the previous
     * location; the first call also sets the start location. */
    void setTouchInfo(int id, float x, float y)
    {
        m_nId = id;
        m_prevPoint = m_point;
        m_point.x = x;
        m_point.y = y;
        if (!m_startPointCaptured) {
            m_startPoint = m_point;
            m_startPointCaptured = true;
        }
    }

    int getID() const { return m_nId; }

private:
    int m_nId;
    bool m_startPointCaptured;
    CCPoint m_startPoint;
    CCPoint m_point;
    CCPoint m_prevPoint;
};

class CC_DLL CCEvent : public CCObject
{
};

NS_CC_END

#endif // __CC_TOUCH_H__
