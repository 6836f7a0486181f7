#ifndef __ZR_UTIL_H__
#define __ZR_UTIL_H__

#include <string>

#include "cocoa/CCObject.h"

class SerBuffer;

// Number strings, the fixed attribute block of the generals' replies, the
// folders of a file about to be written and a running timer's interval.
class Util
{
public:
    // Leading white space skipped, digits read up to the first non-digit;
    // 0 when the text does not begin with a number; the largest value when the
    // digits stand for more than it.
    static unsigned long long StringToU64(std::string text);
    static std::string U64ToString(unsigned long long value);
    // Fourteen u16 then two u32 (big-endian) into the two arrays; values whose
    // bytes are missing are left untouched.
    static bool read_p_add_attr(SerBuffer* buffer, unsigned short* values16, unsigned int* values32);
    // Makes sure the directory part of `path` exists (every missing folder is
    // made); false when it already existed as a directory or `path` is null,
    // true otherwise (also for a path without a directory part).
    static bool createFileWithPath(const char* path);
    // A scheduled timer of `target` gets a new interval and keeps its place among
    // the timers; a selector not scheduled is left alone.
    static void setTimerInterval(cocos2d::CCObject* target, cocos2d::SEL_SCHEDULE selector, float interval);
};

#endif
