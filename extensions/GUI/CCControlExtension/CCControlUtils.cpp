/*
 * Stateless helpers that attach a named sprite frame to a node, convert colours between RGB and
 * HSV, and bound two rectangles. The two conversions undo each other for components in 0..1,
 * except that alpha is not carried through. Black gets hue -1, which does no harm on the way back
 * because zero saturation returns before the hue is read.
 */
#include "CCControlUtils.h"

#include <algorithm>
#include <cmath>

NS_CC_EXT_BEGIN

CCSprite* CCControlUtils::addSpriteToTargetWithPosAndAnchor(const char* spriteName, CCNode* target, CCPoint pos, CCPoint anchor)
{
    CCSprite* sprite = CCSprite::createWithSpriteFrameName(spriteName);
    if (!sprite) return NULL;
    sprite->setPosition(pos);
    sprite->setAnchorPoint(anchor);
    target->addChild(sprite);
    return sprite;
}

HSV CCControlUtils::HSVfromRGB(RGBA value)
{
    HSV out;
    double min, max, delta;
    min = value.r < value.g ? value.r : value.g;
    min = min < value.b ? min : value.b;
    max = value.r > value.g ? value.r : value.g;
    max = max > value.b ? max : value.b;
    out.v = max;
    delta = max - min;
    if (max > 0.0)
    {
        out.s = (delta / max);
    }
    else
    {
        out.s = 0.0;
        out.h = -1;  // undefined
        return out;
    }
    if (delta == 0.0)
    {
        out.h = 0.0;
        return out;
    }
    // The largest channel picks the 120-degree sector. For (0.2, 0.6, 0.4), green leads and delta
    // is 0.4, so h = 2 + 0.2 / 0.4 = 2.5, or 150 degrees.
    if (value.r >= max) out.h = (value.g - value.b) / delta;
    else if (value.g >= max) out.h = 2.0 + (value.b - value.r) / delta;
    else out.h = 4.0 + (value.r - value.g) / delta;
    out.h *= 60.0;
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -30, which wraps to 330.
    if (out.h < 0.0) out.h += 360.0;
    return out;
}

RGBA CCControlUtils::RGBfromHSV(HSV value)
{
    double hh, p, q, t, ff;
    long i;
    RGBA out;
    out.a = 1;
    if (value.s <= 0.0)
    {
        out.r = out.g = out.b = value.v;
        return out;
    }
    hh = value.h;
    // 360 is the same red as 0; left alone it would reach the default case with ff = 0 and come
    // out magenta.
    if (hh >= 360.0) hh = 0.0;
    hh /= 60.0;
    i = (long)hh;
    ff = hh - i;
    p = value.v * (1.0 - value.s);
    q = value.v * (1.0 - (value.s * ff));
    t = value.v * (1.0 - (value.s * (1.0 - ff)));
    switch (i)
    {
    case 0: out.r = value.v; out.g = t; out.b = p; break;
    case 1: out.r = q; out.g = value.v; out.b = p; break;
    case 2: out.r = p; out.g = value.v; out.b = t; break;
    case 3: out.r = p; out.g = q; out.b = value.v; break;
    case 4: out.r = t; out.g = p; out.b = value.v; break;
    default: out.r = value.v; out.g = p; out.b = q; break;
    }
    return out;
}

CCRect CCControlUtils::CCRectUnion(const CCRect& src1, const CCRect& src2)
{
    // Covers any gap between the two as well. An empty rectangle still counts by its origin:
    // CCRectZero with (10, 10, 5, 5) gives (0, 0, 15, 15).
    float x1 = std::min(src1.getMinX(), src2.getMinX());
    float y1 = std::min(src1.getMinY(), src2.getMinY());
    float x2 = std::max(src1.getMaxX(), src2.getMaxX());
    float y2 = std::max(src1.getMaxY(), src2.getMaxY());
    return CCRect(x1, y1, x2 - x1, y2 - y1);
}

NS_CC_EXT_END
