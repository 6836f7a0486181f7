/*
 * Defines small float value types for points, sizes and rectangles that own nothing and can be
 * copied freely. CCPoint also serves as a vector and, in rotate() and unrotate(), as a complex
 * number, with forAngle() supplying the unit factor. CCRect stores only an origin and a size; its
 * edges and centre are worked out on each call, so writing to either field moves them at once.
 */
#ifndef __CCGEMETRY_H__
#define __CCGEMETRY_H__

#include <cmath>
#include "platform/CCPlatformMacros.h"
#include "CCObject.h"

NS_CC_BEGIN

class CCSize;

class CC_DLL CCPoint
{
public:
    float x;
    float y;

public:
    CCPoint() : x(0), y(0) {}
    CCPoint(float x_, float y_) : x(x_), y(y_) {}
    CCPoint(const CCPoint& other) : x(other.x), y(other.y) {}
    /* Defined in the .cpp file because CCSize is still an incomplete type at this point. */
    explicit CCPoint(const CCSize& size);
    CCPoint& operator=(const CCPoint& other) { x = other.x; y = other.y; return *this; }
    CCPoint& operator=(const CCSize& size);
    CCPoint operator+(const CCPoint& right) const { return CCPoint(x + right.x, y + right.y); }
    CCPoint operator-(const CCPoint& right) const { return CCPoint(x - right.x, y - right.y); }
    CCPoint operator-() const { return CCPoint(-x, -y); }
    CCPoint operator*(float a) const { return CCPoint(x * a, y * a); }
    CCPoint operator/(float a) const;
    void setPoint(float x_, float y_) { x = x_; y = y_; }
    bool equals(const CCPoint& target) const;
    bool fuzzyEquals(const CCPoint& target, float variance) const;

    inline float getLength() const { return sqrtf(x * x + y * y); }
    /* Skips the square root, which is enough for comparing lengths or distances, provided the
       limit is squared too. */
    inline float getLengthSq() const { return dot(*this); }
    inline float getDistanceSq(const CCPoint& other) const { return (*this - other).getLengthSq(); }
    inline float getDistance(const CCPoint& other) const { return (*this - other).getLength(); }
    /* Radians from the positive x axis, between -pi and pi. */
    inline float getAngle() const { return atan2f(y, x); }
    float getAngle(const CCPoint& other) const;
    inline float dot(const CCPoint& other) const { return x * other.x + y * other.y; }
    /* Positive when other lies counter-clockwise from this vector with y pointing up, and zero
       when the two are parallel. */
    inline float cross(const CCPoint& other) const { return x * other.y - y * other.x; }
    /* Quarter turn counter-clockwise with y up: (1,0) becomes (0,1). getRPerp() turns the other
       way. */
    inline CCPoint getPerp() const { return CCPoint(-y, x); }
    inline CCPoint getRPerp() const { return CCPoint(y, -x); }
    /* Other need not have unit length, since its squared length is divided out: (3,4) onto (2,0)
       is 6/4 times (2,0), which is (3,0). It must not be the zero vector. */
    inline CCPoint project(const CCPoint& other) const { return other * (dot(other) / other.dot(other)); }
    /* Complex multiplication: the angles add and the lengths multiply, so pass a unit vector to
       rotate without scaling. */
    inline CCPoint rotate(const CCPoint& other) const { return CCPoint(x * other.x - y * other.y, x * other.y + y * other.x); }
    /* Multiplies by the conjugate, which undoes rotate() when other has unit length. */
    inline CCPoint unrotate(const CCPoint& other) const { return CCPoint(x * other.x + y * other.y, y * other.x - x * other.y); }
    inline CCPoint normalize() const
    {
        float length = getLength();
        /* A zero vector has no direction; returning (1,0) avoids dividing by zero and still gives
           callers a unit vector. */
        if (length == 0.) return CCPoint(1.f, 0);
        return *this / length;
    }
    /* Alpha is not clamped, so values outside 0 to 1 extrapolate. From (0,0) to (8,4), an alpha of
       0.25 gives (2,1). */
    inline CCPoint lerp(const CCPoint& other, float alpha) const { return *this * (1.f - alpha) + other * alpha; }
    CCPoint rotateByAngle(const CCPoint& pivot, float angle) const;

    static inline CCPoint forAngle(const float a) { return CCPoint(cosf(a), sinf(a)); }
};

class CC_DLL CCSize
{
public:
    float width;
    float height;

public:
    CCSize() : width(0), height(0) {}
    CCSize(float w, float h) : width(w), height(h) {}
    CCSize(const CCSize& other) : width(other.width), height(other.height) {}
    explicit CCSize(const CCPoint& point) : width(point.x), height(point.y) {}
    CCSize& operator=(const CCSize& other) { width = other.width; height = other.height; return *this; }
    CCSize& operator=(const CCPoint& point) { width = point.x; height = point.y; return *this; }
    CCSize operator+(const CCSize& right) const { return CCSize(width + right.width, height + right.height); }
    CCSize operator-(const CCSize& right) const { return CCSize(width - right.width, height - right.height); }
    CCSize operator*(float a) const { return CCSize(width * a, height * a); }
    CCSize operator/(float a) const;
    void setSize(float w, float h) { width = w; height = h; }
    bool equals(const CCSize& target) const;
};

class CC_DLL CCRect
{
public:
    CCPoint origin;
    CCSize size;

public:
    /* The default constructors of both members set everything to zero. */
    CCRect() {}
    CCRect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
    CCRect(const CCRect& other) : origin(other.origin), size(other.size) {}
    CCRect& operator=(const CCRect& other) { origin = other.origin; size = other.size; return *this; }
    void setRect(float x, float y, float width, float height);
    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2.0f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2.0f; }
    float getMaxY() const { return origin.y + size.height; }
    bool equals(const CCRect& rect) const;
    /** Edges count as inside. */
    bool containsPoint(const CCPoint& point) const;
    bool intersectsRect(const CCRect& rect) const;
};

/* The casts let integers and doubles be passed without narrowing warnings, and the qualified names
   let the macros work outside the namespace. */
#define CCPointMake(x, y) cocos2d::CCPoint((float)(x), (float)(y))
#define CCSizeMake(width, height) cocos2d::CCSize((float)(width), (float)(height))
#define CCRectMake(x, y, width, height) cocos2d::CCRect((float)(x), (float)(y), (float)(width), (float)(height))

/* Builds a new temporary at each use; there is no shared zero object to take the address of. */
#define CCPointZero CCPointMake(0, 0)
#define CCSizeZero CCSizeMake(0, 0)
#define CCRectZero CCRectMake(0, 0, 0, 0)

NS_CC_END

#endif
