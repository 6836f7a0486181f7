/*
 * Holds one skill's id and texts as its own copies, handed out as C strings.
 */
#ifndef __ZR_SKILLDATA_H__
#define __ZR_SKILLDATA_H__

#include <string>

#include "cocoa/CCObject.h"

// One skill of the skill table.
class ZR_SkillData : public cocos2d::CCObject
{
public:
    ZR_SkillData() : m_SkillID(0) {}

    // Points into the stored string, so it is valid only until the next setSkillName or the end of
    // this object.
    const char* getSkillName() const { return m_name.c_str(); }
    // Null is stored as empty text, because a std::string must not be assigned a null pointer.
    void setSkillName(const char* name) { m_name = name ? name : ""; }
    // Icon image file name.
    const char* getSkillIcon() const { return m_icon.c_str(); }
    void setSkillIcon(const char* icon) { m_icon = icon ? icon : ""; }
    const char* getSkillDescription() const { return m_description.c_str(); }
    void setSkillDescription(const char* text) { m_description = text ? text : ""; }

    CC_SYNTHESIZE(int, m_SkillID, SkillID);

private:
    std::string m_name;
    std::string m_icon;
    std::string m_description;
};

#endif
