/*
 * Holds one row of a dungeon table as four 16-bit numbers and two strings, which start at zero and
 * empty. The setters store what they get without checks, and the text getters lend pointers into
 * the object's own strings.
 */
#ifndef __ZR_GODDATA_H__
#define __ZR_GODDATA_H__

#include <string>

#include "cocoa/CCObject.h"

// One god dungeon of the god challenge's table.
class ZR_GodData : public cocos2d::CCObject
{
public:
    ZR_GodData() : m_DungeonID(0), m_DropItem1(0), m_DropItem2(0), m_DungeonIcon(0) {}

    virtual unsigned short getDungeonID() const { return m_DungeonID; }
    virtual void setDungeonID(unsigned short v) { m_DungeonID = v; }
    virtual unsigned short getDropItem1() const { return m_DropItem1; }
    virtual void setDropItem1(unsigned short v) { m_DropItem1 = v; }
    virtual unsigned short getDropItem2() const { return m_DropItem2; }
    virtual void setDropItem2(unsigned short v) { m_DropItem2 = v; }
    // General template whose face is the dungeon's icon.
    virtual unsigned short getDungeonIcon() const { return m_DungeonIcon; }
    virtual void setDungeonIcon(unsigned short v) { m_DungeonIcon = v; }

    // The pointer is good until the next setName or the object's end, so copy the text to keep it
    // longer.
    const char* getName() const { return m_Name.c_str(); }
    // Null is stored as empty text, because a std::string must not be assigned a null pointer.
    void setName(const char* name) { m_Name = name ? name : ""; }
    const char* getBossPostion() const { return m_BossPostion.c_str(); }
    void setBossPostion(const char* text) { m_BossPostion = text ? text : ""; }

private:
    unsigned short m_DungeonID;
    unsigned short m_DropItem1;
    unsigned short m_DropItem2;
    unsigned short m_DungeonIcon;
    std::string m_Name;
    std::string m_BossPostion;
};

#endif
