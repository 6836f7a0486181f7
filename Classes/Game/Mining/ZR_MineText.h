#ifndef __ZR_MINETEXT_H__
#define __ZR_MINETEXT_H__

#include <initializer_list>
#include <string>

#include "ZR_Format.h"

// The mining texts come from the language file and the description tables,
// which a resource update can replace: a text is filled only when its
// placeholders are exactly the kinds expected, and is shown as it stands otherwise.
namespace zr_mine {

// The kinds of a format's placeholders in order: 'd' (d, i, u), 's', 'f' (f, e, g),
// '?' for any other conversion; "%%" is no placeholder.
std::string placeholderKinds(const std::string& format);

// `format` filled with `args` when placeholderKinds(format) equals `kinds`, else `format` unchanged.
std::string fill(const std::string& format, const char* kinds, std::initializer_list<ZR_FormatArg> args);

// The language text of `key`, filled as fill() does.
std::string text(const char* key, const char* kinds, std::initializer_list<ZR_FormatArg> args);

}  // namespace zr_mine


namespace cocos2d { class CCSprite; }

namespace zr_mine {

// Shows the head of a friend (relation 1) or guild member (relation 2) on
// `icon`; relation 0 looks among the friends, then the guild; any other shows
// nothing. A role found in
// neither, or a title without its frame, leaves the icon as it was.
void showRoleHead(cocos2d::CCSprite* icon, int roleID, int relation);

}  // namespace zr_mine

#endif
