/*
 * Formats guild timestamps as local-time text and drives two sets of layout widgets, a member card
 * and a tabbed member window. In both, named nodes arrive through bind and the later steps work on
 * whatever was bound, so a missing node is skipped instead of failing. A card is loaded once and
 * can then be shown for one member after another. The tabs depend on order: bind, then loaded to
 * record the button frames, then reset, then unselect for the tabs that are not open. The
 * destructors drop the references held by bound members and recorded frames.
 */
#include "ZR_GuildRowTexts.h"

#include <cstring>
#include <ctime>

#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;

namespace {

const size_t kTextBytes = 127;
const char* const kHeadLayout = "ccbfiles/obj_role_unit4.ccbi";

// Uses localtime_r, which writes into the caller's struct, so no result is shared between calls as
// it would be with localtime.
std::tm localTime(unsigned int seconds)
{
    const time_t t = (time_t)seconds;
    std::tm out = std::tm();
    localtime_r(&t, &out);
    return out;
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// A null image and an image that is not a sprite both give null, since dynamic_cast passes null
// through. The frame comes back autoreleased, so a caller that keeps it must retain it.
CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite ? sprite->displayFrame() : nullptr;
}

}  // namespace

namespace zr_guild {

std::string requestTimeText(unsigned int seconds)
{
    const std::tm t = localTime(seconds);
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets: 114 and 2 print as 2014 and
    // 3. The day of the month already starts at 1.
    return ZR_Format::fill("%d年%d月%d日%d时%d分",
                           {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min}, kTextBytes);
}

std::string joinDateText(unsigned int seconds)
{
    const std::tm t = localTime(seconds);
    return ZR_Format::fill("加入时间:%d.%d.%d", {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday}, kTextBytes);
}

std::string logTimeText(unsigned int seconds)
{
    const std::tm t = localTime(seconds);
    return ZR_Format::fill("%d-%d-%d %d:%d:%d",
                           {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec}, kTextBytes);
}

// roleName and roleIcon are left out because bind stores them without a retain; releasing them
// here would drop a reference the card never took. A card must not be copied either, as both
// copies would release the same nodes.
MemberCard::~MemberCard()
{
    CC_SAFE_RELEASE(m_pGuildName);
    CC_SAFE_RELEASE(m_pGuildOwnerLevel);
    CC_SAFE_RELEASE(m_pGuildOfficalPosition);
    CC_SAFE_RELEASE(m_pGuildOfficalHead);
    CC_SAFE_RELEASE(m_pGuildJoinTime);
    CC_SAFE_RELEASE(m_pGuildMemberPower);
    CC_SAFE_RELEASE(m_pGuildContributionWeek);
    CC_SAFE_RELEASE(m_pGuildContributionAll);
    CC_SAFE_RELEASE(TeamName);
    CC_SAFE_RELEASE(m_pNotGiveActivity);
    CC_SAFE_RELEASE(m_pHasGiveActivity);
    CC_SAFE_RELEASE(m_pGiveActivity);
    CC_SAFE_RELEASE(nodeSize);
}

bool MemberCard::bind(const char* name, CCNode* node)
{
    // strcmp must not be given a null pointer.
    if (!name)
        return false;
    if (std::strcmp(name, "roleName") == 0)
    {
        // Plain assignment, with no reference taken: the pointer is good only while the head
        // widget is alive. A node of another type stores null, yet the name still counts as taken.
        roleName = dynamic_cast<CCLabelTTF*>(node);
        return true;
    }
    if (std::strcmp(name, "roleIcon") == 0)
    {
        roleIcon = dynamic_cast<CCSprite*>(node);
        return true;
    }
    // The chain stops at the first member that accepts the name, and the result is false when none
    // does.
    return zr_window::bind(name, "m_pGuildName", node, m_pGuildName) ||
           zr_window::bind(name, "m_pGuildOwnerLevel", node, m_pGuildOwnerLevel) ||
           zr_window::bind(name, "m_pGuildOfficalPosition", node, m_pGuildOfficalPosition) ||
           zr_window::bind(name, "m_pGuildOfficalHead", node, m_pGuildOfficalHead) ||
           zr_window::bind(name, "m_pGuildJoinTime", node, m_pGuildJoinTime) ||
           zr_window::bind(name, "m_pGuildMemberPower", node, m_pGuildMemberPower) ||
           zr_window::bind(name, "m_pGuildContributionWeek", node, m_pGuildContributionWeek) ||
           zr_window::bind(name, "m_pGuildContributionAll", node, m_pGuildContributionAll) ||
           zr_window::bind(name, "TeamName", node, TeamName) ||
           zr_window::bind(name, "m_pNotGiveActivity", node, m_pNotGiveActivity) ||
           zr_window::bind(name, "m_pHasGiveActivity", node, m_pHasGiveActivity) ||
           zr_window::bind(name, "m_pGiveActivity", node, m_pGiveActivity) ||
           zr_window::bind(name, "nodeSize", node, nodeSize);
}

bool MemberCard::load(CCLayer* owner, const char* layout)
{
    CCNode* root = zr_window::readLayout(layout, owner);
    if (!root)
        return false;
    owner->addChild(root);
    // Read after the card because the card's layout supplies m_pGuildOfficalHead, the node the
    // head is attached to. A head that cannot be read does not fail the load; only the card's own
    // layout decides the result.
    if (CCNode* head = zr_window::readLayout(kHeadLayout, owner))
    {
        if (m_pGuildOfficalHead)
            m_pGuildOfficalHead->addChild(head);
        else
            head->cleanup();
    }
    // Must follow the head's reading, which is what binds roleName.
    setShown(roleName, false);
    return true;
}

CCSize MemberCard::size() const
{
    // An unbound nodeSize gives a size of 0 by 0.
    return nodeSize ? nodeSize->getContentSize() : CCSize();
}

void MemberCard::show(ZR_GuildMemberTemplete* member)
{
    // Without a member the card keeps what it showed before.
    if (!member)
        return;
    // An unknown title leaves the icon as it was. Gender 1 takes the M frame and any other value
    // takes the F frame.
    if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(member->getMemberTitle()))
        ItemManager::getInstance()->setSpriteFrame(
            roleIcon, member->getMemberGender() == 1 ? title->getMFaceFrame() : title->getFFaceFrame());
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    if (ZR_GuildOfficalPositionTemplete* office = guild->getOfficalPositionNameByID(member->getMemberOfficalPosition()))
        setText(m_pGuildOfficalPosition, office->getOfficalPositionName());
    setText(m_pGuildName, member->getMemberRoleName());
    setText(m_pGuildOwnerLevel, ZR_Format::fill("Lv.%d", {(unsigned int)member->getMemberLevel()}, kTextBytes));
    // Widened to 64 bits to match %llu, unlike the other numbers, which go through %d.
    setText(m_pGuildMemberPower, ZR_Format::fill("%llu", {(unsigned long long)member->getMemberPower()}, kTextBytes));
    setText(m_pGuildContributionAll,
            ZR_Format::fill("累计贡献:%d", {(unsigned int)member->getMemberContribution()}, kTextBytes));
    setText(m_pGuildContributionWeek,
            ZR_Format::fill("%d", {(unsigned int)member->getGuildContributionWeekly()}, kTextBytes));
    setText(m_pGuildJoinTime, joinDateText(member->getGuildJoinTime()));
    // Every call puts the marks and the button back to this state, so a caller that wants another
    // one must set it after show.
    setShown(m_pHasGiveActivity, false);
    setShown(m_pNotGiveActivity, false);
    if (m_pGiveActivity)
        m_pGiveActivity->setEnabled(true);
}

