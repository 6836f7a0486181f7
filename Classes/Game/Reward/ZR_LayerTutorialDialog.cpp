/*
 * Shows a story dialog that types its text one character at a time. init cuts the text to a byte
 * limit, binds the layout and schedules tickType, which advances the shown position and redraws
 * the label. Positions are counted twice, in bytes to step through the string and in UTF-16 units
 * for the character counts. A close click during typing completes the text; a later one runs the
 * callback, or without one completes the tutorial step.
 */
#include "ZR_LayerTutorialDialog.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "Game/Window/ZR_MessageBox.h"
#include "ZR_TutorialManager.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "menu_nodes/CCMenu.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A limit in bytes, not characters: text of three bytes a character fits 341 of them.
const size_t kMaxTextBytes = 1023;
const char* kLayout = "ccbfiles/gui_story_dialog.ccbi";

// Bytes of the UTF-8 character starting with `lead`.
size_t charBytes(unsigned char lead)
{
    // Covers ASCII and also stray continuation bytes, so that every loop built on this moves ahead
    // by at least one. A lead byte of 0xE4 falls through to three.
    if (lead < 0xC0)
        return 1;
    if (lead < 0xE0)
        return 2;
    if (lead < 0xF0)
        return 3;
    return 4;
}

// UTF-16 units of a character of `bytes` UTF-8 bytes: those beyond the basic
// plane take two.
int charUnits(size_t bytes)
{
    return bytes >= 4 ? 2 : 1;
}

int utf16Length(const std::string& text)
{
    int units = 0;
    // Only lead bytes are looked at: "a中" steps 1 and then 3 bytes and counts 2 units. A last
    // character that is cut short still ends the loop, as the position just passes the size.
    for (size_t at = 0; at < text.size(); at += charBytes((unsigned char)text[at]))
        units += charUnits(charBytes((unsigned char)text[at]));
    return units;
}

// Before the menus are on the stage: they register at this priority when they enter it.
void raiseMenus(CCNode* node, int priority)
{
    if (CCMenu* menu = dynamic_cast<CCMenu*>(node))
        menu->setTouchPriority(priority);
    // A node without children may have no array at all, which the loop condition covers.
    CCArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
        raiseMenus(static_cast<CCNode*>(children->objectAtIndex(i)), priority);
}

}  // namespace

ZR_LayerTutorialDialog::ZR_LayerTutorialDialog()
    : m_nShownBytes(0)
    , m_nShownChars(0)
    , m_nTotalChars(0)
    , m_bLeft(true)
    , m_pLeft(nullptr)
    , m_pRight(nullptr)
    , m_pText(nullptr)
    , m_pTarget(nullptr)
    , m_pSelector(nullptr)
{
}

ZR_LayerTutorialDialog::~ZR_LayerTutorialDialog()
{
    // m_pTarget is not released, because setCallBack takes no reference on it.
    CC_SAFE_RELEASE(m_pLeft);
    CC_SAFE_RELEASE(m_pRight);
    CC_SAFE_RELEASE(m_pText);
}

ZR_LayerTutorialDialog* ZR_LayerTutorialDialog::create()
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // The current step supplies the text, shown with the left side; without a step the dialog is
    // still created.
    ZR_TutorialTemplete* step = tutorial->getTempleteByID(tutorial->getCurTypeID(tutorial->getTutorialTpye()));
    return create(step ? step->getText() : "", true);
}

