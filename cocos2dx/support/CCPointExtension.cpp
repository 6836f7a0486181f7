/*
 * Offers CCPoint arithmetic as free functions, passing lengths, angles, lerps and rotations on to
 * CCPoint's own methods and working out clamping, componentwise products and line crossings here.
 * ccpLineIntersect is the base of the crossing helpers: it solves for positions S and T along two
 * lines, which ccpSegmentIntersect and ccpIntersectPoint then interpret. No state is kept between
 * calls.
 */
#include "CCPointExtension.h"
#include "ccMacros.h"

#include <cfloat>

NS_CC_BEGIN

#define kCCPointEpsilon FLT_EPSILON

float ccpLength(const CCPoint& v) { return v.getLength(); }
float ccpDistance(const CCPoint& v1, const CCPoint& v2) { return v1.getDistance(v2); }
CCPoint ccpNormalize(const CCPoint& v) { return v.normalize(); }
CCPoint ccpForAngle(const float a) { return CCPoint::forAngle(a); }
float ccpToAngle(const CCPoint& v) { return v.getAngle(); }

CCPoint ccpLerp(const CCPoint& a, const CCPoint& b, float alpha)
{
    return a.lerp(b, alpha);
}

float clampf(float value, float min_inclusive, float max_inclusive)
{
    // Reversed bounds are swapped in the by-value copies, so clampf(5, 10, 0) still gives 5.
    if (min_inclusive > max_inclusive) CC_SWAP(min_inclusive, max_inclusive, float);
    return value < min_inclusive ? min_inclusive : value < max_inclusive ? value : max_inclusive;
}

CCPoint ccpClamp(const CCPoint& p, const CCPoint& min_inclusive, const CCPoint& max_inclusive)
{
    return ccp(clampf(p.x, min_inclusive.x, max_inclusive.x), clampf(p.y, min_inclusive.y, max_inclusive.y));
}

CCPoint ccpFromSize(const CCSize& s) { return CCPoint(s); }

CCPoint ccpCompOp(const CCPoint& p, float (*opFunc)(float))
{
    return ccp(opFunc(p.x), opFunc(p.y));
}

bool ccpFuzzyEqual(const CCPoint& a, const CCPoint& b, float var)
{
    return a.fuzzyEquals(b, var);
}

CCPoint ccpCompMult(const CCPoint& a, const CCPoint& b)
{
    return ccp(a.x * b.x, a.y * b.y);
}

float ccpAngleSigned(const CCPoint& a, const CCPoint& b)
{
    return a.getAngle(b);
}

CCPoint ccpRotateByAngle(const CCPoint& v, const CCPoint& pivot, float angle)
{
    return v.rotateByAngle(pivot, angle);
}

bool ccpSegmentIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    float S, T;
    return ccpLineIntersect(A, B, C, D, &S, &T) && (S >= 0.0f && S <= 1.0f && T >= 0.0f && T <= 1.0f);
}

CCPoint ccpIntersectPoint(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D)
{
    float S, T;
    if (ccpLineIntersect(A, B, C, D, &S, &T))
    {
        return CCPoint(A.x + S * (B.x - A.x), A.y + S * (B.y - A.y));
    }
    return CCPointZero;
}

bool ccpLineIntersect(const CCPoint& A, const CCPoint& B, const CCPoint& C, const CCPoint& D, float* S, float* T)
{
    // A zero-length line has no direction. S and T stay unwritten on this path, so callers must
    // test the result before reading them.
    if ((A.x == B.x && A.y == B.y) || (C.x == D.x && C.y == D.y)) return false;
    const float BAx = B.x - A.x;
    const float BAy = B.y - A.y;
    const float DCx = D.x - C.x;
    const float DCy = D.y - C.y;
    const float ACx = A.x - C.x;
    const float ACy = A.y - C.y;
    const float denom = DCy * BAx - DCx * BAy;
    *S = DCx * ACy - DCy * ACx;
    *T = BAx * ACy - BAy * ACx;
    if (denom == 0)
    {
        if (*S == 0 || *T == 0) return true;  // collinear
        return false;                          // parallel
    }
    *S = *S / denom;
    *T = *T / denom;
    return true;
}

float ccpAngle(const CCPoint& a, const CCPoint& b)
{
    float angle = acosf(ccpDot(ccpNormalize(a), ccpNormalize(b)));
    if (fabs(angle) < kCCPointEpsilon) return 0.f;
    return angle;
}

NS_CC_END
