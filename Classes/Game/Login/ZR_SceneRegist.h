/*
 * Declares a form that owns its layout, listens to its edit boxes and receives the account
 * server's reply. Its mode is not a member but the node's tag, so both create functions share one
 * init and the handlers ask isBindMode at each step. The boxes are bound while init reads the
 * layout and then supply the values for sending and, after a success, for saving.
 */
#ifndef __ZR_SCENE_REGIST_H__
#define __ZR_SCENE_REGIST_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "CCBReader/CCNodeLoaderListener.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}
}

// Registers a new account, or with the tag 105 binds the guest account being
// played to a new account name and password. A success writes "info.xa" and
// acts as the back button.
class ZR_SceneRegist : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver,
                       public cocos2d::extension::CCNodeLoaderListener,
                       public cocos2d::extension::CCEditBoxDelegate
{
public:
    // The node tag of the binding mode.
    static const int kBindMode = 105;

    ZR_SceneRegist();
    virtual ~ZR_SceneRegist();

    // Register mode (the engine's default tag).
    static ZR_SceneRegist* create();
    // The mode becomes the node tag before the window initialises.
    static ZR_SceneRegist* create(int mode);
    virtual bool init();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Required by the listener interface; its body is empty.
    virtual void onNodeLoaded(cocos2d::CCNode* pNode, cocos2d::extension::CCNodeLoader* pNodeLoader);
    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox);

    void onCommitClicked(cocos2d::CCObject* sender, unsigned int controlEvent);
    void onBackClicked(cocos2d::CCObject* sender, unsigned int controlEvent);
    // Reads the account and password from the boxes again when it saves them.
    void onHttpMsgRecv(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);

    // Compares the current tag on each call, so a setTag after init would pair one mode's layout
    // with the other's request.
    bool isBindMode() const { return getTag() == kBindMode; }
    cocos2d::extension::CCEditBox* getAccountBox() const { return m_pAccount; }
    cocos2d::extension::CCEditBox* getPasswordBox() const { return m_pPassword; }
    cocos2d::extension::CCEditBox* getPassword2Box() const { return m_pPassword2; }
    cocos2d::extension::CCEditBox* getPhoneBox() const { return m_pPhone; }

private:
    // Bound by the layout reader, null until then, and released in the destructor.
    cocos2d::extension::CCEditBox* m_pAccount;
    cocos2d::extension::CCEditBox* m_pPassword;
    // The repeated password; it is only compared with the first and never sent.
    cocos2d::extension::CCEditBox* m_pPassword2;
    // Sent along with the account in both modes, but not written to the account file.
    cocos2d::extension::CCEditBox* m_pPhone;
};

#endif
