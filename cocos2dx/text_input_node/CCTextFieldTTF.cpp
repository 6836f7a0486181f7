/*
 * Implements an editable label that keeps the typed text apart from the text on display. Keyboard
 * input arrives through insertText and deleteBackward, is offered to the optional text field
 * delegate, and only then changes m_Text. After each change the character count is recomputed and
 * showText puts either the text or the placeholder into the underlying label.
 */
#include "CCTextFieldTTF.h"

#include <cstring>

NS_CC_BEGIN

namespace {

// Counts code points by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. For
// example, the bytes 61 C3 A9 count as 2.
int utf8Count(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

}  // namespace

CCTextFieldTTF::CCTextFieldTTF()
    : m_pDelegate(NULL)
    , m_nCharCount(0)
    , m_bAttached(false)
{
}

CCTextFieldTTF::~CCTextFieldTTF()
{
}

CCTextFieldTTF* CCTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                         CCTextAlignment alignment, const char* fontName,
                                                         float fontSize)
{
    CCTextFieldTTF* field = new CCTextFieldTTF();
    if (field->initWithPlaceHolder(placeholder, dimensions, alignment, fontName, fontSize))
    {
        // The caller gets an autoreleased field and must retain it to keep it.
        field->autorelease();
        return field;
    }
    delete field;
    return NULL;
}

bool CCTextFieldTTF::initWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                         CCTextAlignment alignment, const char* fontName, float fontSize)
{
    m_PlaceHolder = placeholder ? placeholder : "";
    if (!CCLabelTTF::initWithString(m_PlaceHolder.c_str(), fontName, fontSize, dimensions, alignment))
        return false;
    return true;
}

void CCTextFieldTTF::showText()
{
    // Must name the base class: the field's own setString would store the placeholder as typed
    // text and call showText again without end.
    CCLabelTTF::setString(m_Text.empty() ? m_PlaceHolder.c_str() : m_Text.c_str());
}

void CCTextFieldTTF::setString(const char* text)
{
    m_Text = text ? text : "";
    m_nCharCount = utf8Count(m_Text);
    showText();
}

const char* CCTextFieldTTF::getString(void)
{
    return m_Text.c_str();
}

void CCTextFieldTTF::setPlaceHolder(const char* text)
{
    m_PlaceHolder = text ? text : "";
    showText();
}

const char* CCTextFieldTTF::getPlaceHolder(void)
{
    return m_PlaceHolder.c_str();
}

bool CCTextFieldTTF::attachWithIME()
{
    return CCIMEDelegate::attachWithIME();
}

bool CCTextFieldTTF::detachWithIME()
{
    return CCIMEDelegate::detachWithIME();
}

bool CCTextFieldTTF::canAttachWithIME()
{
    // The delegate answers true to refuse, so its answer is inverted; without a delegate,
    // attaching is allowed.
    return !(m_pDelegate && m_pDelegate->onTextFieldAttachWithIME(this));
}

bool CCTextFieldTTF::canDetachWithIME()
{
    return !(m_pDelegate && m_pDelegate->onTextFieldDetachWithIME(this));
}

void CCTextFieldTTF::insertText(const char* text, int len)
{
    if (!text || len <= 0)
        return;
    std::string piece(text, (size_t)len);
    // Only the part before the first line feed is inserted, and what follows it is dropped:
    // "ab\ncd" adds "ab" and then acts as the return key.
    const std::string::size_type lineFeed = piece.find('\n');
    if (lineFeed != std::string::npos)
        piece.erase(lineFeed);
    if (!piece.empty())
    {
        if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, piece.c_str(), (int)piece.size()))
            return;
        m_Text += piece;
        m_nCharCount = utf8Count(m_Text);
        showText();
    }
    if (lineFeed == std::string::npos)
        return;
    // The return key ends the input.
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1))
        return;
    // The field may stay attached, since the delegate can still refuse in canDetachWithIME.
    detachWithIME();
}

void CCTextFieldTTF::deleteBackward()
{
    if (m_Text.empty())
        return;
    // Steps back from the last byte to the start of its character, so a multi-byte character goes
    // as a whole. With the bytes 61 C3 A9, at moves from 2 to 1 and two bytes are removed.
    std::string::size_type at = m_Text.size() - 1;
    while (at > 0 && ((unsigned char)m_Text[at] & 0xC0) == 0x80)
        --at;
    // The delegate sees the character while it is still in the text, and a refusal leaves the text
    // untouched.
    const std::string removed = m_Text.substr(at);
    if (m_pDelegate && m_pDelegate->onTextFieldDeleteBackward(this, removed.c_str(), (int)removed.size()))
        return;
    m_Text.erase(at);
    m_nCharCount = utf8Count(m_Text);
    showText();
}

const char* CCTextFieldTTF::getContentText()
{
    return m_Text.c_str();
}

NS_CC_END
