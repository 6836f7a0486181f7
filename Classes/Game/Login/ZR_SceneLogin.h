/*
 * Declares the login form as its own layout owner and edit box delegate: the layout reader hands
 * it the boxes and asks it for button handlers, and the boxes report edits back to it. The account
 * read from the file is kept beside the boxes, so that a login can tell an untouched guest account
 * from a typed one.
 */
#ifndef __ZR_SCENE_LOGIN_H__
#define __ZR_SCENE_LOGIN_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}
}

class ZR_ServerList;

// Logs in at the account server with a typed account and password (prefilled
// from "info.xa"), then gives its place to the server chooser. Its register
// button leads to the register window.
class ZR_SceneLogin : public ZR_LayerWindow,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver,
                      public cocos2d::extension::CCEditBoxDelegate
{
public:
    ZR_SceneLogin();
    virtual ~ZR_SceneLogin();

    static ZR_SceneLogin* create();
    virtual bool init();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox);

    void onLoginClicked(cocos2d::CCObject* sender, unsigned int controlEvent);
    void onRegistClicked(cocos2d::CCObject* sender, unsigned int controlEvent);
    void http_cs_account_verify();
    void onHttpMsgRecv(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);

    cocos2d::extension::CCEditBox* getAccountBox() const { return m_pAccount; }
    cocos2d::extension::CCEditBox* getPasswordBox() const { return m_pPassword; }

private:
    void readAccountFile();

    cocos2d::extension::CCEditBox* m_pAccount;
    cocos2d::extension::CCEditBox* m_pPassword;
    // The shared list, not owned; null until a login succeeds.
    ZR_ServerList* m_pServerList;
    // The account name from the file, compared with the box when a login is sent.
    std::string m_strAccount;
    // The password from the file. For an unchanged guest account it is sent as it stands and
    // written back.
    std::string m_strPassword;
    // Dropped as soon as a login is sent with a name other than the stored one.
    bool m_bGuest;
    // A text change clears it, which makes the next successful login write the file.
    bool m_bFileLoaded;
};

#endif
