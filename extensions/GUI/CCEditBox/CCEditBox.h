#ifndef __CCEDITTEXT_H__
#define __CCEDITTEXT_H__

#include <string>
#include "GUI/CCControlExtension/CCControlButton.h"

NS_CC_BEGIN
class CCLabelTTF;
NS_CC_END

NS_CC_EXT_BEGIN

enum KeyboardReturnType
{
    kKeyboardReturnTypeDefault = 0,
    kKeyboardReturnTypeDone,
    kKeyboardReturnTypeSend,
    kKeyboardReturnTypeSearch,
    kKeyboardReturnTypeGo
};

enum EditBoxInputMode
{
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine
};

enum EditBoxInputFlag
{
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive,
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters
};

class CCEditBox;

class CCEditBoxDelegate
{
public:
    virtual ~CCEditBoxDelegate() {}
    virtual void editBoxEditingDidBegin(CCEditBox* editBox) { CC_UNUSED_PARAM(editBox); }
    virtual void editBoxEditingDidEnd(CCEditBox* editBox) { CC_UNUSED_PARAM(editBox); }
    virtual void editBoxTextChanged(CCEditBox* editBox, const std::string& text) { CC_UNUSED_PARAM(editBox); CC_UNUSED_PARAM(text); }
    virtual void editBoxReturn(CCEditBox* editBox) = 0;
};

class CCEditBoxKeyboard;

/**
 * A text field: a button whose touch-up-inside opens keyboard entry. On the desktop the
 * window's keyboard text reaches it through CCIMEDispatcher; Return or a touch elsewhere
 * ends the entry. Tests call openKeyboard() and feed CCIMEDispatcher.
 */
class CCEditBox : public CCControlButton
{
public:
    CCEditBox(void);
    virtual ~CCEditBox(void);

    static CCEditBox* create(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg,
                             CCScale9Sprite* pPressed9SpriteBg = NULL, CCScale9Sprite* pDisabled9SpriteBg = NULL);
    bool initWithSizeAndBackgroundSprite(const CCSize& size, CCScale9Sprite* pNormal9SpriteBg);

    void setDelegate(CCEditBoxDelegate* pDelegate);
    CCEditBoxDelegate* getDelegate();

    void setText(const char* pText);
    const char* getText(void);

    void setFont(const char* pFontName, int fontSize);
    void setFontName(const char* pFontName);
    void setFontSize(int fontSize);
    void setFontColor(const ccColor3B& color);
    void setPlaceholderFont(const char* pFontName, int fontSize);
    void setPlaceholderFontName(const char* pFontName);
    void setPlaceholderFontSize(int fontSize);
    void setPlaceholderFontColor(const ccColor3B& color);
    void setPlaceHolder(const char* pText);
    const char* getPlaceHolder(void);

    void setInputMode(EditBoxInputMode inputMode);
    EditBoxInputMode getInputMode() const { return m_eEditBoxInputMode; }
    /** Characters (not bytes); 0 or less: no limit. */
    void setMaxLength(int maxLength);
    int getMaxLength();
    /** Called when typed text is cut at the maximum length (none by default: cut silently,
     *  as a device keyboard does). One handler for every edit box of the process. */
    static void setMaxLengthReachedHandler(void (*handler)(CCEditBox* editBox));
    void setInputFlag(EditBoxInputFlag inputFlag);
    EditBoxInputFlag getInputFlag() const { return m_eEditBoxInputFlag; }
    void setReturnType(KeyboardReturnType returnType);
    KeyboardReturnType getReturnType() const { return m_eKeyboardReturnType; }

    virtual void setContentSize(const CCSize& size);
    virtual void setVisible(bool visible);
    virtual void onExit(void);

    void touchDownAction(CCObject* sender, CCControlEvent controlEvent);

    /** Starts keyboard entry (editBoxEditingDidBegin). */
    void openKeyboard();
    /** Ends keyboard entry (editBoxEditingDidEnd). */
    void closeKeyboard();
    bool isEditing() const;

    /** The text as shown: asterisks in password mode, the placeholder when empty. */
    std::string getDisplayedText();

private:
    friend class CCEditBoxKeyboard;
    void insertTyped(const char* text, int len);
    void deleteBackward();
    void returnPressed();
    void refreshLabels();

    CCEditBoxDelegate* m_pDelegate;
    CCEditBoxKeyboard* m_pKeyboard;
    CCLabelTTF* m_pLabel;
    CCLabelTTF* m_pLabelPlaceHolder;
    EditBoxInputMode m_eEditBoxInputMode;
    EditBoxInputFlag m_eEditBoxInputFlag;
    KeyboardReturnType m_eKeyboardReturnType;
    std::string m_strText;
    std::string m_strPlaceHolder;
    std::string m_strFontName;
    std::string m_strPlaceholderFontName;
    int m_nFontSize;
    int m_nPlaceholderFontSize;
    ccColor3B m_colText;
    ccColor3B m_colPlaceHolder;
    int m_nMaxLength;
    CCSize m_tEditSize;
};

NS_CC_EXT_END

#endif
