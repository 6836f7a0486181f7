/*
 * Turns a control button into a one-line text field. A touch released inside it leads through
 * touchDownAction and openKeyboard to CCEditBoxKeyboard, which attaches to the IME dispatcher and
 * passes typed text back to insertTyped and deleteBackward. Those change m_strText, call
 * refreshLabels to fit the text and place the caret, then tell the delegate. The box owns the
 * keyboard helper, which holds only a plain pointer back that the box's destructor clears. Ending
 * an entry runs through didDetachWithIME, where the editing flag falls and the delegate hears of
 * it.
 */
#include "CCEditBox.h"

#include <cctype>
#include <climits>

#include "CCDirector.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "support/CCPointExtension.h"
#include "text_input_node/CCIMEDispatcher.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDelegateProtocol.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

NS_CC_EXT_BEGIN

namespace {

void (*s_maxLengthReached)(CCEditBox*) = NULL;

const float kLabelPadding = 5.0f;
// The caret: a bar of the text's colour after the text, shown half of each second while the box is typed in.
const float kCaretWidth = 1.0f;
const float kCaretBlink = 0.5f;
// placeCaret finds the bar by this tag instead of keeping a pointer. No other child of the box may
// use it, because whatever is found is cast to CCLayerColor.
const int kCaretTag = 0x43415254;

// Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx. The bytes 61
// C3 A9 ("aé") give 2.
size_t utf8Length(const std::string& s)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Byte length of the first `chars` characters of s.
size_t utf8Prefix(const std::string& s, size_t chars)
{
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // Returns at the lead byte of the character after the wanted ones, so a cut never splits a
        // character. For 61 C3 A9, one character gives offset 1; two or more run off the end and
        // give the full size, 3.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
        {
            if (n == chars) return i;
            ++n;
        }
    }
    return s.size();
}

