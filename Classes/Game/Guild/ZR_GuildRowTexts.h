#ifndef __ZR_GUILDROWTEXTS_H__
#define __ZR_GUILDROWTEXTS_H__

#include <string>

#include "GUI/CCScrollView/CCTableView.h"
#include "cocoa/CCGeometry.h"

namespace cocos2d { class CCLayer; class CCNode; class CCLabelTTF; class CCMenuItemImage; class CCSprite; class CCSpriteFrame; }
class ZR_GuildMemberTemplete;

namespace zr_guild {

// Times of the guild rows in the device's local time zone, without leading zeros.
// A join request's time: "2014年3月1日9时5分".
std::string requestTimeText(unsigned int seconds);
// A member's join date: "加入时间:2014.3.1".
std::string joinDateText(unsigned int seconds);
// A log line's time: "2014-3-5 8:4:9".
std::string logTimeText(unsigned int seconds);

// The layout members of a member card (the member row and the energy-gift row),
// retained while bound but the head widget's `roleName` and `roleIcon`.
struct MemberCard
{
    cocos2d::CCLabelTTF* m_pGuildName = nullptr;
    cocos2d::CCLabelTTF* m_pGuildOwnerLevel = nullptr;
    cocos2d::CCLabelTTF* m_pGuildOfficalPosition = nullptr;
    cocos2d::CCNode* m_pGuildOfficalHead = nullptr;
    cocos2d::CCLabelTTF* m_pGuildJoinTime = nullptr;
    cocos2d::CCLabelTTF* m_pGuildMemberPower = nullptr;
    cocos2d::CCLabelTTF* m_pGuildContributionWeek = nullptr;
    cocos2d::CCLabelTTF* m_pGuildContributionAll = nullptr;
    cocos2d::CCLabelTTF* TeamName = nullptr;
    cocos2d::CCNode* m_pNotGiveActivity = nullptr;
    cocos2d::CCNode* m_pHasGiveActivity = nullptr;
    cocos2d::CCMenuItemImage* m_pGiveActivity = nullptr;
    cocos2d::CCNode* nodeSize = nullptr;
    cocos2d::CCLabelTTF* roleName = nullptr;
    cocos2d::CCSprite* roleIcon = nullptr;

    ~MemberCard();
    // Takes the member `name` when it is one of the card's; true then.
    bool bind(const char* name, cocos2d::CCNode* node);
    // Reads the card's layout and the head widget into its holder, with `owner`
    // binding both; the head's name hidden. False when the card cannot be read.
    bool load(cocos2d::CCLayer* owner, const char* layout);
    cocos2d::CCSize size() const;
    // Fills the card from `member`: the title's head frame, the office name (the
    // label keeps its text for an unknown office) and the texts; the give marks
    // hidden and the give button enabled.
    void show(ZR_GuildMemberTemplete* member);
};

// The layout members of the member window (the member screen and the request list).
struct MemberTabs
{
    cocos2d::CCNode* checkTabNode = nullptr;
    cocos2d::CCNode* NumbersTabNode = nullptr;
    cocos2d::CCNode* ActivityTabNode = nullptr;
    cocos2d::CCNode* m_pActivityNode = nullptr;
    cocos2d::CCMenuItemImage* TeamNumber = nullptr;
    cocos2d::CCMenuItemImage* TeamCheckNumber = nullptr;
    cocos2d::CCMenuItemImage* m_pGuildActivityNumber = nullptr;
    cocos2d::CCNode* m_pWarningActivity = nullptr;
    cocos2d::CCNode* m_pWarningVerify = nullptr;
    cocos2d::CCNode* m_pCheckNode = nullptr;
    // Normal then selected frame of each tab, read once the layout is loaded.
    cocos2d::CCSpriteFrame* tabFrames[6] = {};

    ~MemberTabs();
    bool bind(const char* name, cocos2d::CCNode* node);
    // Reads the tabs' frames and fits the three containers to the screen's height.
    void loaded();
    // The refresh's common start: page groups and containers hidden, the member
    // and request tabs enabled, the badges by the arrays and the player's office,
    // every tab in its selected look.
    void reset();
    // The tab `index` (0 members, 1 requests, 2 gifts) back to its own looks.
    void unselect(int index);
};

// A list of the member window in `container` (null without one): a vertical,
// top-down table of the container's size that lets the rows' buttons have
// the touches it does not keep.
cocos2d::extension::CCTableView* listIn(cocos2d::CCNode* container, cocos2d::extension::CCTableViewDataSource* source,
                                        cocos2d::extension::CCTableViewDelegate* delegate);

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
