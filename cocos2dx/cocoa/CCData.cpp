/*
 * Copies bytes from a raw buffer or another CCData into a new[] block that the destructor frees;
 * missing or empty input leaves a NULL pointer and size 0.
 */
#include "CCData.h"

#include <cstring>

NS_CC_BEGIN

CCData::CCData(unsigned char* pBytes, const unsigned long nSize) : m_pBytes(NULL), m_nSize(0)
{
    if (pBytes && nSize > 0)
    {
        m_nSize = nSize;
        m_pBytes = new unsigned char[m_nSize];
        memcpy(m_pBytes, pBytes, m_nSize);
    }
}

CCData::CCData(CCData* pData) : CCObject(), m_pBytes(NULL), m_nSize(0)
{
    if (pData && pData->m_pBytes && pData->m_nSize > 0)
    {
        m_nSize = pData->m_nSize;
        m_pBytes = new unsigned char[m_nSize];
        memcpy(m_pBytes, pData->m_pBytes, m_nSize);
    }
}

CCData::~CCData()
{
    delete[] m_pBytes;
}

NS_CC_END
