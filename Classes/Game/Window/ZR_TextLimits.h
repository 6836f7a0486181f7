#ifndef __ZR_TEXTLIMITS_H__
#define __ZR_TEXTLIMITS_H__

namespace cocos2d { namespace extension { class CCEditBox; } }

// The longest texts the game's edit boxes take, in characters (the edit box's
// maximum length counts UTF-8 characters, not bytes). Typing past one is cut
// there with the notice "不能再输入了"; the server's own refusal of a longer
// text stays as it was.
namespace zr_text_limits {

// Gives `box` its limit; typing past it shows the notice.
void limit(cocos2d::extension::CCEditBox* box, int maxCharacters);

// Role creation: "角色名称长度为1~5个汉字".
const int kRoleName = 5;
// A role name typed to find a player or to address a mail.
const int kRoleNameSearch = 16;
// Chat input: "最多可以输入50字".
const int kChat = 50;
// Guild creation ("最多12个字") and the guild search: "联盟名字最多12个字符".
const int kGuildName = 12;

}  // namespace zr_text_limits

#endif
