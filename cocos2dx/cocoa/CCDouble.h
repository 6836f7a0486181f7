/*
 * Boxes a double as a CCObject: create() hands back an autoreleased object, while a copy comes
 * with a reference the caller must release.
 */
#ifndef __CCDOUBLE_H__
#define __CCDOUBLE_H__

#include "CCObject.h"

NS_CC_BEGIN

class CC_DLL CCDouble : public CCObject
{
public:
    CCDouble(double v) : m_DoubleValue(v) {}
    double getValue() const { return m_DoubleValue; }

    static CCDouble* create(double v)
    {
        CCDouble* pRet = new CCDouble(v);
        pRet->autorelease();
        return pRet;
    }

    virtual CCObject* copyWithZone(CCZone*) { return new CCDouble(m_DoubleValue); }

private:
    double m_DoubleValue;
};

NS_CC_END

#endif
