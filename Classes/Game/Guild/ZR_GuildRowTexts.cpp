#include "ZR_GuildRowTexts.h"

#include <ctime>

#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"

USING_NS_CC;

namespace {

const size_t kTextBytes = 127;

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

}  // namespace

namespace zr_guild {

std::string requestTimeText(unsigned int seconds)
{
    const std::tm t = localTime(seconds);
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

void showMemberCard(const MemberCard& card, ZR_GuildMemberTemplete* member)
{
    if (!member)
        return;
    if (ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(member->getMemberTitle()))
        ItemManager::getInstance()->setSpriteFrame(
            card.roleIcon, member->getMemberGender() == 1 ? title->getMFaceFrame() : title->getFFaceFrame());
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    if (ZR_GuildOfficalPositionTemplete* office = guild->getOfficalPositionNameByID(member->getMemberOfficalPosition()))
        setText(card.office, office->getOfficalPositionName());
    setText(card.name, member->getMemberRoleName());
    setText(card.level, ZR_Format::fill("Lv.%d", {(unsigned int)member->getMemberLevel()}, kTextBytes));
    setText(card.power, ZR_Format::fill("%llu", {(unsigned long long)member->getMemberPower()}, kTextBytes));
    setText(card.contributionAll,
            ZR_Format::fill("累计贡献:%d", {(unsigned int)member->getMemberContribution()}, kTextBytes));
    setText(card.contributionWeek,
            ZR_Format::fill("%d", {(unsigned int)member->getGuildContributionWeekly()}, kTextBytes));
    setText(card.joinTime, joinDateText(member->getGuildJoinTime()));
}

namespace {

CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    return sprite ? sprite->displayFrame() : nullptr;
}

}  // namespace

void readTabFrames(CCMenuItemImage* const tabs[3], CCSpriteFrame* frames[6])
{
    for (int i = 0; i < 3; ++i)
    {
        frames[2 * i] = tabs[i] ? frameOf(tabs[i]->getNormalImage()) : nullptr;
        frames[2 * i + 1] = tabs[i] ? frameOf(tabs[i]->getSelectedImage()) : nullptr;
        CC_SAFE_RETAIN(frames[2 * i]);
        CC_SAFE_RETAIN(frames[2 * i + 1]);
    }
}

void releaseTabFrames(CCSpriteFrame* frames[6])
{
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RELEASE_NULL(frames[i]);
}

void setTabLook(CCMenuItemImage* tab, CCSpriteFrame* const frames[6], int index, bool current)
{
    CCSpriteFrame* normal = frames[2 * index];
    CCSpriteFrame* selected = frames[2 * index + 1];
    if (!tab || !selected)
        return;
    tab->setSelectedSpriteFrame(selected);
    if (current || !normal)
        tab->setNormalSpriteFrame(selected);
    else
        tab->setNormalSpriteFrame(normal);
}

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace zr_guild