// Shows in `label` as much of `text` as `width` holds: its end while it is typed at (the caret
// stands after it), else its start; the rest is out of the field, as in a device's text field.
void showFitting(CCLabelTTF* label, const std::string& text, float width, bool keepEnd)
{
    label->setString(text.c_str());
    // A field without positive width keeps the whole text, as there is nothing sensible to fit it
    // to.
    if (width <= 0 || label->getContentSize().width <= width) return;
    // The most characters that fit, found by halving (a long paste is measured a few times, not once a character).
    const size_t chars = utf8Length(text);
    size_t lo = 0, hi = chars;
    while (lo < hi)
    {
        // The first lo characters are known to fit, and more than hi are known not to. Rounding up
        // keeps mid above lo; rounding down would loop forever at lo 0, hi 1 when one character
        // fits. With 10 characters of which 6 fit, mid goes 5, 8, 6, 7 and lo ends at 6.
        const size_t mid = (lo + hi + 1) / 2;
        const std::string part = keepEnd ? text.substr(utf8Prefix(text, chars - mid)) : text.substr(0, utf8Prefix(text, mid));
        label->setString(part.c_str());
        if (label->getContentSize().width <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    // The last string measured may have been one that was too wide, so the best fit is set again.
    label->setString((keepEnd ? text.substr(utf8Prefix(text, chars - lo)) : text.substr(0, utf8Prefix(text, lo))).c_str());
}

bool acceptedByMode(EditBoxInputMode mode, unsigned char c)
{
    // Text is tested byte by byte, so the bytes of a multi-byte character must all pass or all
    // fail. The three number modes refuse them, the others take them.
    if (c >= 0x80) return mode != kEditBoxInputModeNumeric && mode != kEditBoxInputModePhoneNumber && mode != kEditBoxInputModeDecimal;
    switch (mode)
    {
    case kEditBoxInputModeNumeric: return std::isdigit(c) != 0;
    case kEditBoxInputModeDecimal: return std::isdigit(c) != 0 || c == '.';
    case kEditBoxInputModePhoneNumber: return std::isdigit(c) != 0 || c == '+' || c == '*' || c == '#' || c == '-' || c == '(' || c == ')' || c == ' ';
    default: return c >= 0x20 && c != 0x7F;
    }
}

}  // namespace

/** Takes the keyboard for one edit box; a touch outside the box ends the entry. */
class CCEditBoxKeyboard : public CCObject, public CCIMEDelegate, public CCTargetedTouchDelegate
{
public:
    // The box is not retained: it owns this object, and a reference back would keep both alive
    // forever.
    explicit CCEditBoxKeyboard(CCEditBox* box) : m_pBox(box), m_bEditing(false), m_bListening(false) {}
    ~CCEditBoxKeyboard() { stopListening(); }

    bool open()
    {
        if (m_bEditing) return true;
        // Set before attaching, because the dispatcher asks canAttachWithIME, which answers with
        // this flag. A refused attach takes it back.
        m_bEditing = true;
        if (!attachWithIME())
        {
            m_bEditing = false;
            return false;
        }
        startListening();
        if (m_pBox) m_pBox->refreshLabels();
        return true;
    }

    void close()
    {
        if (!m_bEditing) return;
        // The flag is left for didDetachWithIME to clear, so the end of an entry takes the same
        // path whether it was closed here or the dispatcher gave the keyboard to another delegate.
        detachWithIME();
    }

    bool isEditing() const { return m_bEditing; }
    // After this the callbacks find no box and do nothing to it, which lets the box's destructor
    // close the entry without being refreshed or reported while it is being destroyed.
    void forget() { m_pBox = NULL; }

    // Puts the caret after the shown text while the box is typed in, solid at first (a key
    // pressed shows it again), and takes it away when the entry ends.
    void placeCaret()
    {
        if (!m_pBox) return;
        CCNode* caret = m_pBox->getChildByTag(kCaretTag);
        if (!m_bEditing)
        {
            if (caret) caret->removeFromParentAndCleanup(true);
            return;
        }
        const float height = (float)m_pBox->m_nFontSize;
        if (!caret)
        {
            caret = CCLayerColor::create(ccc4(255, 255, 255, 255), kCaretWidth, height);
            m_pBox->addChild(caret, 3, kCaretTag);
        }
        CCLayerColor* bar = static_cast<CCLayerColor*>(caret);
        bar->setColor(m_pBox->m_colText);
        bar->setContentSize(CCSizeMake(kCaretWidth, height));
        CCLabelTTF* label = m_pBox->m_pLabel;
        // The label is anchored at its left edge, so its position plus its width is where the text
        // ends. At position 5 with 40 of text the caret stands at 45; a hidden label means no
        // text, and the caret stands at 5.
        const float x = label->getPositionX() + (label->isVisible() ? label->getContentSize().width : 0.0f);
        bar->setPosition(ccp(x, (m_pBox->getContentSize().height - height) / 2));
        // Each refresh comes through here, so the old blink must go first or the actions would
        // pile up on the bar. It may have stopped in its hidden half, hence the setVisible.
        bar->stopAllActions();
        bar->setVisible(true);
        bar->runAction(CCRepeatForever::create(static_cast<CCActionInterval*>(
            CCSequence::create(CCDelayTime::create(kCaretBlink), CCHide::create(), CCDelayTime::create(kCaretBlink),
                               CCShow::create(), NULL))));
    }

protected:
    virtual bool canAttachWithIME() { return m_bEditing; }
    virtual bool canDetachWithIME() { return true; }
    virtual void didAttachWithIME() {}
    virtual void didDetachWithIME()
    {
        // Cleared before refreshLabels, which reads it to drop the caret and show the start of the
        // text again instead of its end.
        m_bEditing = false;
        stopListening();
        if (m_pBox)
        {
            CCEditBox* box = m_pBox;
            // The delegate may let go of the box in its callback. The local pointer and the extra
            // reference keep it alive until the release, after which nothing here is touched,
            // since the box may take this object with it.
            box->retain();
            box->refreshLabels();
            CCEditBoxDelegate* d = box->getDelegate();
            if (d) d->editBoxEditingDidEnd(box);
            box->release();
        }
    }
    virtual void insertText(const char* text, int len)
    {
        if (m_pBox) m_pBox->insertTyped(text, len);
    }
    virtual void deleteBackward()
    {
        if (m_pBox) m_pBox->deleteBackward();
    }
    virtual const char* getContentText() { return m_pBox ? m_pBox->getText() : ""; }

public:
    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
    {
        CC_UNUSED_PARAM(pEvent);
        // A touch inside the box leaves the entry open. Returning false claims no touch, so the
        // control that was touched still gets it.
        if (m_bEditing && m_pBox && !m_pBox->isTouchInside(pTouch)) close();
        return false;
    }

private:
    void startListening()
    {
        if (m_bListening) return;
        m_bListening = true;
        // The dispatcher serves lower priority numbers first, so this sees a touch ahead of
        // ordinary controls. m_bListening pairs each registration with one removal.
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, INT_MIN + 1, false);
    }
    void stopListening()
    {
        if (!m_bListening) return;
        m_bListening = false;
        CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    }

    CCEditBox* m_pBox;
    bool m_bEditing;
    bool m_bListening;
};