ZR_LayerTutorialDialog* ZR_LayerTutorialDialog::create(const char* text, bool isLeft)
{
    ZR_LayerTutorialDialog* dialog = new ZR_LayerTutorialDialog();
    if (dialog->init(text, isLeft))
    {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool ZR_LayerTutorialDialog::init(const char* text, bool isLeft)
{
    if (!CCLayer::init())
        return false;

    // Every touch that gets past the close item stops here.
    if (ZR_MessageBox3* blocker = ZR_MessageBox3::create())
    {
        // Only the box's handling of touches is wanted, so its visible content is removed.
        blocker->removeAllChildrenWithCleanup(true);
        blocker->setTouchPriority(0);
        blocker->setTouchEnabled(true);
        CCSize size = CCDirector::sharedDirector()->getWinSize();
        blocker->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(blocker);
    }

    // A null pointer must not reach std::string, so it is replaced first.
    m_text = text ? text : "";
    if (m_text.size() > kMaxTextBytes)
    {
        // Cut on a character boundary.
        size_t end = kMaxTextBytes;
        // m_text[end] is the first byte to be dropped; if it continues a character, that character
        // straddles the cut. With one ASCII letter before three-byte characters, bytes 1023 and
        // 1022 are continuations, so end stops at 1021 and the whole character goes.
        while (end > 0 && ((unsigned char)m_text[end] & 0xC0) == 0x80)
            --end;
        m_text.resize(end);
    }
    // Counted after the cut, so the total matches the text that can be shown.
    m_nTotalChars = utf16Length(m_text);
    m_bLeft = isLeft;

    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
    {
        raiseMenus(root, kTouchPriority);
        addChild(root);
    }
    setTouchPriority(kTouchPriority);

    // Exactly one of the two sides is visible, as both follow the same flag.
    if (m_pLeft)
        m_pLeft->setVisible(m_bLeft);
    if (m_pRight)
        m_pRight->setVisible(!m_bLeft);
    showShown();
    // Scheduled without an interval, so it runs every frame: at 60 frames a second, 60 characters
    // a second.
    schedule(schedule_selector(ZR_LayerTutorialDialog::tickType));
    return true;
}

void ZR_LayerTutorialDialog::showShown()
{
    if (m_pText)
        m_pText->setString(getShownText().c_str());
}

void ZR_LayerTutorialDialog::tickType(float)
{
    // Tested before m_text is indexed. The tick that finds nothing left to type ends the schedule.
    if (!isTyping())
    {
        unschedule(schedule_selector(ZR_LayerTutorialDialog::tickType));
        return;
    }
    const size_t bytes = charBytes((unsigned char)m_text[m_nShownBytes]);
    // For "a中" the first tick leaves 1 byte and 1 unit shown, the second 4 bytes and 2 units.
    m_nShownBytes += bytes;
    m_nShownChars += charUnits(bytes);
    // A character cut at the end of the text shows no more than the text has.
    if (m_nShownBytes > m_text.size())
        m_nShownBytes = m_text.size();
    showShown();
}

void ZR_LayerTutorialDialog::setCallBack(CCObject* target, SEL_CallFunc selector)
{
    // The target is not retained, so it has to live until the dialog is closed. A second call
    // replaces the first pair.
    m_pTarget = target;
    m_pSelector = selector;
}

void ZR_LayerTutorialDialog::onCloseClicked(CCObject*)
{
    if (isTyping())
    {
        // Both counts jump to the end together, so they agree on the same position.
        m_nShownBytes = m_text.size();
        m_nShownChars = m_nTotalChars;
        unschedule(schedule_selector(ZR_LayerTutorialDialog::tickType));
        showShown();
        return;
    }
    if (m_pTarget && m_pSelector)
    {
        // The callback may replace the scene that holds this dialog.
        retain();
        CCObject* target = m_pTarget;
        SEL_CallFunc selector = m_pSelector;
        // Cleared before the call, so a click that arrives during the callback cannot run it
        // again.
        m_pTarget = nullptr;
        m_pSelector = nullptr;
        (target->*selector)();
        // Does nothing when the callback has already taken the dialog off its parent.
        removeFromParentAndCleanup(true);
        release();
        return;
    }
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
    {
        // Completing the step removes this dialog from the running scene.
        retain();
        tutorial->triggerComplete(false);
        release();
    }
}

bool ZR_LayerTutorialDialog::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                       CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // The macro casts to the type given here and asserts on the result, so a node renamed or
    // retyped in the layout must still fit.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "left", CCNode*, m_pLeft);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "right", CCNode*, m_pRight);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text", CCLabelFX*, m_pText);
    return false;
}

SEL_MenuHandler ZR_LayerTutorialDialog::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerTutorialDialog::onCloseClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerTutorialDialog::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
