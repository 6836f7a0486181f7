/*
 * Declares a map from string or integer keys to CCObject pointers whose elements are also chained
 * in a doubly linked list. CCDICT_FOREACH starts at firstElement() and follows m_pNext, reading
 * that link before the loop body runs, so the body may drop the current element but must not drop
 * the following one. The macro declares a helper variable named after both of its arguments, so
 * both must be plain identifiers and the same pair cannot be used twice in one scope.
 */
#ifndef __CCDICTIONARY_H__
#define __CCDICTIONARY_H__

#include <string>
#include "CCObject.h"
#include "CCArray.h"
#include "CCString.h"

NS_CC_BEGIN

class CCDictionary;

/** One key/object pair of a CCDictionary. */
class CC_DLL CCDictElement
{
private:
    // Private, with CCDictionary as a friend, so that only a dictionary can create elements.
    CCDictElement(const char* pszKey, CCObject* pObject);
    CCDictElement(intptr_t iKey, CCObject* pObject);

public:
    ~CCDictElement();

    // Points into the element's own key string, so copy the text before removing the element.
    inline const char* getStrKey() const { return m_strKey.c_str(); }
    inline intptr_t getIntKey() const { return m_iKey; }
    inline CCObject* getObject() const { return m_pObject; }

private:
    // Each constructor takes one kind of key, so only one of m_strKey and m_iKey is meaningful in
    // an element.
    std::string m_strKey;
    intptr_t m_iKey;
    CCObject* m_pObject;

public:
    // insertion-order links (iteration through CCDICT_FOREACH)
    CCDictElement* m_pPrev;
    CCDictElement* m_pNext;

    friend class CCDictionary;
};

/** Walks the elements in insertion order; removing the current element is safe. */
#define CCDICT_FOREACH(__dict__, __el__) \
    cocos2d::CCDictElement* pTmp##__dict__##__el__ = NULL; \
    if (__dict__) \
        for ((__el__) = (__dict__)->firstElement(), \
                 pTmp##__dict__##__el__ = (__el__) ? (__el__)->m_pNext : NULL; \
             (__el__) != NULL; \
             (__el__) = pTmp##__dict__##__el__, \
                 pTmp##__dict__##__el__ = (__el__) ? (__el__)->m_pNext : NULL)

/** Retaining map keyed by strings or by integers (fixed by the first key). */
class CC_DLL CCDictionary : public CCObject
{
public:
    CCDictionary();
    ~CCDictionary();

    unsigned int count();
    CCArray* allKeys();
    CCArray* allKeysForObject(CCObject* object);

    // A string literal picks this overload, while an integer, even a literal 0, goes to the
    // intptr_t one.
    CCObject* objectForKey(const std::string& key);
    CCObject* objectForKey(intptr_t key);
    const CCString* valueForKey(const std::string& key);
    const CCString* valueForKey(intptr_t key);

    void setObject(CCObject* pObject, const std::string& key);
    void setObject(CCObject* pObject, intptr_t key);

    void removeObjectForKey(const std::string& key);
    void removeObjectForKey(intptr_t key);
    void removeObjectsForKeys(CCArray* pKeyArray);
    void removeObjectForElememt(CCDictElement* pElement);
    void removeAllObjects();

    virtual CCObject* copyWithZone(CCZone* pZone);
    CCObject* randomObject();

    static CCDictionary* create();
    static CCDictionary* createWithDictionary(CCDictionary* srcDict);
    /** A plist file whose root is a dictionary. */
    static CCDictionary* createWithContentsOfFile(const char* pFileName);
    static CCDictionary* createWithContentsOfFileThreadSafe(const char* pFileName);
    bool writeToFile(const char* fullPath);

    CCDictElement* firstElement() const { return m_pFirst; }

private:
    void appendElement(CCDictElement* pElement);
    void unlinkElement(CCDictElement* pElement);
    void setObjectUnSafe(CCObject* pObject, const std::string& key);
    void setObjectUnSafe(CCObject* pObject, intptr_t key);
    CCDictElement* findElement(const std::string& key) const;
    CCDictElement* findElement(intptr_t key) const;
    template <class Key> void storeObject(CCObject* pObject, const Key& key);
    void addKeyTo(CCArray* pArray, CCDictElement* pElement) const;

    // Incomplete here, which keeps the lookup structure out of the header; code that creates or
    // deletes it needs the full definition.
    struct Index;
    Index* m_pIndex;
    // NULL here makes CCDICT_FOREACH run zero times.
    CCDictElement* m_pFirst;
    CCDictElement* m_pLast;

public:
    enum CCDictType
    {
        kCCDictUnknown = 0,
        kCCDictStr,
        kCCDictInt
    };
    CCDictType m_eDictType;
};

NS_CC_END

#endif
