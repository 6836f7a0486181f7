#ifndef __AUTORELEASEPOOL_H__
#define __AUTORELEASEPOOL_H__

#include <vector>
#include "CCObject.h"

NS_CC_BEGIN

/** Objects awaiting one release each (one entry per autorelease call). */
class CC_DLL CCAutoreleasePool : public CCObject
{
    std::vector<CCObject*> m_objects;
    std::vector<CCObject*>* m_pDraining;

public:
    CCAutoreleasePool(void);
    ~CCAutoreleasePool(void);

    void addObject(CCObject* pObject);
    void removeObject(CCObject* pObject);
    /** Releases every pooled object once per entry, newest first. */
    void clear();
    unsigned int count() const { return (unsigned int)m_objects.size(); }
};

/** The stack of pools; the director drains the current one at the end of every frame. */
class CC_DLL CCPoolManager
{
    std::vector<CCAutoreleasePool*> m_pools;

    CCAutoreleasePool* getCurReleasePool();

public:
    CCPoolManager();
    ~CCPoolManager();
    void finalize();
    void push();
    void pop();

    void removeObject(CCObject* pObject);
    void addObject(CCObject* pObject);

    static CCPoolManager* sharedPoolManager();
    static void purgePoolManager();

    friend class CCAutoreleasePool;
};

NS_CC_END

#endif
