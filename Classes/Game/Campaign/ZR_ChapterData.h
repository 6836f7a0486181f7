#ifndef __ZR_CHAPTERDATA_H__
#define __ZR_CHAPTERDATA_H__

#include <string>

#include "cocoa/CCObject.h"
#include "platform/CCPlatformMacros.h"

// One chapter of a campaign tier, read from the tier's chapter list; also the
// base of the exploration encounter record.
class ZR_ChapterData : public cocos2d::CCObject
{
public:
    ZR_ChapterData()
        : m_ID(0), m_Number(0), m_Dialog(0), m_Type(0), m_NeedLevel(0), m_NeedPass(0), m_LevelLength(0),
          m_Coin(0), m_GoldBonus(0), m_Reputation(0), m_PerfectRewarded(false), m_IsPerfectPass(false),
          m_IsNicePass(false), m_IsPassed(0), m_Pos(0)
    {
    }

    CC_SYNTHESIZE(unsigned short, m_ID, ID);
    CC_SYNTHESIZE(short, m_Number, Number);
    CC_SYNTHESIZE(short, m_Dialog, Dialog);
    // Tier code: 0 normal, 12 advance, 13 hard; 1 an exploration encounter.
    CC_SYNTHESIZE(unsigned char, m_Type, Type);
    CC_SYNTHESIZE(short, m_NeedLevel, NeedLevel);
    // The chapter of the same tier that must be passed first.
    CC_SYNTHESIZE(short, m_NeedPass, NeedPass);
    CC_SYNTHESIZE(short, m_LevelLength, LevelLength);
    // The three amounts of the perfect-pass reward.
    CC_SYNTHESIZE(int, m_Coin, Coin);
    CC_SYNTHESIZE(int, m_GoldBonus, GoldBonus);
    CC_SYNTHESIZE(short, m_Reputation, Reputation);
    CC_SYNTHESIZE(bool, m_PerfectRewarded, PerfectRewarded);
    // Every dungeon has three stars.
    CC_SYNTHESIZE(bool, m_IsPerfectPass, IsPerfectPass);
    // Shown as done on the world map.
    CC_SYNTHESIZE(bool, m_IsNicePass, IsNicePass);
    // 0 not reached, 1 passed, 2 the tier's current chapter.
    CC_SYNTHESIZE(unsigned char, m_IsPassed, IsPassed);
    // 1-based anchor on the tier's world map.
    CC_SYNTHESIZE(int, m_Pos, Pos);

    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name ? name : ""; }
    const char* getDescription() const { return m_description.c_str(); }
    void setDescription(const char* text) { m_description = text ? text : ""; }
    const char* getIcon() const { return m_icon.c_str(); }
    void setIcon(const char* icon) { m_icon = icon ? icon : ""; }

private:
    std::string m_name;
    std::string m_description;
    std::string m_icon;
};

#endif
