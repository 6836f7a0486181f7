#ifndef __ZR_GUILDROWTEXTS_H__
#define __ZR_GUILDROWTEXTS_H__

#include <string>

namespace cocos2d { class CCNode; class CCLabelTTF; class CCMenuItemImage; class CCSprite; class CCSpriteFrame; }
class ZR_GuildMemberTemplete;

namespace zr_guild {

// Times of the guild rows in the device's local time zone, without leading zeros.
// A join request's time: "2014年3月1日9时5分".
std::string requestTimeText(unsigned int seconds);
// A member's join date: "加入时间:2014.3.1".
std::string joinDateText(unsigned int seconds);
// A log line's time: "2014-3-5 8:4:9".
std::string logTimeText(unsigned int seconds);

// The labels of a member card (the member row and the energy-gift row).
struct MemberCard
{
    cocos2d::CCLabelTTF* name;
    cocos2d::CCLabelTTF* level;
    cocos2d::CCLabelTTF* office;
    cocos2d::CCLabelTTF* joinTime;
    cocos2d::CCLabelTTF* power;
    cocos2d::CCLabelTTF* contributionWeek;
    cocos2d::CCLabelTTF* contributionAll;
    cocos2d::CCSprite* roleIcon;
};

// Fills the card from `member`: the title's head frame, the office name (the
// label keeps its text for an unknown office) and the texts.
void showMemberCard(const MemberCard& card, ZR_GuildMemberTemplete* member);

// The tab buttons' frames, normal then selected per tab, retained (null where a tab or image is missing).
void readTabFrames(cocos2d::CCMenuItemImage* const tabs[3], cocos2d::CCSpriteFrame* frames[6]);
void releaseTabFrames(cocos2d::CCSpriteFrame* frames[6]);
// Gives a tab both images of its selected look, or its own two looks back.
void setTabLook(cocos2d::CCMenuItemImage* tab, cocos2d::CCSpriteFrame* const frames[6], int index, bool current);

// Shows or hides a node that may be unbound.
void setShown(cocos2d::CCNode* node, bool shown);

// The first window of class T on `node`'s parent chain, `node` excluded.
template <class T>
T* enclosing(cocos2d::CCNode* node);

}  // namespace zr_guild

#include "base_nodes/CCNode.h"

template <class T>
T* zr_guild::enclosing(cocos2d::CCNode* node)
{
    for (cocos2d::CCNode* up = node ? node->getParent() : nullptr; up; up = up->getParent())
        if (T* found = dynamic_cast<T*>(up))
            return found;
    return nullptr;
}

#endif
