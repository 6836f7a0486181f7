/*
 * Shared macros that open and close the engine's namespaces, write accessors into class bodies,
 * guard the release of pointers and switch logging on or off. The accessor macros change the
 * access level of the class they stand in, so members after them need their own specifier. Several
 * macros name CCLog, CCString, retain or free without including them, so the place of use must
 * have these declared.
 */
#ifndef __CC_PLATFORM_MACROS_H__
#define __CC_PLATFORM_MACROS_H__

#include "CCPlatformConfig.h"

#define NS_CC_BEGIN namespace cocos2d {
#define NS_CC_END }
#define USING_NS_CC using namespace cocos2d

#ifndef NS_CC_EXT_BEGIN
#define NS_CC_EXT_BEGIN namespace cocos2d { namespace extension {
#define NS_CC_EXT_END } }
#define USING_NS_CC_EXT using namespace cocos2d::extension
#endif

#define CC_DLL

#ifndef NULL
#define NULL 0
#endif

#define CC_UNUSED_PARAM(unusedparam) (void)(unusedparam)
#define CC_DEPRECATED_ATTRIBUTE __attribute__((deprecated))
#define CC_FORMAT_PRINTF(formatPos, argPos) __attribute__((__format__(printf, formatPos, argPos)))

// Accessor generators.
#define CC_PROPERTY_READONLY(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void);

#define CC_PROPERTY_READONLY_PASS_BY_REF(varType, varName, funName) \
protected: varType varName; \
public: virtual const varType& get##funName(void);

// Declares the getter and setter only, so the class must define both; the CC_SYNTHESIZE forms
// bring their bodies along. Members that follow are public.
#define CC_PROPERTY(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void); \
public: virtual void set##funName(varType var);

#define CC_PROPERTY_PASS_BY_REF(varType, varName, funName) \
protected: varType varName; \
public: virtual const varType& get##funName(void); \
public: virtual void set##funName(const varType& var);

#define CC_SYNTHESIZE_READONLY(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void) const { return varName; }

#define CC_SYNTHESIZE_READONLY_PASS_BY_REF(varType, varName, funName) \
protected: varType varName; \
public: virtual const varType& get##funName(void) const { return varName; }

#define CC_SYNTHESIZE(varType, varName, funName) \
protected: varType varName; \
public: virtual varType get##funName(void) const { return varName; } \
public: virtual void set##funName(varType var) { varName = var; }

#define CC_SYNTHESIZE_PASS_BY_REF(varType, varName, funName) \
protected: varType varName; \
public: virtual const varType& get##funName(void) const { return varName; } \
public: virtual void set##funName(const varType& var) { varName = var; }

// The new object is retained before the old one is released, so an object kept alive only through
// the old one survives the swap. The field must hold 0 or a valid object before the first set, and
// the owner still has to release it at the end.
#define CC_SYNTHESIZE_RETAIN(varType, varName, funName) \
private: varType varName; \
public: virtual varType get##funName(void) const { return varName; } \
public: virtual void set##funName(varType var) \
{ \
    if (varName != var) \
    { \
        CC_SAFE_RETAIN(var); \
        CC_SAFE_RELEASE(varName); \
        varName = var; \
    } \
}

// The do/while (0) makes each of these a single statement that fits an unbraced if/else. The
// argument is evaluated more than once, so it must have no side effects.
#define CC_SAFE_DELETE(p)           do { if (p) { delete (p); (p) = 0; } } while (0)
#define CC_SAFE_DELETE_ARRAY(p)     do { if (p) { delete[] (p); (p) = 0; } } while (0)
#define CC_SAFE_FREE(p)             do { if (p) { free(p); (p) = 0; } } while (0)
// Leaves the pointer's value as it was; CC_SAFE_RELEASE_NULL also sets it to 0.
#define CC_SAFE_RELEASE(p)          do { if (p) { (p)->release(); } } while (0)
#define CC_SAFE_RELEASE_NULL(p)     do { if (p) { (p)->release(); (p) = 0; } } while (0)
#define CC_SAFE_RETAIN(p)           do { if (p) { (p)->retain(); } } while (0)
// Has no do/while (0) wrapper, because the break would then leave the wrapper instead of the
// caller's loop.
#define CC_BREAK_IF(cond)           if (cond) break

#define __CCLOGWITHFUNCTION(s, ...) \
    cocos2d::CCLog("%s : %s", __FUNCTION__, cocos2d::CCString::createWithFormat(s, ##__VA_ARGS__)->getCString())

#if !defined(COCOS2D_DEBUG) || COCOS2D_DEBUG == 0
// The arguments vanish with the call, so nothing the program needs may be computed inside them.
// CCLOGERROR stays active in both settings.
#define CCLOG(...)       do {} while (0)
#define CCLOGINFO(...)   do {} while (0)
#define CCLOGWARN(...)   do {} while (0)
#else
#define CCLOG(format, ...)      cocos2d::CCLog(format, ##__VA_ARGS__)
#define CCLOGINFO(format, ...)  cocos2d::CCLog(format, ##__VA_ARGS__)
#define CCLOGWARN(format, ...)  cocos2d::CCLog(format, ##__VA_ARGS__)
#endif
#define CCLOGERROR(format, ...) cocos2d::CCLog(format, ##__VA_ARGS__)

#define CC_DISABLE_COPY(Class) \
private: \
    Class(const Class&); \
    Class& operator=(const Class&);

#endif
