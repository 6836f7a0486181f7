#ifndef __ZR_LOGIN_SCREEN_SUPPORT_H__
#define __ZR_LOGIN_SCREEN_SUPPORT_H__

// Small pieces the account screens share: binding a layout member of a given
// kind, the input checks of their forms and the language texts by key.

#include <string>

#include "base_nodes/CCNode.h"

class ZR_Message;

namespace cocos2d {
class CCLabelTTF;
namespace extension {
class CCEditBox;
class CCEditBoxDelegate;
}
}

namespace zr_login {

// Retains `node` in `slot` (releasing what it held) when it is a T; false,
// and the slot unchanged, when it is not.
template <typename T>
bool bindMember(T*& slot, cocos2d::CCNode* node)
{
    T* typed = dynamic_cast<T*>(node);
    if (!typed)
        return false;
    if (typed != slot) {
        typed->retain();
        if (slot)
            slot->release();
        slot = typed;
    }
    return true;
}

// The shared message boxes.
ZR_Message* dialogs();

// The language text of a numeric key.
const char* text(const char* key);

// The edit-box mode of the account fields (ASCII only).
const int kInputModeAscii = 7;

// Readies a form's edit box (nothing for an absent one): white text and
// `delegate`; the input mode when `mode` >= 0, masked when `secure`, a length
// limit when `maxLength` > 0.
void setUpBox(cocos2d::extension::CCEditBox* box, cocos2d::extension::CCEditBoxDelegate* delegate, int mode,
              bool secure, int maxLength);
// Detaches the box from its delegate and releases it.
void releaseBox(cocos2d::extension::CCEditBox* box);

// The box's text; "" for a box that is absent.
std::string boxText(cocos2d::extension::CCEditBox* box);
void setBoxText(cocos2d::extension::CCEditBox* box, const std::string& value);
// Takes every U+2006 out of the box's text.
void dropSixPerEmSpaces(cocos2d::extension::CCEditBox* box);

bool hasSpace(const std::string& value);
// True when every byte is an ASCII letter or digit (an empty text passes).
bool onlyLettersAndDigits(const std::string& value);

void setVisible(cocos2d::CCNode* node, bool visible);
void setLabel(cocos2d::CCLabelTTF* label, const std::string& value);

// A server's status on a label: 1 grey, 2 green, anything else red, each
// with its language text.
void showServerStatus(cocos2d::CCLabelTTF* label, int status);
// The zone label of a server: language text 10000007 filled with the id.
std::string zoneText(int serverId);

// The message box for the account server refusing a login, by its result
// code: 1, 2 and 3 have their own texts, any other the general failure.
void showLoginRefusal(int result);

// The channel platform's type (1: the game's own accounts).
int platformType();

}  // namespace zr_login

#endif
