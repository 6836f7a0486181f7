/*
 * Wraps one bool, fixed at construction, as a CCObject; create autoreleases its result, while
 * copyWithZone returns an object that the caller must release.
 */
#ifndef __CCBOOL_H__
#define __CCBOOL_H__

#include "CCObject.h"

NS_CC_BEGIN

class CC_DLL CCBool : public CCObject
{
public:
    CCBool(bool v) : m_BoolValue(v) {}
    bool getValue() const { return m_BoolValue; }

    static CCBool* create(bool v)
    {
        CCBool* pRet = new CCBool(v);
        pRet->autorelease();
        return pRet;
    }

    virtual CCObject* copyWithZone(CCZone*) { return new CCBool(m_BoolValue); }

private:
    bool m_BoolValue;
};

NS_CC_END

#endif
