/*
 * Implements a dictionary that keeps each entry in two places: a hash map for lookup and a doubly
 * linked list for walking in insertion order. The first stored object fixes whether keys are
 * strings or integers. Stores go through storeObject and setObjectUnSafe, and removals through
 * removeObjectForElememt, which keep map, list and retain counts in step. The dictionary owns one
 * reference per entry and also owns the element nodes.
 */
#include "CCDictionary.h"
#include "CCInteger.h"
#include "ccMacros.h"

#include <unordered_map>

#if __has_include("platform/CCFileUtils.h")
#include "platform/CCFileUtils.h"
#define ZR_HAVE_FILEUTILS 1
#endif

NS_CC_BEGIN

struct CCDictionary::Index
{
    // Only the map matching m_eDictType is filled; the other stays empty.
    std::unordered_map<std::string, CCDictElement*> byStr;
    std::unordered_map<intptr_t, CCDictElement*> byInt;
};

// The element merely holds the pointer: setObjectUnSafe retains the object and
// removeObjectForElememt releases it.
CCDictElement::CCDictElement(const char* pszKey, CCObject* pObject)
    : m_strKey(pszKey ? pszKey : ""), m_iKey(0), m_pObject(pObject), m_pPrev(NULL), m_pNext(NULL)
{
}

CCDictElement::CCDictElement(intptr_t iKey, CCObject* pObject)
    : m_iKey(iKey), m_pObject(pObject), m_pPrev(NULL), m_pNext(NULL)
{
}

CCDictElement::~CCDictElement()
{
}

CCDictionary::CCDictionary() : m_pIndex(new Index), m_pFirst(NULL), m_pLast(NULL), m_eDictType(kCCDictUnknown)
{
}

CCDictionary::~CCDictionary()
{
    // Must run before the index is deleted, since each removal erases from its maps.
    removeAllObjects();
    delete m_pIndex;
}

unsigned int CCDictionary::count()
{
    // One of the two maps is empty, so the sum is right for either key type.
    return (unsigned int)(m_pIndex->byStr.size() + m_pIndex->byInt.size());
}

// Appends the key of pElement as a CCString or CCInteger, by the dictionary's key type.
void CCDictionary::addKeyTo(CCArray* pArray, CCDictElement* pElement) const
{
    CCObject* pOneKey = NULL;
    if (m_eDictType == kCCDictStr)
        pOneKey = new CCString(pElement->m_strKey);
    else
        pOneKey = new CCInteger((int)pElement->m_iKey);
    pArray->addObject(pOneKey);
    // The array holds its own reference now, so the one from new is given up.
    pOneKey->release();
}

CCArray* CCDictionary::allKeys()
{
    unsigned int n = count();
    // An empty dictionary yields NULL rather than an empty array, so callers must check.
    if (n == 0) return NULL;
    CCArray* pArray = CCArray::createWithCapacity(n);
    for (CCDictElement* e = m_pFirst; e; e = e->m_pNext)
    {
        addKeyTo(pArray, e);
    }
    return pArray;
}

CCArray* CCDictionary::allKeysForObject(CCObject* object)
{
    if (count() == 0) return NULL;
    CCArray* pArray = CCArray::create();
    for (CCDictElement* e = m_pFirst; e; e = e->m_pNext)
    {
        // Compares pointers, not content. An object stored under several keys contributes all of
        // them; no match gives an empty array.
        if (object != e->m_pObject) continue;
        addKeyTo(pArray, e);
    }
    return pArray;
}

CCDictElement* CCDictionary::findElement(const std::string& key) const
{
    std::unordered_map<std::string, CCDictElement*>::const_iterator it = m_pIndex->byStr.find(key);
    return it == m_pIndex->byStr.end() ? NULL : it->second;
}

CCDictElement* CCDictionary::findElement(intptr_t key) const
{
    std::unordered_map<intptr_t, CCDictElement*>::const_iterator it = m_pIndex->byInt.find(key);
    return it == m_pIndex->byInt.end() ? NULL : it->second;
}

CCObject* CCDictionary::objectForKey(const std::string& key)
{
    // Nothing has been stored yet, so a lookup with either kind of key is valid and must return
    // before the type assertion.
    if (m_eDictType == kCCDictUnknown) return NULL;
    CCAssert(m_eDictType == kCCDictStr, "this dictionary does not use string as key.");
    CCDictElement* e = findElement(key);
    return e ? e->m_pObject : NULL;
}

