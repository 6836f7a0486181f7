/*
 * Colour value types and static helpers for the controls, plus a reference-counted colour for
 * cocos2d containers, which hold CCObject pointers.
 */
#ifndef __CCCONTROL_UTILS_H__
#define __CCCONTROL_UTILS_H__

#include "sprite_nodes/CCSprite.h"
#include "ExtensionMacros.h"

NS_CC_EXT_BEGIN

typedef struct
{
    double r;  // 0..1
    double g;
    double b;
    // HSVfromRGB ignores this and RGBfromHSV sets it to 1.
    double a;
} RGBA;

typedef struct
{
    // HSVfromRGB yields -1 here for black, where hue has no meaning.
    double h;  // degrees
    double s;  // 0..1
    double v;  // 0..1
} HSV;

/** A colour held in a container. */
class CCColor3bObject : public CCObject
{
public:
    ccColor3B value;
    CCColor3bObject(ccColor3B s_value) : value(s_value) {}
};

class CCControlUtils
{
public:
    static CCSprite* addSpriteToTargetWithPosAndAnchor(const char* spriteName, CCNode* target, CCPoint pos, CCPoint anchor);
    static HSV HSVfromRGB(RGBA value);
    static RGBA RGBfromHSV(HSV value);
    static CCRect CCRectUnion(const CCRect& src1, const CCRect& src2);
};

NS_CC_EXT_END

#endif
