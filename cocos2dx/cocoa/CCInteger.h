/*
 * Boxes an int as a CCObject; the object from create() belongs to the autorelease pool, the one
 * from copyWithZone() to the caller.
 */
#ifndef __CCINTEGER_H__
#define __CCINTEGER_H__

#include "CCObject.h"

NS_CC_BEGIN

class CC_DLL CCInteger : public CCObject
{
public:
    CCInteger(int v) : m_IntegerValue(v) {}
    int getValue() const { return m_IntegerValue; }

    static CCInteger* create(int v)
    {
        CCInteger* pRet = new CCInteger(v);
        pRet->autorelease();
        return pRet;
    }

    virtual CCObject* copyWithZone(CCZone*) { return new CCInteger(m_IntegerValue); }

private:
    int m_IntegerValue;
};

NS_CC_END

#endif
