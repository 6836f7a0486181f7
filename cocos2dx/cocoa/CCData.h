/*
 * Declares a CCObject that holds its own bytes, so the source buffer may be freed after
 * construction.
 */
#ifndef __CCDATA_H__
#define __CCDATA_H__

#include "CCObject.h"

NS_CC_BEGIN

/** An owned copy of a byte buffer. */
class CC_DLL CCData : public CCObject
{
public:
    CCData(unsigned char* pBytes, const unsigned long nSize);
    CCData(CCData* pData);
    ~CCData();

    static CCData* create(unsigned char* pBytes, const unsigned long nSize)
    {
        CCData* pRet = new CCData(pBytes, nSize);
        pRet->autorelease();
        return pRet;
    }

    /* Points into this object, so it is valid only during its lifetime; NULL when empty. */
    unsigned char* getBytes() const { return m_pBytes; }
    unsigned long getSize() const { return m_nSize; }

private:
    unsigned char* m_pBytes;
    unsigned long m_nSize;
};

NS_CC_END

#endif
