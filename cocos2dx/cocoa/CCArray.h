/*
 * Declares a retaining array of CCObject pointers, its raw storage struct and macros for walking
 * it. The macros read the storage directly through the public data member, bypassing the methods.
 * A loop body must therefore not add objects to the array it walks, since growing may move the
 * storage while the loop still holds pointers into the old block.
 */
#ifndef __CCARRAY_H__
#define __CCARRAY_H__

#include <string>
#include "CCObject.h"

NS_CC_BEGIN

/** The raw storage of a CCArray: `num` objects in `arr`, room for `max`. */
typedef struct _ccArray
{
    /* num never exceeds max; slots from num up to max are spare room and must not be read as
       objects. */
    unsigned int num, max;
    CCObject** arr;
} ccArray;

/* Returned by indexOfObject for a missing object; compare it as unsigned, not with a negative
   number. */
#define CC_INVALID_INDEX 0xffffffff

/** Walks the objects present when the loop starts and stops at a NULL slot. */
#define CCARRAY_FOREACH(__array__, __object__) \
    if ((__array__) && (__array__)->data->num > 0) \
        for (cocos2d::CCObject **__arr__ = (__array__)->data->arr, \
                 **__end__ = (__array__)->data->arr + (__array__)->data->num - 1; \
             __arr__ <= __end__ && (((__object__) = *__arr__) != NULL); \
             __arr__++)

/* Removing the current object inside the body is possible here, because only slots already visited
   are shifted. */
#define CCARRAY_FOREACH_REVERSE(__array__, __object__) \
    if ((__array__) && (__array__)->data->num > 0) \
        for (cocos2d::CCObject **__arr__ = (__array__)->data->arr + (__array__)->data->num - 1, \
                 **__end__ = (__array__)->data->arr; \
             __arr__ >= __end__ && (((__object__) = *__arr__) != NULL); \
             __arr__--)

/* Performs no check; it expands to an empty statement. */
#define CCARRAY_VERIFY_TYPE(__array__, __type__) do {} while (0)

/* The cast is unchecked, so the stored objects must really be of elementType, which is itself a
   pointer type. */
#define arrayMakeObjectsPerformSelector(pArray, func, elementType) \
    do { \
        if (pArray && pArray->count() > 0) \
        { \
            cocos2d::CCObject* child; \
            CCARRAY_FOREACH(pArray, child) \
            { \
                elementType pNode = (elementType)child; \
                if (pNode) pNode->func(); \
            } \
        } \
    } while (false)

/* pObject is evaluated again for each element, so pass an expression without side effects. */
#define arrayMakeObjectsPerformSelectorWithObject(pArray, func, pObject, elementType) \
    do { \
        if (pArray && pArray->count() > 0) \
        { \
            cocos2d::CCObject* child = NULL; \
            CCARRAY_FOREACH(pArray, child) \
            { \
                elementType pNode = (elementType)child; \
                if (pNode) pNode->func(pObject); \
            } \
        } \
    } while (false)

/** Ordered, retaining container of CCObjects. */
class CC_DLL CCArray : public CCObject
{
public:
    ~CCArray();

    static CCArray* create();
    /** NULL-terminated list of objects. */
    static CCArray* create(CCObject* pObject, ...);
    static CCArray* createWithObject(CCObject* pObject);
    static CCArray* createWithCapacity(unsigned int capacity);
    static CCArray* createWithArray(CCArray* otherArray);
    /** A plist file whose root is an array. */
    static CCArray* createWithContentsOfFile(const char* pFileName);
    /* The result is not autoreleased: the caller owns it and must release it. */
    static CCArray* createWithContentsOfFileThreadSafe(const char* pFileName);

    bool init();
    bool initWithObject(CCObject* pObject);
    bool initWithObjects(CCObject* pObject, ...);
    /* Discards any contents the array already has. */
    bool initWithCapacity(unsigned int capacity);
    bool initWithArray(CCArray* otherArray);

    unsigned int count() const;
    unsigned int capacity() const;
    unsigned int indexOfObject(CCObject* object) const;
    CCObject* objectAtIndex(unsigned int index);
    CCObject* lastObject();
    CCObject* randomObject();
    bool containsObject(CCObject* object) const;
    bool isEqualToArray(CCArray* pOtherArray);

    void addObject(CCObject* object);
    void addObjectsFromArray(CCArray* otherArray);
    void insertObject(CCObject* object, unsigned int index);

    void removeLastObject(bool bReleaseObj = true);
    void removeObject(CCObject* object, bool bReleaseObj = true);
    /* Passing false for bReleaseObj hands the array's reference to the caller. */
    void removeObjectAtIndex(unsigned int index, bool bReleaseObj = true);
    void removeObjectsInArray(CCArray* otherArray);
    void removeAllObjects();
    void fastRemoveObject(CCObject* object);
    /* Does not keep the order of the remaining objects. */
    void fastRemoveObjectAtIndex(unsigned int index);

    void exchangeObject(CCObject* object1, CCObject* object2);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);
    void replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject = true);
    void reverseObjects();
    void reduceMemoryFootprint();

    virtual CCObject* copyWithZone(CCZone* pZone);

public:
    /* Public because the loop macros read it; code that writes here must keep the retain counts
       and num in step. */
    ccArray* data;
    CCArray();
    CCArray(unsigned int capacity);

private:
    /* extra counts the slots needed beyond num, not the total. */
    void ensureCapacity(unsigned int extra);
};

NS_CC_END

#endif
