/*
 * Declares the window in which the role writes a mail, and makes that window the listener for both
 * of its inputs. The name box is an edit box and reports through CCEditBoxDelegate, while the
 * content is a text field and reports through CCTextFieldDelegate. The layout reader passes its
 * named nodes to onAssignCCBMemberVariable and asks the two resolvers for the button callbacks, so
 * the nodes are null until the layout is read. Server replies come in through onServerMsgRecv.
 */
#ifndef __ZR_MAILEDIT_H__
#define __ZR_MAILEDIT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "text_input_node/CCTextFieldTTF.h"

namespace cocos2d { class CCMenuItemImage; }

// The compose window: a recipient name, a content of at most 84 UTF-8 bytes, a
// friends button and send; closes itself when the server accepts the mail.
class ZR_MailEdit : public ZR_LayerWindow,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver,
                    public cocos2d::extension::CCEditBoxDelegate,
                    public cocos2d::CCTextFieldDelegate
{
public:
    // Counts bytes and not characters: a common Chinese character takes three bytes in UTF-8, so
    // 84 bytes hold 28 of them, against 84 plain ASCII letters.
    static const unsigned int kMaxContentBytes = 84;

    // Autoreleased; null when it cannot be built.
    static ZR_MailEdit* create();
    // The same with the recipient's name filled in.
    static ZR_MailEdit* create(std::string name);

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onInitDidFinish() {}

    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox);
    // For this call and the detach call below, a true result tells the field to refuse the change,
    // so false lets the keyboard open or close.
    virtual bool onTextFieldAttachWithIME(cocos2d::CCTextFieldTTF* sender);
    virtual bool onTextFieldDetachWithIME(cocos2d::CCTextFieldTTF* sender);
    // Called before the typed text is added, and a true result makes the field leave it out. nLen
    // is a length in bytes, the same unit as kMaxContentBytes.
    virtual bool onTextFieldInsertText(cocos2d::CCTextFieldTTF* sender, const char* text, int nLen);

    // Stores the recipient and shows it in the name box at once.
    void setDefaultName(const char* name);

    void OnClickClose(cocos2d::CCObject* sender);
    void OnClickPreson(cocos2d::CCObject* sender);
    void OnClickUnion(cocos2d::CCObject* sender);
    void OnClickFriend(cocos2d::CCObject* sender);
    void onInputClick(cocos2d::CCObject* sender);
    // The extra event argument gives this the shape of a CCControl callback, so it is handed out
    // by the control resolver; the click handlers above have the menu item shape.
    void OnClickSend(cocos2d::CCObject* sender, unsigned int event);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCTextFieldTTF* getContentField() const { return m_pContent; }
    cocos2d::extension::CCEditBox* getNameBox() const { return m_pRoleName; }
    const std::string& getDefaultName() const { return m_strDefaultName; }

protected:
    ZR_MailEdit();
    virtual ~ZR_MailEdit();

    cocos2d::CCTextFieldTTF* m_pContent;
    cocos2d::CCNode* m_pEditBox;
    cocos2d::CCMenuItemImage* m_pPreson;
    cocos2d::extension::CCEditBox* m_pRoleName;
    cocos2d::CCMenuItemImage* m_pUnion;
    std::string m_strDefaultName;
};

#endif
