/*
 * Declares a six-number 2D transform and the free functions that build, apply, combine and compare
 * it. Transforms are passed by const reference and returned by value, so a caller must use the
 * result; the argument is not changed.
 */
#ifndef __COCOA_CGAFFINETRANSFORM_H__
#define __COCOA_CGAFFINETRANSFORM_H__

#include "CCGeometry.h"

NS_CC_BEGIN

/** x' = a*x + c*y + tx; y' = b*x + d*y + ty */
struct CCAffineTransform
{
    /* (a, b) is where the unit x vector lands and (c, d) where the unit y vector lands, before
       translation. */
    float a, b, c, d;
    float tx, ty;
};

CC_DLL CCAffineTransform __CCAffineTransformMake(float a, float b, float c, float d, float tx, float ty);
/* The macro gives callers the name without underscores; both spellings reach the same function. */
#define CCAffineTransformMake __CCAffineTransformMake

CC_DLL CCPoint __CCPointApplyAffineTransform(const CCPoint& point, const CCAffineTransform& t);
#define CCPointApplyAffineTransform __CCPointApplyAffineTransform

CC_DLL CCSize __CCSizeApplyAffineTransform(const CCSize& size, const CCAffineTransform& t);
#define CCSizeApplyAffineTransform __CCSizeApplyAffineTransform

CC_DLL CCAffineTransform CCAffineTransformMakeIdentity();
CC_DLL CCRect CCRectApplyAffineTransform(const CCRect& rect, const CCAffineTransform& anAffineTransform);

/* The new step acts in t's local space, before t itself. */
CC_DLL CCAffineTransform CCAffineTransformTranslate(const CCAffineTransform& t, float tx, float ty);
CC_DLL CCAffineTransform CCAffineTransformRotate(const CCAffineTransform& aTransform, float anAngle);
CC_DLL CCAffineTransform CCAffineTransformScale(const CCAffineTransform& t, float sx, float sy);
CC_DLL CCAffineTransform CCAffineTransformConcat(const CCAffineTransform& t1, const CCAffineTransform& t2);
CC_DLL bool CCAffineTransformEqualToTransform(const CCAffineTransform& t1, const CCAffineTransform& t2);
/* Needs a transform that does not flatten the plane, meaning a * d - b * c is not zero. */
CC_DLL CCAffineTransform CCAffineTransformInvert(const CCAffineTransform& t);

extern CC_DLL const CCAffineTransform CCAffineTransformIdentity;

NS_CC_END

#endif