MemberTabs::~MemberTabs()
{
    CC_SAFE_RELEASE(checkTabNode);
    CC_SAFE_RELEASE(NumbersTabNode);
    CC_SAFE_RELEASE(ActivityTabNode);
    CC_SAFE_RELEASE(m_pActivityNode);
    CC_SAFE_RELEASE(TeamNumber);
    CC_SAFE_RELEASE(TeamCheckNumber);
    CC_SAFE_RELEASE(m_pGuildActivityNumber);
    CC_SAFE_RELEASE(m_pWarningActivity);
    CC_SAFE_RELEASE(m_pWarningVerify);
    CC_SAFE_RELEASE(m_pCheckNode);
    // These are the references that loaded took, not bind; slots that were never filled are null
    // and skipped.
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RELEASE(tabFrames[i]);
}

bool MemberTabs::bind(const char* name, CCNode* node)
{
    return zr_window::bind(name, "checkTabNode", node, checkTabNode) ||
           zr_window::bind(name, "NumbersTabNode", node, NumbersTabNode) ||
           zr_window::bind(name, "ActivityTabNode", node, ActivityTabNode) ||
           zr_window::bind(name, "m_pActivityNode", node, m_pActivityNode) ||
           zr_window::bind(name, "TeamNumber", node, TeamNumber) ||
           zr_window::bind(name, "TeamCheckNumber", node, TeamCheckNumber) ||
           zr_window::bind(name, "m_pGuildActivityNumber", node, m_pGuildActivityNumber) ||
           zr_window::bind(name, "m_pWarningActivity", node, m_pWarningActivity) ||
           zr_window::bind(name, "m_pWarningVerify", node, m_pWarningVerify) ||
           zr_window::bind(name, "m_pCheckNode", node, m_pCheckNode);
}

