#ifndef __SUPPORT_CC_CLAMP_TO_INT_H__
#define __SUPPORT_CC_CLAMP_TO_INT_H__

#include <climits>

namespace cocos2d {

// Truncates toward zero like a cast, but saturates at the int range and maps NaN to 0:
// a float-to-int cast of a value out of range is undefined, and values read from files
// (layouts, particle lists, markup) can be anything.
inline int ccClampToInt(double v)
{
    if (v != v) return 0;
    if (v >= (double)INT_MAX) return INT_MAX;
    if (v <= (double)INT_MIN) return INT_MIN;
    return (int)v;
}

} // namespace cocos2d

#endif