CCObject* CCDictionary::objectForKey(intptr_t key)
{
    if (m_eDictType == kCCDictUnknown) return NULL;
    CCAssert(m_eDictType == kCCDictInt, "this dictionary does not use integer as key.");
    CCDictElement* e = findElement(key);
    return e ? e->m_pObject : NULL;
}

const CCString* CCDictionary::valueForKey(const std::string& key)
{
    // dynamic_cast turns both a missing entry and an object of another class into NULL, and both
    // then yield an empty string.
    CCString* pStr = dynamic_cast<CCString*>(objectForKey(key));
    if (pStr == NULL) pStr = CCString::create("");
    return pStr;
}

const CCString* CCDictionary::valueForKey(intptr_t key)
{
    CCString* pStr = dynamic_cast<CCString*>(objectForKey(key));
    if (pStr == NULL) pStr = CCString::create("");
    return pStr;
}

void CCDictionary::appendElement(CCDictElement* pElement)
{
    // The new element becomes the tail; in an empty list it is the head as well.
    pElement->m_pPrev = m_pLast;
    pElement->m_pNext = NULL;
    if (m_pLast) m_pLast->m_pNext = pElement;
    else m_pFirst = pElement;
    m_pLast = pElement;
}

void CCDictionary::unlinkElement(CCDictElement* pElement)
{
    // A missing neighbour means the element sits at that end of the list, so the head or tail
    // pointer moves instead.
    if (pElement->m_pPrev) pElement->m_pPrev->m_pNext = pElement->m_pNext;
    else m_pFirst = pElement->m_pNext;
    if (pElement->m_pNext) pElement->m_pNext->m_pPrev = pElement->m_pPrev;
    else m_pLast = pElement->m_pPrev;
    pElement->m_pPrev = pElement->m_pNext = NULL;
}

// Puts pObject under key, replacing (and releasing) what was there unless it is the same object.
template <class Key>
void CCDictionary::storeObject(CCObject* pObject, const Key& key)
{
    // The type of key selects the string or integer overload of findElement and setObjectUnSafe.
    CCDictElement* pElement = findElement(key);
    if (pElement == NULL)
    {
        setObjectUnSafe(pObject, key);
    }
    else if (pElement->m_pObject != pObject)
    {
        // The old object may hold the last reference to pObject, so pObject is kept alive while
        // the old one is released.
        pObject->retain();
        removeObjectForElememt(pElement);
        // A replaced entry moves to the end: after storing a, b and then a new object for a, the
        // order is b, a. Storing the same object again changes nothing.
        setObjectUnSafe(pObject, key);
        pObject->release();
    }
}

void CCDictionary::setObject(CCObject* pObject, const std::string& key)
{
    CCAssert(key.length() > 0 && pObject != NULL, "Invalid Argument!");
    if (!pObject) return;
    // The choice is permanent: removing all objects does not reset it.
    if (m_eDictType == kCCDictUnknown) m_eDictType = kCCDictStr;
    CCAssert(m_eDictType == kCCDictStr, "this dictionary doesn't use string as key.");
    if (m_eDictType != kCCDictStr) return;

    storeObject(pObject, key);
}

void CCDictionary::setObject(CCObject* pObject, intptr_t key)
{
    CCAssert(pObject != NULL, "Invalid Argument!");
    if (!pObject) return;
    if (m_eDictType == kCCDictUnknown) m_eDictType = kCCDictInt;
    CCAssert(m_eDictType == kCCDictInt, "this dictionary doesn't use integer as key.");
    if (m_eDictType != kCCDictInt) return;

    storeObject(pObject, key);
}

void CCDictionary::removeObjectForKey(const std::string& key)
{
    if (m_eDictType == kCCDictUnknown) return;
    CCAssert(m_eDictType == kCCDictStr, "this dictionary doesn't use string as its key");
    // An absent key gives a NULL element, which the removal ignores.
    removeObjectForElememt(findElement(key));
}

void CCDictionary::removeObjectForKey(intptr_t key)
{
    if (m_eDictType == kCCDictUnknown) return;
    CCAssert(m_eDictType == kCCDictInt, "this dictionary doesn't use integer as its key");
    removeObjectForElememt(findElement(key));
}

void CCDictionary::setObjectUnSafe(CCObject* pObject, const std::string& key)
{
    // The key must not be present yet. Otherwise the map entry would be overwritten while the old
    // element stayed linked in the list.
    pObject->retain();
    CCDictElement* pElement = new CCDictElement(key.c_str(), pObject);
    m_pIndex->byStr[key] = pElement;
    appendElement(pElement);
}

