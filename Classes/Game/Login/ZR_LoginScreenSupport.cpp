/*
 * Helpers for login screens that set up and read edit boxes, check typed text, and show server
 * states and refusals. Those that take a box, label or node accept null, so a screen needn't test
 * for parts its layout didn't supply. Texts come from ZR_TextMgr by key.
 */
#include "ZR_LoginScreenSupport.h"

#include "GUI/CCEditBox/CCEditBox.h"
#include "label_nodes/CCLabelTTF.h"

#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TextLimits.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKPlatform.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace zr_login {

ZR_Message* dialogs()
{
    return ZR_Message::sharedZR_Message();
}

const char* text(const char* key)
{
    return ZR_TextMgr::getText(key).c_str();
}

// A negative mode leaves the input mode unchanged, and a maxLength of 0 or less sets no limit.
void setUpBox(CCEditBox* box, CCEditBoxDelegate* delegate, int mode, bool secure, int maxLength)
{
    if (!box)
        return;
    box->setDelegate(delegate);
    box->setFontColor(ccWHITE);
    if (mode >= 0)
        box->setInputMode((EditBoxInputMode)mode);
    if (secure)
        box->setInputFlag(kEditBoxInputFlagPassword);
    if (maxLength > 0)
        zr_text_limits::limit(box, maxLength);
}

void releaseBox(CCEditBox* box)
{
    if (box) {
        // The box can outlive this reference while its parent still holds it, so the delegate is
        // cleared first.
        box->setDelegate(nullptr);
        box->release();
    }
}

std::string boxText(CCEditBox* box)
{
    const char* value = box ? box->getText() : nullptr;
    return value ? value : "";
}

void setBoxText(CCEditBox* box, const std::string& value)
{
    if (box)
        box->setText(value.c_str());
}

void dropSixPerEmSpaces(CCEditBox* box)
{
    if (box)
        box->setText(ZR_Format::withoutSixPerEmSpaces(boxText(box)).c_str());
}

// Finds only the plain space character, not tabs or wider spaces.
bool hasSpace(const std::string& value)
{
    return value.find(' ') != std::string::npos;
}

// An empty text passes, so callers must test for that separately. "abc12" passes; "a_b" fails, as
// does any multi-byte UTF-8 character, whose bytes all lie outside the ASCII ranges.
bool onlyLettersAndDigits(const std::string& value)
{
    for (unsigned char c : value) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

void setVisible(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void setLabel(CCLabelTTF* label, const std::string& value)
{
    if (label)
        label->setString(value.c_str());
}

// Status 1 is shown in grey and 2 in green; any other value, 0 included, is shown in red.
void showServerStatus(CCLabelTTF* label, int status)
{
    if (!label)
        return;
    if (status == 1) {
        label->setColor(ccc3(166, 166, 166));
        label->setString(text("10000008"));
    } else if (status == 2) {
        label->setColor(ccc3(0, 255, 0));
        label->setString(text("10000009"));
    } else {
        label->setColor(ccc3(255, 0, 0));
        label->setString(text("10000010"));
    }
}

std::string zoneText(int serverId)
{
    return ZR_Format::fill(ZR_TextMgr::getText("10000007"), {serverId}, 63);
}

void showLoginRefusal(int result)
{
    // The key for results not listed below: 3 selects "10000027", while 4 keeps this one.
    const char* key = "10000025";
    switch (result) {
    case 1: key = "10000034"; break;
    case 2: key = "10000035"; break;
    case 3: key = "10000027"; break;
    }
    dialogs()->showMessage(text(key));
}

int platformType()
{
    return (int)ZR_SDKFactory::getInstance()->getSDKPlatform()->getPlatForm();
}

}  // namespace zr_login
