#ifndef __ZR_MONEYSIGNEMPEROR_H__
#define __ZR_MONEYSIGNEMPEROR_H__

#include <string>

#include "cocoa/CCObject.h"

// The emperor audience: today's visit, the visits in a row, the box and the emperor's name.
class ZR_MoneySignEmperor : public cocos2d::CCObject
{
public:
    ZR_MoneySignEmperor()
        : m_IsSign(0), m_SignDay(0), m_isGetBox(0), m_IsEmperor(0), m_LastRequestTime(0),
          m_LastRequestServerTime(0), m_IsHasEmperor(0), m_BoxID(0)
    {
    }

    CC_SYNTHESIZE(unsigned char, m_IsSign, IsSign);
    CC_SYNTHESIZE(unsigned char, m_SignDay, SignDay);
    CC_SYNTHESIZE(unsigned char, m_isGetBox, isGetBox);
    CC_SYNTHESIZE(unsigned char, m_IsEmperor, IsEmperor);
    // Device clock (seconds) when the audience state was last asked for.
    CC_SYNTHESIZE(int, m_LastRequestTime, LastRequestTime);
    // Server clock (seconds) when the audience state was last asked for; 0 before the first request.
    CC_SYNTHESIZE(unsigned int, m_LastRequestServerTime, LastRequestServerTime);
    CC_SYNTHESIZE(unsigned char, m_IsHasEmperor, IsHasEmperor);
    CC_SYNTHESIZE(unsigned short, m_BoxID, BoxID);

    const char* getEmperer() const { return m_Emperor.c_str(); }
    void setEmperor(const char* name) { m_Emperor = name ? name : ""; }

private:
    std::string m_Emperor;
};

#endif