// Call after binding and before the first reset. reset overwrites the buttons' normal images, so
// frames read after it would record the selected look as the normal one.
void MemberTabs::loaded()
{
    CCMenuItemImage* const tabs[3] = {TeamNumber, TeamCheckNumber, m_pGuildActivityNumber};
    for (int i = 0; i < 3; ++i)
    {
        // Dropping the old frames first lets loaded run again without leaking them. Tab i owns
        // slots 2i and 2i+1, so tab 1 uses 2 for normal and 3 for selected.
        CC_SAFE_RELEASE_NULL(tabFrames[2 * i]);
        CC_SAFE_RELEASE_NULL(tabFrames[2 * i + 1]);
        tabFrames[2 * i] = tabs[i] ? frameOf(tabs[i]->getNormalImage()) : nullptr;
        tabFrames[2 * i + 1] = tabs[i] ? frameOf(tabs[i]->getSelectedImage()) : nullptr;
        // Keeps the autoreleased frames alive beyond the current frame, for reset and unselect to
        // use later.
        CC_SAFE_RETAIN(tabFrames[2 * i]);
        CC_SAFE_RETAIN(tabFrames[2 * i + 1]);
    }
    CCNode* const containers[3] = {NumbersTabNode, checkTabNode, ActivityTabNode};
    for (CCNode* container : containers)
        if (container)
            DeviceHelper::convertScollerViewSuitable(container);
}

// Leaves no page visible and no tab distinguished, so the caller has to show a page and unselect
// the other tabs afterwards.
void MemberTabs::reset()
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    setShown(m_pCheckNode, false);
    setShown(m_pActivityNode, false);
    if (TeamNumber)
        TeamNumber->setEnabled(true);
    if (TeamCheckNumber)
        TeamCheckNumber->setEnabled(true);
    setShown(NumbersTabNode, false);
    setShown(checkTabNode, false);
    setShown(ActivityTabNode, false);
    CCArray* gifts = guild->getGuildGetEnergyArray();
    CCArray* requests = guild->getGuildRequestArray();
    // A null array counts as empty.
    setShown(m_pWarningActivity, gifts && gifts->count() > 0);
    // Pending requests alone are not enough: with 3 requests and office position 0 the badge stays
    // hidden, while position 1 shows it.
    setShown(m_pWarningVerify, requests && requests->count() > 0 && guild->getGuildOfficalPosition() > 0);
    CCMenuItemImage* const tabs[3] = {TeamNumber, TeamCheckNumber, m_pGuildActivityNumber};
    for (int i = 0; i < 3; ++i)
        if (tabs[i] && tabFrames[2 * i + 1])
        {
            // Both images get the selected frame, so pressing the tab does not change its look. A
            // tab without a recorded selected frame keeps its images.
            tabs[i]->setNormalSpriteFrame(tabFrames[2 * i + 1]);
            tabs[i]->setSelectedSpriteFrame(tabFrames[2 * i + 1]);
        }
}

// Only the normal image is restored, from slot 2 * index, because reset already left the selected
// one right. After a reset, the tab not passed here stands out as the open one. An index outside 0
// to 2 is ignored.
void MemberTabs::unselect(int index)
{
    CCMenuItemImage* const tabs[3] = {TeamNumber, TeamCheckNumber, m_pGuildActivityNumber};
    if (index >= 0 && index < 3 && tabs[index] && tabFrames[2 * index])
        tabs[index]->setNormalSpriteFrame(tabFrames[2 * index]);
}

cocos2d::extension::CCTableView* listIn(CCNode* container, cocos2d::extension::CCTableViewDataSource* source,
                                        cocos2d::extension::CCTableViewDelegate* delegate)
{
    if (!container)
        return nullptr;
    // The size is taken from the container at this moment, so the container should have been
    // fitted by loaded first; a later resize would not be passed on from here.
    cocos2d::extension::CCTableView* table = zr_window::makeTable(source, delegate, container->getContentSize(), container);
    if (table)
    {
        table->setSwaller(false);
        table->setTouchEnabled(true);
    }
    return table;
}

void setShown(CCNode* node, bool shown)
{
    // Null is ordinary here, since every member pointer starts out null until bind fills it.
    if (node)
        node->setVisible(shown);
}

}  // namespace zr_guild
