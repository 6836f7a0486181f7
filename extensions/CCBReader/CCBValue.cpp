/*
 * Implements two boxes that let plain values travel where a CCObject is required. Each create()
 * overload stores its argument, records a type tag and returns an autoreleased object. The getters
 * convert between numeric kinds by looking at that tag, while strings and arrays live in members
 * of their own.
 */
#include "CCBValue.h"
#include "support/ccClampToInt.h"
#include "cocoa/CCArray.h"

NS_CC_EXT_BEGIN

ccColor3BWapper* ccColor3BWapper::create(const ccColor3B& color)
{
    ccColor3BWapper *ret = new ccColor3BWapper();
    ret->color.r = color.r;
    ret->color.g = color.g;
    ret->color.b = color.b;
    ret->autorelease();
    return ret;
}

const ccColor3B& ccColor3BWapper::getColor() const
{
    return color;
}

CCBValue::CCBValue()
: m_arrValue(NULL)
, mType(kIntValue)
{
    // Gives string and array values a defined number: their numeric getters read this 0 and so
    // return 0 or false.
    mValue.nValue = 0;
}

CCBValue::~CCBValue()
{
    CC_SAFE_RELEASE_NULL(m_arrValue);
}

CCBValue* CCBValue::create(int nValue)
{
    CCBValue *ret = new CCBValue();
    ret->mValue.nValue = nValue;
    ret->mType = kIntValue;
    ret->autorelease();
    return ret;
}

CCBValue* CCBValue::create(bool bValue)
{
    CCBValue *ret = new CCBValue();
    ret->mValue.nValue = bValue ? 1 : 0;
    ret->mType = kBoolValue;
    ret->autorelease();
    return ret;
}

CCBValue* CCBValue::create(float fValue)
{
    CCBValue *ret = new CCBValue();
    ret->mValue.fValue = fValue;
    ret->mType = kFloatValue;
    ret->autorelease();
    return ret;
}

CCBValue* CCBValue::create(unsigned char byte)
{
    CCBValue *ret = new CCBValue();
    // Widened into the int member, so 200 comes back as 200 from both getByteValue() and
    // getIntValue().
    ret->mValue.nValue = byte;
    ret->mType = kUnsignedCharValue;
    ret->autorelease();
    return ret;
}

CCBValue* CCBValue::create(const char *pStringValue)
{
    CCBValue *ret = new CCBValue();
    ret->m_strValue = pStringValue ? pStringValue : "";
    ret->mType = kStringValue;
    ret->autorelease();
    return ret;
}

CCBValue* CCBValue::create(CCArray *pArrValue)
{
    CCBValue *ret = new CCBValue();
    ret->m_arrValue = pArrValue;
    // The box shares the array rather than copying it, so later changes to the array show through.
    // The destructor drops this reference.
    CC_SAFE_RETAIN(pArrValue);
    ret->mType = kArrayValue;
    ret->autorelease();
    return ret;
}

int CCBValue::getIntValue()
{
    // The union holds float bits in this case, so reading nValue would give an unrelated number;
    // the tag decides which member is valid.
    if (mType == kFloatValue)
        return ccClampToInt(mValue.fValue);
    return mValue.nValue;
}

float CCBValue::getFloatValue()
{
    if (mType == kFloatValue)
        return mValue.fValue;
    return (float)mValue.nValue;
}

bool CCBValue::getBoolValue()
{
    if (mType == kFloatValue)
        return mValue.fValue != 0.0f;
    return mValue.nValue != 0;
}

unsigned char CCBValue::getByteValue()
{
    if (mType == kFloatValue)
        return (unsigned char)mValue.fValue;
    // Keeps only the low eight bits: an int value of 300 comes back as 44.
    return (unsigned char)mValue.nValue;
}

const char* CCBValue::getStringValue()
{
    // Numbers are not formatted as text, so for a value not created from a string this is an empty
    // string.
    return m_strValue.c_str();
}

CCArray* CCBValue::getArrayValue()
{
    return m_arrValue;
}

int CCBValue::getType()
{
    return mType;
}

NS_CC_EXT_END