void CCDictionary::setObjectUnSafe(CCObject* pObject, intptr_t key)
{
    pObject->retain();
    CCDictElement* pElement = new CCDictElement(key, pObject);
    m_pIndex->byInt[key] = pElement;
    appendElement(pElement);
}

void CCDictionary::removeObjectsForKeys(CCArray* pKeyArray)
{
    CCObject* pObj = NULL;
    CCARRAY_FOREACH(pKeyArray, pObj)
    {
        // Keys may be CCString or CCInteger, and objects of other classes are skipped. The kind
        // must match the dictionary's key type, which removeObjectForKey asserts.
        CCString* pStr = dynamic_cast<CCString*>(pObj);
        if (pStr) removeObjectForKey(pStr->getCString());
        CCInteger* pInt = dynamic_cast<CCInteger*>(pObj);
        if (pInt) removeObjectForKey((intptr_t)pInt->getValue());
    }
}

void CCDictionary::removeObjectForElememt(CCDictElement* pElement)
{
    if (pElement == NULL) return;
    // The erase uses the key stored in the element, so it has to come before the delete.
    if (m_eDictType == kCCDictStr) m_pIndex->byStr.erase(pElement->m_strKey);
    else m_pIndex->byInt.erase(pElement->m_iKey);
    unlinkElement(pElement);
    CCObject* obj = pElement->m_pObject;
    delete pElement;
    // The release comes last because it may run a destructor that uses this dictionary; by now the
    // entry is gone from both map and list.
    obj->release();
}

void CCDictionary::removeAllObjects()
{
    while (m_pFirst)
    {
        // Takes the head each time instead of following m_pNext, because the element is deleted by
        // the call.
        removeObjectForElememt(m_pFirst);
    }
}

CCObject* CCDictionary::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    CCDictionary* pNewDict = new CCDictionary();
    for (CCDictElement* e = m_pFirst; e; e = e->m_pNext)
    {
        // Values are duplicated, not shared, and walking the list keeps their order. A value whose
        // copy is NULL is left out.
        CCObject* pTmpObj = e->m_pObject->copy();
        if (!pTmpObj) continue;
        if (m_eDictType == kCCDictInt) pNewDict->setObject(pTmpObj, e->m_iKey);
        else pNewDict->setObject(pTmpObj, e->m_strKey);
        // The new dictionary retained the copy, so the reference that came with it is dropped.
        pTmpObj->release();
    }
    return pNewDict;
}

CCObject* CCDictionary::randomObject()
{
    if (m_eDictType == kCCDictUnknown) return NULL;
    // Builds the full key list for each call, so the cost grows with the number of entries.
    CCArray* keys = allKeys();
    CCObject* key = keys ? keys->randomObject() : NULL;
    if (!key) return NULL;
    // The unchecked casts hold because addKeyTo creates the keys according to the same
    // m_eDictType.
    if (m_eDictType == kCCDictInt) return objectForKey((intptr_t)((CCInteger*)key)->getValue());
    return objectForKey(((CCString*)key)->getCString());
}

CCDictionary* CCDictionary::create()
{
    CCDictionary* pRet = new CCDictionary();
    pRet->autorelease();
    return pRet;
}

CCDictionary* CCDictionary::createWithDictionary(CCDictionary* srcDict)
{
    if (!srcDict) return create();
    // copy returns a reference owned by this method, which the autorelease below passes to the
    // pool.
    CCDictionary* pNewDict = (CCDictionary*)srcDict->copy();
    pNewDict->autorelease();
    return pNewDict;
}

CCDictionary* CCDictionary::createWithContentsOfFileThreadSafe(const char* pFileName)
{
#ifdef ZR_HAVE_FILEUTILS
    if (!pFileName) return NULL;
    // The result is not autoreleased here; a direct caller must release it, while
    // createWithContentsOfFile autoreleases it.
    return CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile(pFileName);
#else
    CC_UNUSED_PARAM(pFileName);
    return NULL;
#endif
}

CCDictionary* CCDictionary::createWithContentsOfFile(const char* pFileName)
{
    CCDictionary* pRet = createWithContentsOfFileThreadSafe(pFileName);
    if (pRet) pRet->autorelease();
    return pRet;
}

bool CCDictionary::writeToFile(const char* fullPath)
{
#ifdef ZR_HAVE_FILEUTILS
    if (!fullPath) return false;
    return CCFileUtils::sharedFileUtils()->writeToFile(this, fullPath);
#else
    CC_UNUSED_PARAM(fullPath);
    // Without the CCFileUtils header nothing is written, and the caller sees a failure.
    return false;
#endif
}

NS_CC_END
