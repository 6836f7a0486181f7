/*
 * Gathers helper macros for assertions, random numbers, angles, pixel and point conversion, and
 * two-phase object creation. The conversions read the director's content scale factor, so
 * CCDirector must be declared where they are used. Arguments are evaluated as often as they
 * appear, four times for a rectangle, so pass plain variables rather than calls with side effects.
 */
#ifndef __CCMACROS_H__
#define __CCMACROS_H__

#include <cstdlib>
#include <cmath>
#include "platform/CCPlatformMacros.h"
#include "platform/CCCommon.h"
#include "ccConfig.h"
#include "platform/CCStdC.h"

#ifndef CCAssert
/** Logs a failed condition and carries on: game code never aborts on an engine assertion. */
#define CCAssert(cond, msg) do { \
        if (!(cond)) { \
            cocos2d::CCLog("Assert failed: %s (%s:%d)", (msg) ? (msg) : "", __FILE__, __LINE__); \
        } \
    } while (0)
#endif
/* Uses the text of the condition itself as the message. */
#define CC_ASSERT(cond) CCAssert(cond, #cond)

/* Expands to a bare block, so a semicolon after it breaks an unbraced if/else. Neither argument
   may be called temp, which would clash with the local. */
#define CC_SWAP(x, y, type) { type temp = (x); x = y; y = temp; }

/* rand() / RAND_MAX covers 0 to 1 with both ends included; doubling and subtracting 1 maps 0.25 to
   -0.5. The sequence is the same on each run unless srand() is called. */
#define CCRANDOM_MINUS1_1() ((2.0f * ((float)rand() / RAND_MAX)) - 1.0f)
#define CCRANDOM_0_1() ((float)rand() / RAND_MAX)

#define CC_DEGREES_TO_RADIANS(__ANGLE__) ((__ANGLE__) * 0.01745329252f)
#define CC_RADIANS_TO_DEGREES(__ANGLE__) ((__ANGLE__) * 57.29577951f)

/* UINT_MAX comes from climits, included further down; that is early enough because the macro is
   expanded only at its use. */
#define kCCRepeatForever (UINT_MAX - 1)

/** Premultiplied-alpha blending, the engine default. */
#define CC_BLEND_SRC GL_ONE
/* The source is added in full because its colour already contains its alpha; at alpha 0.25 the
   destination keeps 0.75 of its value. */
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA

/* The empty loop makes each of these a single statement that takes a semicolon; their arguments
   are dropped without being evaluated. */
#define CC_NODE_DRAW_SETUP() do {} while (0)
#define CC_INCREMENT_GL_DRAWS(__n__) do {} while (0)
#define CC_PROFILER_START(__name__) do {} while (0)
#define CC_PROFILER_STOP(__name__) do {} while (0)
#define CC_PROFILER_START_CATEGORY(__cat__, __name__) do {} while (0)
#define CC_PROFILER_STOP_CATEGORY(__cat__, __name__) do {} while (0)

#define CC_CONTENT_SCALE_FACTOR() cocos2d::CCDirector::sharedDirector()->getContentScaleFactor()

/* With a scale factor of 2, a rect 64 pixels wide becomes 32 points wide, and its origin is halved
   too. */
#define CC_RECT_PIXELS_TO_POINTS(__rect_in_pixels__) \
    CCRectMake((__rect_in_pixels__).origin.x / CC_CONTENT_SCALE_FACTOR(), (__rect_in_pixels__).origin.y / CC_CONTENT_SCALE_FACTOR(), \
               (__rect_in_pixels__).size.width / CC_CONTENT_SCALE_FACTOR(), (__rect_in_pixels__).size.height / CC_CONTENT_SCALE_FACTOR())
#define CC_RECT_POINTS_TO_PIXELS(__rect_in_points_points__) \
    CCRectMake((__rect_in_points_points__).origin.x * CC_CONTENT_SCALE_FACTOR(), (__rect_in_points_points__).origin.y * CC_CONTENT_SCALE_FACTOR(), \
               (__rect_in_points_points__).size.width * CC_CONTENT_SCALE_FACTOR(), (__rect_in_points_points__).size.height * CC_CONTENT_SCALE_FACTOR())
#define CC_POINT_PIXELS_TO_POINTS(__pixels__) \
    CCPointMake((__pixels__).x / CC_CONTENT_SCALE_FACTOR(), (__pixels__).y / CC_CONTENT_SCALE_FACTOR())
#define CC_POINT_POINTS_TO_PIXELS(__points__) \
    CCPointMake((__points__).x * CC_CONTENT_SCALE_FACTOR(), (__points__).y * CC_CONTENT_SCALE_FACTOR())
#define CC_SIZE_PIXELS_TO_POINTS(__size_in_pixels__) \
    CCSizeMake((__size_in_pixels__).width / CC_CONTENT_SCALE_FACTOR(), (__size_in_pixels__).height / CC_CONTENT_SCALE_FACTOR())
#define CC_SIZE_POINTS_TO_PIXELS(__size_in_points__) \
    CCSizeMake((__size_in_points__).width * CC_CONTENT_SCALE_FACTOR(), (__size_in_points__).height * CC_CONTENT_SCALE_FACTOR())

/** Defines `static T* create()`: new, init(), autorelease; NULL when init fails. */
#define CREATE_FUNC(__TYPE__) \
static __TYPE__* create() \
{ \
    __TYPE__ *pRet = new __TYPE__(); \
    if (pRet && pRet->init()) \
    { \
        pRet->autorelease(); \
        return pRet; \
    } \
    else \
    { \
        delete pRet; \
        pRet = NULL; \
        return NULL; \
    } \
}

/* Follows the same steps as CREATE_FUNC. The object joins the pool only after init() succeeds, so
   the failure path can delete it directly without leaving a pooled pointer behind. */
#define NODE_FUNC(__TYPE__) \
CC_DEPRECATED_ATTRIBUTE static __TYPE__* node() \
{ \
    __TYPE__ *pRet = new __TYPE__(); \
    if (pRet && pRet->init()) \
    { \
        pRet->autorelease(); \
        return pRet; \
    } \
    delete pRet; \
    return NULL; \
}

#ifndef FLT_EPSILON
#define FLT_EPSILON 1.192092896e-07F
#endif
#include <climits>
#include <cfloat>

#endif