CCEditBox::CCEditBox(void)
    : m_pDelegate(NULL), m_pKeyboard(NULL), m_pLabel(NULL), m_pLabelPlaceHolder(NULL),
      m_eEditBoxInputMode(kEditBoxInputModeSingleLine), m_eEditBoxInputFlag(kEditBoxInputFlagInitialCapsAllCharacters),
      m_eKeyboardReturnType(kKeyboardReturnTypeDefault), m_strFontName("Arial"), m_strPlaceholderFontName("Arial"),
      m_nFontSize(20), m_nPlaceholderFontSize(20), m_colText(ccWHITE), m_colPlaceHolder(ccGRAY), m_nMaxLength(0)
{
}

CCEditBox::~CCEditBox(void)
{
    if (m_pKeyboard)
    {
        // The order matters: forget the box, then detach from the keyboard, then give up the
        // reference.
        m_pKeyboard->forget();
        m_pKeyboard->close();
        m_pKeyboard->release();
    }
}

CCEditBox* CCEditBox::create(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg, CCScale9Sprite* pPressed9SpriteBg,
                             CCScale9Sprite* pDisabled9SpriteBg)
{
    CCEditBox* pRet = new CCEditBox();
    if (pRet->initWithSizeAndBackgroundSprite(size, pNormal9SpriteBg))
    {
        if (pPressed9SpriteBg) pRet->setBackgroundSpriteForState(pPressed9SpriteBg, CCControlStateHighlighted);
        if (pDisabled9SpriteBg) pRet->setBackgroundSpriteForState(pDisabled9SpriteBg, CCControlStateDisabled);
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return NULL;
}

bool CCEditBox::initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg)
{
    // A missing background is replaced by an empty sprite, so a box can be made without artwork.
    if (!pNormal9SpriteBg) pNormal9SpriteBg = CCScale9Sprite::create();
    if (!CCControlButton::initWithBackgroundSprite(pNormal9SpriteBg)) return false;

    m_tEditSize = size;
    if (!m_pKeyboard) m_pKeyboard = new CCEditBoxKeyboard(this);

    m_pLabel = CCLabelTTF::create("", m_strFontName.c_str(), (float)m_nFontSize);
    m_pLabel->setAnchorPoint(ccp(0, 0.5f));
    m_pLabel->setColor(m_colText);
    addChild(m_pLabel, 2);
    m_pLabelPlaceHolder = CCLabelTTF::create("", m_strPlaceholderFontName.c_str(), (float)m_nPlaceholderFontSize);
    m_pLabelPlaceHolder->setAnchorPoint(ccp(0, 0.5f));
    m_pLabelPlaceHolder->setColor(m_colPlaceHolder);
    addChild(m_pLabelPlaceHolder, 2);

    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(ccp(0, 0));
    // Despite the method's name the event is the release inside the box, so a press dragged off it
    // opens nothing.
    addTargetWithActionForControlEvent(this, cccontrol_selector(CCEditBox::touchDownAction), CCControlEventTouchUpInside);
    refreshLabels();
    return true;
}

void CCEditBox::touchDownAction(CCObject* sender, CCControlEvent controlEvent)
{
    CC_UNUSED_PARAM(sender);
    CC_UNUSED_PARAM(controlEvent);
    openKeyboard();
}

