#ifndef __CC_ZONE_H__
#define __CC_ZONE_H__

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCObject;

/** Carries the object being copied into copyWithZone. */
class CC_DLL CCZone
{
public:
    CCZone(CCObject* pObject = NULL) : m_pCopyObject(pObject) {}
    CCObject* m_pCopyObject;
};

NS_CC_END

#endif
