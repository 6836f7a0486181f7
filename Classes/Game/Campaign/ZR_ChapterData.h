#ifndef __ZR_CHAPTERDATA_H__
#define __ZR_CHAPTERDATA_H__

#include <string>

#include "cocoa/CCObject.h"

// One chapter of a campaign tier, read from the tier's chapter list.
class ZR_ChapterData : public cocos2d::CCObject
{
public:
    ZR_ChapterData() : m_ID(0) {}

    virtual unsigned short getID() { return m_ID; }
    virtual void setID(unsigned short id) { m_ID = id; }

    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name ? name : ""; }

private:
    unsigned short m_ID;
    std::string m_name;
};

#endif
