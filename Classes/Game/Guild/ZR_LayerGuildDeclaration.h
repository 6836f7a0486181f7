/*
 * Declares a layer that owns its layout and is the delegate of its single text field. The field
 * calls the three onTextField methods as the keyboard opens, types and closes, and their return
 * values decide whether it carries on. The change button starts a request, whose outcome comes
 * back through onServerMsgRecv.
 */
#ifndef __ZR_LAYERGUILDDECLARATION_H__
#define __ZR_LAYERGUILDDECLARATION_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "text_input_node/CCTextFieldTTF.h"

// The guild notice editor: one text field of at most 30 bytes and the change request.
class ZR_LayerGuildDeclaration : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver,
                                 public cocos2d::CCTextFieldDelegate
{
public:
    // Autoreleased; null when the layout cannot be read.
    static ZR_LayerGuildDeclaration* create();
    virtual bool init();

    // The longest run of whole characters of `text` within the notice's byte limit.
    static std::string cutToLimit(const std::string& text);

    // Null when the layout has no TeamAD node.
    cocos2d::CCTextFieldTTF* getTextField() const { return m_pTextField; }
    bool isWaiting() const { return m_bWaiting; }

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // For all three, true stops the field's own action and false lets it proceed.
    virtual bool onTextFieldAttachWithIME(cocos2d::CCTextFieldTTF* sender);
    virtual bool onTextFieldDetachWithIME(cocos2d::CCTextFieldTTF* sender);
    virtual bool onTextFieldInsertText(cocos2d::CCTextFieldTTF* sender, const char* text, int nLen);

    void onCloseClick(cocos2d::CCObject* sender);
    void onInputClick(cocos2d::CCObject* sender);
    void onChangeClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onCannelClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LayerGuildDeclaration();
    virtual ~ZR_LayerGuildDeclaration();

private:
    // The change request's wait box has lapsed without a reply.
    void onWaitLapsed(float dt);
    // Filters the field's text in place and returns it; empty without a field.
    std::string cleanedText();

    // Retained by this window and also a child of TeamAD, whose content size sets the field's
    // dimensions.
    cocos2d::CCTextFieldTTF* m_pTextField;
    cocos2d::CCNode* TeamAD;
    // True from sending a change request until its reply or the lapse of 15 seconds; further
    // requests are dropped meanwhile.
    bool m_bWaiting;
};

#endif
