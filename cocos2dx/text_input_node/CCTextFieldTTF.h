/*
 * Declares a label that can be typed into, along with the delegate that can veto its actions. The
 * field inherits its drawing from CCLabelTTF and its keyboard input from CCIMEDelegate, whose
 * constructor registers it for input. The field calls its delegate before it attaches, detaches,
 * inserts or deletes, and goes ahead only on false.
 */
#ifndef __CC_TEXT_FIELD_H__
#define __CC_TEXT_FIELD_H__

#include <string>

#include "label_nodes/CCLabelTTF.h"
#include "text_input_node/CCIMEDelegate.h"

NS_CC_BEGIN

class CCTextFieldTTF;

/** Asked by a text field before it attaches, detaches or takes typed text; true refuses. */
class CC_DLL CCTextFieldDelegate
{
public:
    virtual ~CCTextFieldDelegate() {}
    /* The defaults return false, so a subclass overrides just the events it wants to refuse or
       watch. */
    virtual bool onTextFieldAttachWithIME(CCTextFieldTTF* sender) { CC_UNUSED_PARAM(sender); return false; }
    virtual bool onTextFieldDetachWithIME(CCTextFieldTTF* sender) { CC_UNUSED_PARAM(sender); return false; }
    /* The length is in bytes, not characters. The return key comes as a separate call with "\n"
       and length 1, and true then keeps the field attached. */
    virtual bool onTextFieldInsertText(CCTextFieldTTF* sender, const char* text, int nLen)
    {
        CC_UNUSED_PARAM(sender); CC_UNUSED_PARAM(text); CC_UNUSED_PARAM(nLen); return false;
    }
    /* Receives the whole UTF-8 character about to be removed, so nLen can be more than 1 for a
       single character. */
    virtual bool onTextFieldDeleteBackward(CCTextFieldTTF* sender, const char* delText, int nLen)
    {
        CC_UNUSED_PARAM(sender); CC_UNUSED_PARAM(delText); CC_UNUSED_PARAM(nLen); return false;
    }
};

/** A label that takes the keyboard's text while attached; it shows its placeholder while empty. */
class CC_DLL CCTextFieldTTF : public CCLabelTTF, public CCIMEDelegate
{
public:
    CCTextFieldTTF();
    virtual ~CCTextFieldTTF();

    static CCTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const CCSize& dimensions,
                                                    CCTextAlignment alignment, const char* fontName, float fontSize);
    bool initWithPlaceHolder(const char* placeholder, const CCSize& dimensions, CCTextAlignment alignment,
                             const char* fontName, float fontSize);

    CCTextFieldDelegate* getDelegate() { return m_pDelegate; }
    /* The pointer is stored without a retain, so the delegate must outlive the field or be reset
       to NULL first. */
    void setDelegate(CCTextFieldDelegate* delegate) { m_pDelegate = delegate; }

    /** The typed text (not the placeholder). */
    virtual void setString(const char* text);
    /* Points into m_Text, so the pointer holds only until the text next changes. */
    virtual const char* getString(void);
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder(void);
    /* Counts UTF-8 code points, not bytes. */
    int getCharCount() const { return m_nCharCount; }
    bool isAttached() const { return m_bAttached; }

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    virtual bool canAttachWithIME();
    virtual bool canDetachWithIME();
    virtual void didAttachWithIME() { m_bAttached = true; }
    virtual void didDetachWithIME() { m_bAttached = false; }
    virtual void insertText(const char* text, int len);
    virtual void deleteBackward();
    virtual const char* getContentText();

private:
    /* Has to run after each change to m_Text or m_PlaceHolder, because the label holds its own
       displayed string. */
    void showText();

    CCTextFieldDelegate* m_pDelegate;
    std::string m_Text;
    std::string m_PlaceHolder;
    int m_nCharCount;
    bool m_bAttached;
};

NS_CC_END

#endif
