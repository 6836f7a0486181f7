#ifndef __ZR_LAYER_ACCOUT_MANAGER_H__
#define __ZR_LAYER_ACCOUT_MANAGER_H__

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

// The own-account window pushed in the first login window's place: logging
// in with an existing account (mode 0), registering one (mode 1) or changing
// its password (mode 2), one form at a time. A success hands the account to
// the first login window, writes "info.xa" and pops back to it.
class ZR_LayerAccoutManager : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver,
                              public cocos2d::extension::CCEditBoxDelegate
{
public:
    ZR_LayerAccoutManager();
    virtual ~ZR_LayerAccoutManager();

    static ZR_LayerAccoutManager* create(int mode);
    virtual bool init(int mode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text);
    virtual void editBoxReturn(cocos2d::extension::CCEditBox* editBox);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Shows the form of the current mode (the login form reads "info.xa").
    void Reset();
    void getLocalAccountInfo();
    void createAccInfo();
    void http_cs_account_verify();

    void onHttpMsgRecv(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);
    void onHttpRegRecv(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);
    void onHttpConfirmRecv(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);

    void onExistAccountLogin(cocos2d::CCObject* sender);
    void onNewAccountRegist(cocos2d::CCObject* sender);
    void onChangePassword(cocos2d::CCObject* sender);
    void onReturnBack(cocos2d::CCObject* sender, unsigned int controlEvent);
    void onBackClicked(cocos2d::CCObject* sender, unsigned int controlEvent);
    void onCommitClicked(cocos2d::CCObject* sender, unsigned int controlEvent);
    void onChangeAffirmClicked(cocos2d::CCObject* sender, unsigned int controlEvent);
    void onFilledAccountClick(cocos2d::CCObject* sender, unsigned int controlEvent);

    int getMode() const { return m_nMode; }
    cocos2d::extension::CCEditBox* getEditBox(const std::string& memberName) const;
    cocos2d::CCNode* getPanel(int mode) const;

private:
    // Registration and password change end alike: the first login window
    // logs in with the account and password now in the login boxes.
    void loginWith(const std::string& account, const std::string& password);
    void box(const char* titleKey, const char* textKey);

    cocos2d::CCNode* node_exist_login;
    cocos2d::CCNode* node_account_regist;
    cocos2d::CCNode* node_change_password;
    cocos2d::extension::CCEditBox* ExistAccount;
    cocos2d::extension::CCEditBox* ExistPassword;
    cocos2d::extension::CCEditBox* NewAccount;
    cocos2d::extension::CCEditBox* NewPassword1;
    cocos2d::extension::CCEditBox* NewPassword2;
    cocos2d::extension::CCEditBox* MobilephoneNumber;
    cocos2d::extension::CCEditBox* ChangeOfAccount;
    cocos2d::extension::CCEditBox* ChangeOfPassword1;
    cocos2d::extension::CCEditBox* ChangeOfPassword2;
    cocos2d::extension::CCEditBox* ChangeOfPasswordAffirm;
    int m_nMode;
    bool m_bLocalAccount;
    std::string m_strAccount;
    std::string m_strPassword;
    bool m_bGuest;
};

#endif