void CCEditBox::openKeyboard()
{
    // An entry already running is left alone, so the delegate isn't told twice that editing began.
    if (!m_pKeyboard || m_pKeyboard->isEditing()) return;
    retain();
    if (m_pKeyboard->open() && m_pDelegate) m_pDelegate->editBoxEditingDidBegin(this);
    release();
}

void CCEditBox::closeKeyboard()
{
    if (m_pKeyboard) m_pKeyboard->close();
}

bool CCEditBox::isEditing() const
{
    return m_pKeyboard && m_pKeyboard->isEditing();
}

void CCEditBox::insertTyped(const char* text, int len)
{
    if (!text || len <= 0) return;
    std::string typed(text, (size_t)len);
    if (typed.find('\n') != std::string::npos || typed.find('\r') != std::string::npos)
    {
        // The first line break acts as the Return key, and what follows it is dropped: "ab\ncd"
        // inserts "ab" and ends the entry. The inner call gets no line break, so it recurses only
        // once.
        std::string before = typed.substr(0, typed.find_first_of("\r\n"));
        if (!before.empty()) insertTyped(before.c_str(), (int)before.size());
        returnPressed();
        return;
    }

    // The capitalisation flags only preset a touch keyboard's shift key: desktop text is taken as typed.
    std::string accepted;
    for (size_t i = 0; i < typed.size(); ++i)
    {
        unsigned char c = (unsigned char)typed[i];
        if (!acceptedByMode(m_eEditBoxInputMode, c)) continue;
        accepted.push_back((char)c);
    }
    if (accepted.empty()) return;

    std::string newText = m_strText + accepted;
    bool cut = false;
    // The limit counts characters, not bytes. With a limit of 5, "abc" plus "def" becomes "abcde"
    // and counts as cut.
    if (m_nMaxLength > 0 && utf8Length(newText) > (size_t)m_nMaxLength)
    {
        newText.resize(utf8Prefix(newText, (size_t)m_nMaxLength));
        cut = true;
    }
    retain();
    // In a full box the cut text equals the old one: the delegate hears nothing, but the
    // maximum-length handler is still called.
    if (newText != m_strText)
    {
        m_strText = newText;
        refreshLabels();
        if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_strText);
    }
    if (cut && s_maxLengthReached) s_maxLengthReached(this);
    release();
}

void CCEditBox::deleteBackward()
{
    // Also keeps chars - 1 below from wrapping round at zero. A whole character goes at a time:
    // "aé" shrinks from 3 bytes to 1.
    if (m_strText.empty()) return;
    size_t chars = utf8Length(m_strText);
    m_strText.resize(utf8Prefix(m_strText, chars - 1));
    refreshLabels();
    retain();
    if (m_pDelegate) m_pDelegate->editBoxTextChanged(this, m_strText);
    release();
}

void CCEditBox::returnPressed()
{
    retain();
    // Closing first means the delegate gets editBoxEditingDidEnd before editBoxReturn.
    closeKeyboard();
    if (m_pDelegate) m_pDelegate->editBoxReturn(this);
    release();
}

std::string CCEditBox::getDisplayedText()
{
    if (m_strText.empty()) return m_strPlaceHolder;
    if (m_eEditBoxInputFlag == kEditBoxInputFlagPassword) return std::string(utf8Length(m_strText), '*');
    return m_strText;
}

void CCEditBox::refreshLabels()
{
    // A size set before init has made both labels comes through here too.
    if (!m_pLabel || !m_pLabelPlaceHolder) return;
    CCSize size = getContentSize();
    CCPoint pos = ccp(kLabelPadding, size.height / 2);
    bool empty = m_strText.empty();
    const bool editing = isEditing();
    // Padding is taken from both sides and the caret's width while editing: a box 200 wide leaves
    // 190, or 189 when typed in.
    const float room = size.width - 2 * kLabelPadding - (editing ? kCaretWidth : 0.0f);
    // The empty case is handled here because getDisplayedText would return the placeholder, which
    // has its own label.
    showFitting(m_pLabel, empty ? "" : getDisplayedText(), room, editing);
    m_pLabel->setPosition(pos);
    m_pLabel->setVisible(!empty);
    showFitting(m_pLabelPlaceHolder, m_strPlaceHolder, room, false);
    m_pLabelPlaceHolder->setPosition(pos);
    m_pLabelPlaceHolder->setVisible(empty);
    // Comes last, as the caret is placed from the label's new position, width and visibility.
    if (m_pKeyboard) m_pKeyboard->placeCaret();
}

