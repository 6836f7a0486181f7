/*
 * Declares boxed forms of a colour and of a single variant value. Which part of a CCBValue is
 * meaningful depends on its type tag, set by the create() overload that was chosen.
 */
#ifndef __CCB_VALUE_H__
#define __CCB_VALUE_H__

#include <string>
#include "cocoa/CCObject.h"
#include "ccTypes.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN
class CCArray;
NS_CC_END

NS_CC_EXT_BEGIN

/** A ccColor3B boxed as a CCObject (the 2.2 spelling is kept). */
class ccColor3BWapper : public CCObject
{
private:
    ccColor3B color;

public:
    static ccColor3BWapper* create(const ccColor3B& color);

    const ccColor3B& getColor() const;
};

enum
{
    kIntValue,
    kFloatValue,
    kBoolValue,
    kUnsignedCharValue,
    kStringValue,
    kArrayValue
};

class CCBValue : public CCObject
{
private:
    /* Holds numbers only. Bools and bytes use nValue as well, so just kFloatValue selects fValue. */
    union
    {
        int nValue;
        float fValue;
    } mValue;

    std::string m_strValue;
    CCArray* m_arrValue;
    int mType;

public:
    CCBValue();
    ~CCBValue();

    /* The argument's static type picks the tag: a plain char promotes to int, and a double literal
       such as 0.5 is ambiguous, so write 0.5f. */
    static CCBValue* create(int nValue);
    static CCBValue* create(bool bValue);
    static CCBValue* create(float fValue);
    static CCBValue* create(unsigned char byte);
    static CCBValue* create(const char* pStr);
    static CCBValue* create(CCArray* pArr);

    int getIntValue();
    float getFloatValue();
    bool getBoolValue();
    unsigned char getByteValue();
    const char* getStringValue();
    CCArray* getArrayValue();

    int getType();
};

NS_CC_EXT_END

#endif
