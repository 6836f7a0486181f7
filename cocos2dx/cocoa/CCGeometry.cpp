/*
 * Holds the out-of-line arithmetic, comparisons and hit tests of the point, size and rectangle
 * types. The rectangle tests compare minimum and maximum edges, so they expect a width and height
 * of zero or more: a rect at x 0 with width -10 has its maximum at -10 and contains no point.
 */
#include "CCGeometry.h"
#include "ccMacros.h"

#include <algorithm>
#include <cfloat>

NS_CC_BEGIN

CCPoint::CCPoint(const CCSize& size) : x(size.width), y(size.height) {}

CCPoint& CCPoint::operator=(const CCSize& size)
{
    x = size.width;
    y = size.height;
    return *this;
}

CCPoint CCPoint::operator/(float a) const
{
    CCAssert(a != 0, "CCPoint division by 0.");
    return CCPoint(x / a, y / a);
}

bool CCPoint::equals(const CCPoint& target) const
{
    // The tolerance is absolute and tiny: once both values are 1 or more, neighbouring floats are
    // at least FLT_EPSILON apart, so only identical ones pass. Use fuzzyEquals() for a real
    // tolerance.
    return (fabsf(x - target.x) < FLT_EPSILON) && (fabsf(y - target.y) < FLT_EPSILON);
}

bool CCPoint::fuzzyEquals(const CCPoint& b, float var) const
{
    return x - var <= b.x && b.x <= x + var && y - var <= b.y && b.y <= y + var;
}

float CCPoint::getAngle(const CCPoint& other) const
{
    CCPoint a2 = normalize();
    CCPoint b2 = other.normalize();
    // Gives a signed angle in radians: from (1,0) to (0,1) the cross product is 1 and the dot
    // product 0, so the result is pi/2.
    float angle = atan2f(a2.cross(b2), a2.dot(b2));
    if (fabsf(angle) < FLT_EPSILON) return 0.f;
    return angle;
}

CCPoint CCPoint::rotateByAngle(const CCPoint& pivot, float angle) const
{
    // Only the offset from the pivot is turned: (2,0) about (1,0) by pi/2 has offset (1,0), which
    // becomes (0,1), giving about (1,1).
    return pivot + (*this - pivot).rotate(CCPoint::forAngle(angle));
}

CCSize CCSize::operator/(float a) const
{
    CCAssert(a != 0, "CCSize division by 0.");
    return CCSize(width / a, height / a);
}

bool CCSize::equals(const CCSize& target) const
{
    return (fabsf(width - target.width) < FLT_EPSILON) && (fabsf(height - target.height) < FLT_EPSILON);
}

void CCRect::setRect(float x, float y, float width, float height)
{
    origin.x = x;
    origin.y = y;
    size.width = width;
    size.height = height;
}

bool CCRect::equals(const CCRect& rect) const
{
    return origin.equals(rect.origin) && size.equals(rect.size);
}

bool CCRect::containsPoint(const CCPoint& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool CCRect::intersectsRect(const CCRect& rect) const
{
    // Two rects are apart only if one ends before the other begins on some axis. The strict
    // comparisons make touching edges count, so x ranges 0 to 10 and 10 to 20 meet.
    return !(getMaxX() < rect.getMinX() || rect.getMaxX() < getMinX() ||
             getMaxY() < rect.getMinY() || rect.getMaxY() < getMinY());
}

NS_CC_END
