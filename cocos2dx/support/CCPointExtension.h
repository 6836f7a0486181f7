/*
 * Gives CCPoint arithmetic a free-function form. The inline functions forward straight to
 * CCPoint's operators and methods, and the others are exported declarations. Points are passed in
 * as const, so results come back as return values, with ccpLineIntersect also taking two float
 * pointers. No state is shared, and calls may come in any order.
 */
#ifndef __SUPPORT_CGPOINTEXTENSION_H__
#define __SUPPORT_CGPOINTEXTENSION_H__

#include <cmath>
#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

#define ccp(__X__, __Y__) CCPointMake((float)(__X__), (float)(__Y__))

static inline CCPoint ccpNeg(const CCPoint& v) { return -v; }
static inline CCPoint ccpAdd(const CCPoint& v1, const CCPoint& v2) { return v1 + v2; }
static inline CCPoint ccpSub(const CCPoint& v1, const CCPoint& v2) { return v1 - v2; }
static inline CCPoint ccpMult(const CCPoint& v, const float s) { return v * s; }
/* The midpoint of (0,0) and (4,2) is (2,1). */
static inline CCPoint ccpMidpoint(const CCPoint& v1, const CCPoint& v2) { return (v1 + v2) / 2.f; }
static inline float ccpDot(const CCPoint& v1, const CCPoint& v2) { return v1.dot(v2); }
/* The sign depends on the order: (1,0) with (0,1) gives 1, and swapping them gives -1. */
static inline float ccpCross(const CCPoint& v1, const CCPoint& v2) { return v1.cross(v2); }
static inline CCPoint ccpPerp(const CCPoint& v) { return v.getPerp(); }
static inline CCPoint ccpRPerp(const CCPoint& v) { return v.getRPerp(); }
/* v1 is projected onto v2, so v2 must not have zero length. */
static inline CCPoint ccpProject(const CCPoint& v1, const CCPoint& v2) { return v1.project(v2); }
/* The angle of v2 is added to v1, and the lengths multiply. Pass a unit v2 for a pure rotation:
   with a length of 2, ccpRotate followed by ccpUnrotate returns v1 four times as long. */
static inline CCPoint ccpRotate(const CCPoint& v1, const CCPoint& v2) { return v1.rotate(v2); }
static inline CCPoint ccpUnrotate(const CCPoint& v1, const CCPoint& v2) { return v1.unrotate(v2); }
/* Squared, so no square root is needed; compare it with a squared limit. (3,4) gives 25, to be
   tested against 5 * 5. */
static inline float ccpLengthSQ(const CCPoint& v) { return v.getLengthSq(); }
static inline float ccpDistanceSQ(const CCPoint p1, const CCPoint p2) { return (p1 - p2).getLengthSq(); }

float CC_DLL ccpLength(const CCPoint& v);
float CC_DLL ccpDistance(const CCPoint& v1, const CCPoint& v2);
CCPoint CC_DLL ccpNormalize(const CCPoint& v);
CCPoint CC_DLL ccpForAngle(const float a);
float CC_DLL ccpToAngle(const CCPoint& v);
float CC_DLL clampf(float value, float min_inclusive, float max_inclusive);
CCPoint CC_DLL ccpClamp(const CCPoint& p, const CCPoint& from, const CCPoint& to);
CCPoint CC_DLL ccpFromSize(const CCSize& s);
/* opFunc is applied to x and y separately, for example floorf. */
CCPoint CC_DLL ccpCompOp(const CCPoint& p, float (*opFunc)(float));
CCPoint CC_DLL ccpLerp(const CCPoint& a, const CCPoint& b, float alpha);
bool CC_DLL ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float variance);
CCPoint CC_DLL ccpCompMult(const CCPoint& a, const CCPoint& b);
float CC_DLL ccpAngleSigned(const CCPoint& a, const CCPoint& b);
float CC_DLL ccpAngle(const CCPoint& a, const CCPoint& b);
CCPoint CC_DLL ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle);
bool CC_DLL ccpLineIntersect(const CCPoint& p1, const CCPoint& p2, const CCPoint& p3, const CCPoint& p4, float* s, float* t);
bool CC_DLL ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);
CCPoint CC_DLL ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D);

NS_CC_END

#endif
