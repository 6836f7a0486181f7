/*
 * Boxes a float as a CCObject; create() returns it autoreleased, but copyWithZone() returns a new
 * object whose single reference belongs to the caller.
 */
#ifndef __CCFLOAT_H__
#define __CCFLOAT_H__

#include "CCObject.h"

NS_CC_BEGIN

class CC_DLL CCFloat : public CCObject
{
public:
    CCFloat(float v) : m_FloatValue(v) {}
    float getValue() const { return m_FloatValue; }

    static CCFloat* create(float v)
    {
        CCFloat* pRet = new CCFloat(v);
        pRet->autorelease();
        return pRet;
    }

    virtual CCObject* copyWithZone(CCZone*) { return new CCFloat(m_FloatValue); }

private:
    float m_FloatValue;
};

NS_CC_END

#endif