void CCEditBox::setText(const char* pText)
{
    // Text set by the program is neither filtered by the input mode nor cut to the maximum length,
    // and the delegate isn't told.
    m_strText = pText ? pText : "";
    refreshLabels();
}

const char* CCEditBox::getText(void)
{
    return m_strText.c_str();
}

void CCEditBox::setDelegate(CCEditBoxDelegate* pDelegate)
{
    m_pDelegate = pDelegate;
}

CCEditBoxDelegate* CCEditBox::getDelegate()
{
    return m_pDelegate;
}

void CCEditBox::setFont(const char* pFontName, int fontSize)
{
    setFontName(pFontName);
    setFontSize(fontSize);
    // Overwrites the placeholder's font as well, so a different one has to be set after this call.
    setPlaceholderFont(pFontName, fontSize);
}

void CCEditBox::setFontName(const char* pFontName)
{
    m_strFontName = pFontName ? pFontName : "";
    if (m_pLabel) m_pLabel->setFontName(m_strFontName.c_str());
}

void CCEditBox::setFontSize(int fontSize)
{
    m_nFontSize = fontSize;
    if (m_pLabel) m_pLabel->setFontSize((float)fontSize);
}

void CCEditBox::setFontColor(const ccColor3B& color)
{
    m_colText = color;
    if (m_pLabel) m_pLabel->setColor(color);
}

void CCEditBox::setPlaceholderFont(const char* pFontName, int fontSize)
{
    setPlaceholderFontName(pFontName);
    setPlaceholderFontSize(fontSize);
}

void CCEditBox::setPlaceholderFontName(const char* pFontName)
{
    m_strPlaceholderFontName = pFontName ? pFontName : "";
    if (m_pLabelPlaceHolder) m_pLabelPlaceHolder->setFontName(m_strPlaceholderFontName.c_str());
}

void CCEditBox::setPlaceholderFontSize(int fontSize)
{
    m_nPlaceholderFontSize = fontSize;
    if (m_pLabelPlaceHolder) m_pLabelPlaceHolder->setFontSize((float)fontSize);
}

void CCEditBox::setPlaceholderFontColor(const ccColor3B& color)
{
    m_colPlaceHolder = color;
    if (m_pLabelPlaceHolder) m_pLabelPlaceHolder->setColor(color);
}

void CCEditBox::setPlaceHolder(const char* pText)
{
    m_strPlaceHolder = pText ? pText : "";
    refreshLabels();
}

const char* CCEditBox::getPlaceHolder(void)
{
    return m_strPlaceHolder.c_str();
}

void CCEditBox::setInputMode(EditBoxInputMode inputMode)
{
    m_eEditBoxInputMode = inputMode;
}

void CCEditBox::setMaxLengthReachedHandler(void (*handler)(CCEditBox*))
{
    s_maxLengthReached = handler;
}

void CCEditBox::setMaxLength(int maxLength)
{
    // Text already in the box stays as it is; the limit is applied when something is next typed.
    m_nMaxLength = maxLength;
}

int CCEditBox::getMaxLength()
{
    return m_nMaxLength;
}

void CCEditBox::setInputFlag(EditBoxInputFlag inputFlag)
{
    m_eEditBoxInputFlag = inputFlag;
    refreshLabels();
}

void CCEditBox::setReturnType(KeyboardReturnType returnType)
{
    m_eKeyboardReturnType = returnType;
}

void CCEditBox::setContentSize(const CCSize& size)
{
    CCControlButton::setContentSize(size);
    refreshLabels();
}

void CCEditBox::setVisible(bool visible)
{
    CCControlButton::setVisible(visible);
    // A hidden box must not go on receiving keys.
    if (!visible) closeKeyboard();
}

void CCEditBox::onExit(void)
{
    // Ends the entry as the box leaves the stage, which also removes the helper from the touch
    // dispatcher.
    closeKeyboard();
    CCControlButton::onExit();
}

NS_CC_EXT_END
