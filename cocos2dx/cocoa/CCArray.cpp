/*
 * Implements a growable array of object pointers kept in a malloc'd ccArray block. Adding retains
 * an object, and removing releases it unless the caller opts out, so the array owns one reference
 * per filled slot, duplicates included. Adders reject NULL, which lets the other methods
 * dereference slots below num unchecked. The constructors allocate the storage, and a later init
 * call replaces it. The create functions return autoreleased arrays, apart from the ThreadSafe
 * loader, whose result still needs a release.
 */
#include "CCArray.h"
#include "ccMacros.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#if __has_include("platform/CCFileUtils.h")
#include "platform/CCFileUtils.h"
#define ZR_HAVE_FILEUTILS 1
#endif

NS_CC_BEGIN

static ccArray* newRawArray(unsigned int capacity)
{
    // At least one slot is allocated, because ensureCapacity grows by doubling and zero would stay
    // zero.
    if (capacity == 0) capacity = 1;
    ccArray* arr = (ccArray*)malloc(sizeof(ccArray));
    arr->num = 0;
    arr->max = capacity;
    arr->arr = (CCObject**)calloc(capacity, sizeof(CCObject*));
    return arr;
}

CCArray::CCArray() : data(NULL)
{
    init();
}

CCArray::CCArray(unsigned int capacity) : data(NULL)
{
    initWithCapacity(capacity);
}

CCArray::~CCArray()
{
    if (data)
    {
        // The contents are released while the storage still exists, since removeAllObjects reads
        // data->arr.
        removeAllObjects();
        free(data->arr);
        free(data);
        data = NULL;
    }
}

