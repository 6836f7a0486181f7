/*
 * Reports a touch's current, previous and start positions, either as stored in view coordinates or
 * converted to GL coordinates by the shared director at the time of the call.
 */
#include "touch_dispatcher/CCTouch.h"

#include "CCDirector.h"
#include "support/CCPointExtension.h"

NS_CC_BEGIN

CCPoint CCTouch::getLocationInView() const
{
    return m_point;
}

CCPoint CCTouch::getPreviousLocationInView() const
{
    return m_prevPoint;
}

CCPoint CCTouch::getStartLocationInView() const
{
    return m_startPoint;
}

CCPoint CCTouch::getLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_point);
}

CCPoint CCTouch::getPreviousLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_prevPoint);
}

CCPoint CCTouch::getStartLocation() const
{
    return CCDirector::sharedDirector()->convertToGL(m_startPoint);
}

CCPoint CCTouch::getDelta() const
{
    // Both points are converted before subtracting, so moving up the screen gives a positive y.
    return ccpSub(getLocation(), getPreviousLocation());
}

NS_CC_END
