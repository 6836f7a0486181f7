/*
 * Declares a string object that can be stored wherever a CCObject is expected, with printf-style
 * construction and conversion to numbers and booleans.
 */
#ifndef __CCSTRING_H__
#define __CCSTRING_H__

#include <cstdarg>
#include <cstring>
#include <string>
#include "CCObject.h"

NS_CC_BEGIN

class CC_DLL CCString : public CCObject
{
public:
    CCString();
    CCString(const char* str);
    CCString(const std::string& str);
    CCString(const CCString& str);

    virtual ~CCString();

    CCString& operator=(const CCString& other);

    /* The hidden this pointer counts as argument 1, so the format is number 2 here but number 1 in
       the static createWithFormat(). */
    bool initWithFormat(const char* format, ...) CC_FORMAT_PRINTF(2, 3);

    int intValue() const;
    unsigned int uintValue() const;
    float floatValue() const;
    double doubleValue() const;
    /** false for "", "0" and "false"; true otherwise. */
    bool boolValue() const;
    /* Valid only until the string is changed or destroyed. */
    const char* getCString() const;
    unsigned int length() const;
    int compare(const char*) const;

    virtual CCObject* copyWithZone(CCZone* pZone);
    virtual bool isEqual(const CCObject* pObject);

    static CCString* create(const std::string& str);
    static CCString* createWithFormat(const char* format, ...) CC_FORMAT_PRINTF(1, 2);
    static CCString* createWithData(const unsigned char* pData, unsigned long nLen);
    static CCString* createWithContentsOfFile(const char* pszFileName);

private:
    bool initWithFormatAndValist(const char* format, va_list ap);

public:
    std::string m_sString;
};

/* Orders by text instead of by address, for sorted containers and algorithms; neither pointer may
   be NULL. */
struct CCStringCompare
{
    bool operator()(CCString* a, CCString* b) const { return strcmp(a->getCString(), b->getCString()) < 0; }
};

#define CCStringMake(str) cocos2d::CCString::create(str)
/* Replaces the bare word, so ccs cannot be an identifier in code that includes this header. */
#define ccs CCStringMake

NS_CC_END

#endif
