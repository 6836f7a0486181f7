/*
 * Implements a reference-counted wrapper around std::string with formatting, number parsing and
 * file loading. Both printf-style entry points pass their arguments to initWithFormatAndValist().
 * The numeric readers return 0 for text without a leading number. Strings from the create
 * functions are autoreleased, whereas copyWithZone() returns one the caller must release.
 */
#include "CCString.h"
#include "ccMacros.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#if __has_include("platform/CCFileUtils.h")
#include "platform/CCFileUtils.h"
// Without this, createWithContentsOfFile() compiles to a stub that returns NULL.
#define ZR_HAVE_FILEUTILS 1
#endif

NS_CC_BEGIN

CCString::CCString() : m_sString("") {}
// NULL becomes an empty string, because std::string must not be built from a null pointer.
CCString::CCString(const char* str) : m_sString(str ? str : "") {}
CCString::CCString(const std::string& str) : m_sString(str) {}
CCString::CCString(const CCString& str) : CCObject(), m_sString(str.getCString()) {}
CCString::~CCString() { m_sString.clear(); }

CCString& CCString::operator=(const CCString& other)
{
    m_sString = other.m_sString;
    return *this;
}

bool CCString::initWithFormatAndValist(const char* format, va_list ap)
{
    // Cleared before the arguments are read, so a failure leaves the string empty and no argument
    // may point into this string's own text.
    m_sString.clear();
    if (!format) return false;
    va_list copy;
    // The measuring pass uses up its va_list, so it works on a copy and leaves ap for the writing
    // pass.
    va_copy(copy, ap);
    int n = vsnprintf(NULL, 0, format, copy);
    va_end(copy);
    if (n < 0) return false;
    // The extra byte is for the terminator that vsnprintf writes; the resize below drops it. "%d"
    // with 42 measures 2, uses 3 bytes and ends at length 2.
    std::string buf(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(&buf[0], buf.size(), format, ap);
    buf.resize(static_cast<size_t>(n));
    m_sString.swap(buf);
    return true;
}

bool CCString::initWithFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    bool bRet = initWithFormatAndValist(format, ap);
    va_end(ap);
    return bRet;
}

int CCString::intValue() const
{
    if (length() == 0) return 0;
    // atoi is undefined out of the int range: numbers from files saturate instead.
    long long v = strtoll(m_sString.c_str(), NULL, 10);
    // "3000000000" fits in a long long and is cut to INT_MAX here; strtoll itself stops at the
    // long long limits for longer numbers.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

unsigned int CCString::uintValue() const
{
    if (length() == 0) return 0;
    return (unsigned int)atoi(m_sString.c_str());
}

float CCString::floatValue() const
{
    if (length() == 0) return 0.0f;
    return (float)atof(m_sString.c_str());
}

double CCString::doubleValue() const
{
    if (length() == 0) return 0.0;
    return atof(m_sString.c_str());
}

bool CCString::boolValue() const
{
    if (length() == 0) return false;
    // Exact, case-sensitive matches: "False", "0.0" and " 0" all count as true.
    if (0 == strcmp(m_sString.c_str(), "0") || 0 == strcmp(m_sString.c_str(), "false")) return false;
    return true;
}

const char* CCString::getCString() const
{
    return m_sString.c_str();
}

unsigned int CCString::length() const
{
    return (unsigned int)m_sString.length();
}

int CCString::compare(const char* pStr) const
{
    return strcmp(getCString(), pStr ? pStr : "");
}

CCObject* CCString::copyWithZone(CCZone* pZone)
{
    CC_UNUSED_PARAM(pZone);
    return new CCString(m_sString);
}

bool CCString::isEqual(const CCObject* pObject)
{
    // The cast gives NULL for a null pointer or another class, so both compare as unequal.
    const CCString* pStr = dynamic_cast<const CCString*>(pObject);
    return pStr != NULL && m_sString == pStr->m_sString;
}

CCString* CCString::create(const std::string& str)
{
    CCString* pRet = new CCString(str);
    pRet->autorelease();
    return pRet;
}

CCString* CCString::createWithData(const unsigned char* pData, unsigned long nLen)
{
    CCString* pRet = new CCString();
    // The explicit length keeps zero bytes inside the data; length() counts them, but users of
    // getCString() stop at the first.
    if (pData && nLen > 0) pRet->m_sString.assign((const char*)pData, nLen);
    pRet->autorelease();
    return pRet;
}

CCString* CCString::createWithFormat(const char* format, ...)
{
    CCString* pRet = new CCString();
    pRet->autorelease();
    va_list ap;
    va_start(ap, format);
    // The result is not checked, so a failed format gives the caller an empty string rather than
    // NULL.
    pRet->initWithFormatAndValist(format, ap);
    va_end(ap);
    return pRet;
}

CCString* CCString::createWithContentsOfFile(const char* pszFileName)
{
#ifdef ZR_HAVE_FILEUTILS
    if (!pszFileName) return NULL;
    unsigned long size = 0;
    unsigned char* pData = CCFileUtils::sharedFileUtils()->getFileData(pszFileName, "rb", &size);
    if (!pData) return NULL;
    CCString* pRet = CCString::createWithData(pData, size);
    // createWithData() has copied the bytes into its own string, so the file buffer can go.
    delete[] pData;
    return pRet;
#else
    CC_UNUSED_PARAM(pszFileName);
    return NULL;
#endif
}

NS_CC_END
