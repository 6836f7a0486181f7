/*
 * Caps an edit box's length and shows a notice when the cap is reached.
 */
#include "ZR_TextLimits.h"

#include "GUI/CCEditBox/CCEditBox.h"
#include "ZR_Message.h"

namespace zr_text_limits {

namespace {

void noticeLimitReached(cocos2d::extension::CCEditBox*)
{
    ZR_Message::sharedZR_Message()->showMessage("不能再输入了");
}

}  // namespace

void limit(cocos2d::extension::CCEditBox* box, int maxCharacters)
{
    if (!box) return;
    // The handler is static, shared by all edit boxes.
    cocos2d::extension::CCEditBox::setMaxLengthReachedHandler(noticeLimitReached);
    box->setMaxLength(maxCharacters);
}

}  // namespace zr_text_limits
