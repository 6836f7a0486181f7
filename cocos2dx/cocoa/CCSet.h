/*
 * Declares a set of object pointers that holds a reference to each member. It is sorted by
 * address, so the iteration order can change between runs.
 */
#ifndef __CC_SET_H__
#define __CC_SET_H__

#include <set>
#include "CCObject.h"

NS_CC_BEGIN

typedef std::set<CCObject*>::iterator CCSetIterator;

/** Unordered (pointer-ordered) retaining set. */
class CC_DLL CCSet : public CCObject
{
public:
    CCSet(void);
    CCSet(const CCSet& rSetObject);
    virtual ~CCSet(void);

    static CCSet* create();

    CCSet* copy();
    CCSet* mutableCopy();
    int count();
    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    void removeAllObjects();
    bool containsObject(CCObject* pObject);
    CCSetIterator begin();
    CCSetIterator end();
    CCObject* anyObject();

private:
    /* Private to block assignment, since a member-wise one would leave two sets deleting the same
       m_pSet. */
    CCSet& operator=(const CCSet&);
    std::set<CCObject*>* m_pSet;
};

NS_CC_END

#endif
