/*
 * Checks and fills the mining texts and puts a role's head picture on a sprite. text() looks a key
 * up and passes it to fill(), which compares the result of placeholderKinds() with the expected
 * kinds before formatting. showRoleHead() stands apart: it finds the role's title and gender, then
 * the matching face frame.
 */
#include "ZR_MineText.h"

#include <cstring>

#include "ZR_TextMgr.h"

namespace zr_mine {

// For "Dig %d%% in %.1f h" the result is "df": %d adds 'd', %% is skipped, and .1 is passed over
// to reach f.
std::string placeholderKinds(const std::string& format)
{
    std::string kinds;
    for (size_t i = 0; i < format.size(); ++i)
    {
        if (format[i] != '%')
            continue;
        size_t j = i + 1;
        if (j < format.size() && format[j] == '%')
        {
            i = j;
            continue;
        }
        // Passes flags, width, precision and length marks. A space is a flag too, so "50% off"
        // reads 'o' as its conversion and gives '?'.
        while (j < format.size() && strchr("-+ #0123456789.lhqLjzt", format[j]))
            ++j;
        // A text ending inside a placeholder, such as "100%", gives '?' and so does not match a
        // plain list of kinds.
        if (j >= format.size())
        {
            kinds += '?';
            break;
        }
        const char c = format[j];
        if (c == 'd' || c == 'i' || c == 'u')
            kinds += 'd';
        else if (c == 's')
            kinds += 's';
        else if (c == 'f' || c == 'e' || c == 'g')
            kinds += 'f';
        else
            kinds += '?';
        i = j;
    }
    return kinds;
}

std::string fill(const std::string& format, const char* kinds, std::initializer_list<ZR_FormatArg> args)
{
    // Null kinds means no placeholders are expected. The number and types of args are not
    // compared, so the caller must keep them in line with kinds.
    if (placeholderKinds(format) != (kinds ? kinds : ""))
        return format;
    return ZR_Format::fill(format, args);
}

std::string text(const char* key, const char* kinds, std::initializer_list<ZR_FormatArg> args)
{
    return fill(ZR_TextMgr::getText(key), kinds, args);
}

}  // namespace zr_mine

#include "cocoa/CCArray.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Social/ZR_FriendManager.h"

namespace zr_mine {

void showRoleHead(cocos2d::CCSprite* icon, int roleID, int relation)
{
    using namespace cocos2d;
    if (!icon || relation < 0 || relation > 2)
        return;
    bool found = false;
    unsigned char title = 0;
    bool male = true;
    // With relation 0 a role in both lists takes its title and gender from the friend entry,
    // because found then skips the guild search.
    if (relation != 2)
    {
        CCArray* friends = ZR_FriendManager::getInstance()->getFriendArray();
        for (unsigned int i = 0; friends && i < friends->count() && !found; ++i)
        {
            ZR_DataFriend* f = dynamic_cast<ZR_DataFriend*>(friends->objectAtIndex(i));
            if (f && (int)f->getRoleID() == roleID)
            {
                found = true;
                title = f->getTitle();
                male = f->getIsMale();
            }
        }
    }
    if (!found && relation != 1)
    {
        CCArray* members = ZR_GuildDataManager::getInstance()->getGuildMemberArray();
        for (unsigned int i = 0; members && i < members->count() && !found; ++i)
        {
            ZR_GuildMemberTemplete* m = dynamic_cast<ZR_GuildMemberTemplete*>(members->objectAtIndex(i));
            if (m && (int)m->getMemberRoleID() == roleID)
            {
                found = true;
                title = m->getMemberTitle();
                male = m->getMemberGender() == 1;
            }
        }
    }
    if (!found)
        return;
    // The title chooses the template and the gender chooses one of its two face frames.
    ZR_TitleTemplete* t = ZR_TitleManager::getInstance()->getTitleByID(title);
    if (!t)
        return;
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The sheet is loaded before the lookup, since a frame that is not in the cache comes back
    // null.
    cache->addSpriteFramesWithFile("pic_2.plist");
    if (CCSpriteFrame* frame = cache->spriteFrameByName(male ? t->getMFaceFrame() : t->getFFaceFrame()))
        icon->setDisplayFrame(frame);
}

}  // namespace zr_mine
