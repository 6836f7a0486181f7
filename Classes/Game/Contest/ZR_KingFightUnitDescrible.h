#ifndef __ZR_KINGFIGHTUNITDESCRIBLE_H__
#define __ZR_KINGFIGHTUNITDESCRIBLE_H__

#include <string>

#include "cocoa/CCObject.h"

// One text line of a contest's fight list: a heading, a line of names or a
// champion line. Type is the number of the layout that shows it
// ("ccbfiles/obj_king_rp_unit%d.ccbi").
class ZR_KingFightUnitDescrible : public cocos2d::CCObject
{
public:
    ZR_KingFightUnitDescrible() : m_Type(0) {}

    virtual unsigned char getType() const { return m_Type; }
    virtual void setType(unsigned char type) { m_Type = type; }

    void setDescrible(const char* text) { m_text = text ? text : ""; }
    const char* getDescrible() const { return m_text.c_str(); }

private:
    std::string m_text;
    unsigned char m_Type;
};

#endif
