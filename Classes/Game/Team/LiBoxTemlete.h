#ifndef __LIBOXTEMLETE_H__
#define __LIBOXTEMLETE_H__

#include <string>

#include "cocoa/CCObject.h"

// One lieutenant attribute template. Value is a bonus in hundredths of a
// percent for attack and HP attributes, and the general type id that a
// special attribute names.
class LiBoxTemlete : public cocos2d::CCObject
{
public:
    LiBoxTemlete();

    CC_SYNTHESIZE(unsigned short, m_ID, ID);
    CC_SYNTHESIZE(unsigned char, m_Type, Type);
    CC_SYNTHESIZE(unsigned short, m_Star, Star);
    CC_SYNTHESIZE(unsigned short, m_Value, Value);

    const char* getName() const { return m_Name.c_str(); }
    void setName(const char* name) { m_Name = name ? name : ""; }
    const char* getIcon() const { return m_Icon.c_str(); }
    void setIcon(const char* icon) { m_Icon = icon ? icon : ""; }

private:
    std::string m_Name;
    std::string m_Icon;
};

#endif
