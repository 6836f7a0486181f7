#ifndef __ACTIONS_CCACTIONCOPY_H__
#define __ACTIONS_CCACTIONCOPY_H__

// Private to the action sources: the copy-with-zone idiom. A subclass that copies itself puts the new
// object in the zone, so the base classes fill their members into that object instead of making one.

#include "cocoa/CCZone.h"

NS_CC_BEGIN

template <class T>
inline T* actionCopyTarget(CCZone*& pZone, CCZone*& pNewZone)
{
    if (pZone && pZone->m_pCopyObject)
    {
        return static_cast<T*>(pZone->m_pCopyObject);
    }
    T* pCopy = new T();
    pZone = pNewZone = new CCZone(pCopy);
    return pCopy;
}

template <class T>
inline T* actionCopyOf(T* pAction)
{
    return pAction ? static_cast<T*>(pAction->copy()->autorelease()) : NULL;
}

NS_CC_END

#endif // __ACTIONS_CCACTIONCOPY_H__