CCArray* CCArray::create()
{
    CCArray* pArray = new CCArray();
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithObject(CCObject* pObject)
{
    CCArray* pArray = new CCArray();
    pArray->initWithObject(pObject);
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::create(CCObject* pObject, ...)
{
    CCArray* pArray = create();
    // A NULL first argument already ends the list, so va_arg must not be used to read beyond it.
    if (pObject)
    {
        pArray->addObject(pObject);
        va_list args;
        va_start(args, pObject);
        CCObject* i = va_arg(args, CCObject*);
        while (i)
        {
            pArray->addObject(i);
            i = va_arg(args, CCObject*);
        }
        va_end(args);
    }
    return pArray;
}

CCArray* CCArray::createWithArray(CCArray* otherArray)
{
    CCArray* pRet = create();
    pRet->initWithArray(otherArray);
    return pRet;
}

CCArray* CCArray::createWithCapacity(unsigned int capacity)
{
    CCArray* pArray = new CCArray(capacity);
    pArray->autorelease();
    return pArray;
}

CCArray* CCArray::createWithContentsOfFile(const char* pFileName)
{
    CCArray* pRet = createWithContentsOfFileThreadSafe(pFileName);
    // The loader's reference goes to the autorelease pool, so a caller that keeps the array must
    // retain it.
    if (pRet) pRet->autorelease();
    return pRet;
}

CCArray* CCArray::createWithContentsOfFileThreadSafe(const char* pFileName)
{
#ifdef ZR_HAVE_FILEUTILS
    if (!pFileName) return NULL;
    return CCFileUtils::sharedFileUtils()->createCCArrayWithContentsOfFile(pFileName);
#else
    // Built without the CCFileUtils header, loading yields NULL for any name.
    CC_UNUSED_PARAM(pFileName);
    return NULL;
#endif
}

bool CCArray::init()
{
    return initWithCapacity(1);
}

bool CCArray::initWithObject(CCObject* pObject)
{
    bool ret = initWithCapacity(1);
    if (ret && pObject) addObject(pObject);
    return ret;
}

bool CCArray::initWithObjects(CCObject* pObject, ...)
{
    bool ret = initWithCapacity(1);
    if (!ret || !pObject) return ret;
    addObject(pObject);
    va_list args;
    va_start(args, pObject);
    CCObject* i = va_arg(args, CCObject*);
    while (i)
    {
        addObject(i);
        i = va_arg(args, CCObject*);
    }
    va_end(args);
    return ret;
}

bool CCArray::initWithCapacity(unsigned int capacity)
{
    // The constructors have already run this once, so a later init must release the old contents
    // and block before data is overwritten, or both would leak.
    if (data)
    {
        removeAllObjects();
        free(data->arr);
        free(data);
    }
    data = newRawArray(capacity);
    return true;
}

bool CCArray::initWithArray(CCArray* otherArray)
{
    if (!otherArray) return initWithCapacity(1);
    // Initializing from itself must stop here, as initWithCapacity would release the very objects
    // to be copied.
    if (otherArray == this) return true;
    initWithCapacity(otherArray->data->num);
    addObjectsFromArray(otherArray);
    return true;
}

unsigned int CCArray::count() const
{
    return data->num;
}

unsigned int CCArray::capacity() const
{
    return data->max;
}

unsigned int CCArray::indexOfObject(CCObject* object) const
{
    // Matching is by pointer, not by isEqual, and the first of several duplicates wins.
    for (unsigned int i = 0; i < data->num; ++i)
    {
        if (data->arr[i] == object) return i;
    }
    return CC_INVALID_INDEX;
}

CCObject* CCArray::objectAtIndex(unsigned int index)
{
    CCAssert(index < data->num, "index out of range in objectAtIndex()");
    // Repeats the asserted condition so that NULL is returned where CCAssert does not stop
    // execution.
    if (index >= data->num) return NULL;
    return data->arr[index];
}

CCObject* CCArray::lastObject()
{
    if (data->num > 0) return data->arr[data->num - 1];
    return NULL;
}

CCObject* CCArray::randomObject()
{
    if (data->num == 0) return NULL;
    float r = CCRANDOM_0_1();
    // With four objects, r = 0.99 gives index 3, but r = 1.0 would give 4, one past the end, so it
    // is turned into index 0.
    if (r == 1.0f) r = 0.0f;
    return data->arr[(unsigned int)(data->num * r)];
}

bool CCArray::containsObject(CCObject* object) const
{
    return indexOfObject(object) != CC_INVALID_INDEX;
}

bool CCArray::isEqualToArray(CCArray* otherArray)
{
    if (!otherArray || otherArray->count() != count()) return false;
    for (unsigned int i = 0; i < count(); ++i)
    {
        // Elements are compared by isEqual in order, so distinct objects with equal content can
        // match.
        if (!data->arr[i]->isEqual(otherArray->data->arr[i])) return false;
    }
    return true;
}

void CCArray::ensureCapacity(unsigned int extra)
{
    // Doubling keeps repeated adds cheap: a full array of 4 needing 1 more grows to 8. A large
    // request wins over doubling, so 10 more gives 14.
    unsigned int need = data->num + extra;
    if (need <= data->max) return;
    unsigned int newMax = data->max * 2;
    if (newMax < need) newMax = need;
    CCObject** newArr = (CCObject**)realloc(data->arr, newMax * sizeof(CCObject*));
    if (!newArr) return;
    data->arr = newArr;
    data->max = newMax;
}

void CCArray::addObject(CCObject* object)
{
    CCAssert(object != NULL, "Invalid parameter!");
    if (!object) return;
    ensureCapacity(1);
    object->retain();
    data->arr[data->num++] = object;
}

void CCArray::addObjectsFromArray(CCArray* otherArray)
{
    if (!otherArray || otherArray->data->num == 0) return;
    // The count is fixed up front, so adding an array to itself doubles it instead of looping
    // forever. The source pointer is read again in each pass because ensureCapacity may have moved
    // the block.
    unsigned int n = otherArray->data->num;
    ensureCapacity(n);
    for (unsigned int i = 0; i < n; ++i)
    {
        CCObject* o = otherArray->data->arr[i];
        o->retain();
        data->arr[data->num++] = o;
    }
}

void CCArray::insertObject(CCObject* object, unsigned int index)
{
    CCAssert(object != NULL, "Invalid parameter!");
    if (!object) return;
    // An index past the end becomes an append: with num = 3, index 9 turns into 3 and the memmove
    // shifts nothing.
    if (index > data->num) index = data->num;
    ensureCapacity(1);
    memmove(&data->arr[index + 1], &data->arr[index], (data->num - index) * sizeof(CCObject*));
    object->retain();
    data->arr[index] = object;
    data->num++;
}

void CCArray::removeLastObject(bool bReleaseObj)
{
    CCAssert(data->num, "no objects added");
    if (data->num == 0) return;
    removeObjectAtIndex(data->num - 1, bReleaseObj);
}

void CCArray::removeObject(CCObject* object, bool bReleaseObj)
{
    // Only the first occurrence goes; later duplicates stay.
    unsigned int idx = indexOfObject(object);
    if (idx != CC_INVALID_INDEX) removeObjectAtIndex(idx, bReleaseObj);
}

void CCArray::removeObjectAtIndex(unsigned int index, bool bReleaseObj)
{
    CCAssert(index < data->num, "index out of range");
    if (index >= data->num) return;
    CCObject* obj = data->arr[index];
    // Lowering num first makes num - index the number of objects behind the removed one: 4 objects
    // with index 1 gives 3 - 1 = 2 pointers to shift.
    data->num--;
    memmove(&data->arr[index], &data->arr[index + 1], (data->num - index) * sizeof(CCObject*));
    data->arr[data->num] = NULL;
    // The release comes last because a destructor may call back into this array, which is
    // consistent by now. With bReleaseObj false, the array's reference passes to the caller.
    if (bReleaseObj) obj->release();
}

void CCArray::removeObjectsInArray(CCArray* otherArray)
{
    if (!otherArray) return;
    for (unsigned int i = 0; i < otherArray->data->num; ++i)
    {
        removeObject(otherArray->data->arr[i]);
    }
}

void CCArray::removeAllObjects()
{
    // Objects may remove others while being released: detach first, then release.
    while (data->num > 0)
    {
        // num is read again on each pass, so objects added by a destructor meanwhile are drained
        // too.
        CCObject* obj = data->arr[--data->num];
        data->arr[data->num] = NULL;
        obj->release();
    }
}

void CCArray::fastRemoveObjectAtIndex(unsigned int index)
{
    CCAssert(index < data->num, "index out of range");
    if (index >= data->num) return;
    CCObject* obj = data->arr[index];
    // The last object fills the hole, so nothing is shifted but order is lost: removing index 1
    // from A, B, C, D leaves A, D, C.
    unsigned int last = --data->num;
    data->arr[index] = data->arr[last];
    data->arr[last] = NULL;
    obj->release();
}

void CCArray::fastRemoveObject(CCObject* object)
{
    unsigned int idx = indexOfObject(object);
    if (idx != CC_INVALID_INDEX) fastRemoveObjectAtIndex(idx);
}

void CCArray::exchangeObject(CCObject* object1, CCObject* object2)
{
    unsigned int index1 = indexOfObject(object1);
    unsigned int index2 = indexOfObject(object2);
    if (index1 == CC_INVALID_INDEX || index2 == CC_INVALID_INDEX) return;
    exchangeObjectAtIndex(index1, index2);
}

void CCArray::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    CCAssert(index1 < data->num && index2 < data->num, "index out of range");
    if (index1 >= data->num || index2 >= data->num) return;
    std::swap(data->arr[index1], data->arr[index2]);
}

void CCArray::replaceObjectAtIndex(unsigned int uIndex, CCObject* pObject, bool bReleaseObject)
{
    CCAssert(uIndex < data->num && pObject, "index out of range");
    if (uIndex >= data->num || !pObject) return;
    // Retaining first matters when pObject already sits in this slot: releasing first could
    // destroy it.
    pObject->retain();
    CCObject* old = data->arr[uIndex];
    data->arr[uIndex] = pObject;
    if (bReleaseObject) old->release();
}

void CCArray::reverseObjects()
{
    if (data->num > 1) std::reverse(data->arr, data->arr + data->num);
}

void CCArray::reduceMemoryFootprint()
{
    // An empty array keeps one slot, since realloc to zero bytes may free the block and doubling
    // needs a nonzero max.
    unsigned int newMax = data->num ? data->num : 1;
    if (newMax == data->max) return;
    CCObject** newArr = (CCObject**)realloc(data->arr, newMax * sizeof(CCObject*));
    // A failed realloc leaves the old block intact, so max still describes it.
    if (!newArr) return;
    data->arr = newArr;
    data->max = newMax;
}

CCObject* CCArray::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    CCArray* pArray = new CCArray();
    pArray->initWithCapacity(data->num > 0 ? data->num : 1);
    for (unsigned int i = 0; i < data->num; ++i)
    {
        // Elements are duplicated, not shared; those whose copy is NULL are skipped, which makes
        // the result shorter.
        CCObject* tmpObj = data->arr[i]->copy();
        if (!tmpObj) continue;
        pArray->addObject(tmpObj);
        // addObject took its own reference, so the one that came with the copy is dropped.
        tmpObj->release();
    }
    return pArray;
}

NS_CC_END
