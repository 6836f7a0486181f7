#ifndef __ZR_LAYER_FIRST_LOGIN_H__
#define __ZR_LAYER_FIRST_LOGIN_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension {
class CCControlButton;
class CCHttpClient;
class CCHttpResponse;
}
}

class SerBuffer;
class ZR_ServerList;
struct ServerList;

// The window every login goes through: it logs in at the account server (the
// remembered or a guest account on the game's own platform, the channel's
// session otherwise), shows the account and the game server that will be
// entered, opens the account manager and the server chooser, and on the
// login button opens the game-server session (12301, then 10001) that ends in
// the loading layer or the story scene.
class ZR_LayerFirstLogin : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    ZR_LayerFirstLogin();
    virtual ~ZR_LayerFirstLogin();

    // After the resource update: the own-account platform logs in at once,
    // a channel opens its login at once.
    static ZR_LayerFirstLogin* create();
    // When the update is skipped: a channel waits for the login button.
    static ZR_LayerFirstLogin* create2();
    virtual bool init();
    virtual bool init2();

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Logged-in display: the account and the server the login button enters.
    virtual void onLoginSuccess();
    // Logged-out display.
    virtual void onLoginFail();
    // List display: no account yet; the login button makes a guest account.
    virtual void onGetList();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Reads "info.xa" into the stored account, password and guest flag; 0 when
    // the file was opened, -1 when not.
    int getLocalAccountInfo();
    // Writes "info.xa" for a guest account.
    void createAccInfo(const std::string& account, const std::string& password);
    // Own-account login (baseinfo with the version key).
    void onAppAccountLogin(const std::string& account, const std::string& password, bool guest);
    void cs_http_getServerList();
    void onGusetLoginStart();
    // Channel login with the channel's login text (a JSON object).
    void onLoginStart(const char* loginText);

    // Game-server login: connects to the shown server and sends 12301.
    void cs_version();
    void cs_account_login();
    void sc_account_login(SerBuffer* buffer);
    // Sends select for the server and makes it the selected one.
    void http_cs_server_info(int serverId);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onConnectTimeout();
    // Back to the login root scene for an update.
    void goUpdate(cocos2d::CCObject* sender);

    // Shows the server with that id (the server chooser's pick).
    void setServerID(int serverId);
    void setDefaultServerInfo();
    // Button of the channel-login failure box: the channel's login again.
    void onLoginFail(cocos2d::CCObject* sender);

    void sc_http_revServerList(cocos2d::extension::CCHttpClient* client,
                               cocos2d::extension::CCHttpResponse* response);
    void onAppHttpMsgRecv(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);
    void onGuestHttpMsgRecv(cocos2d::extension::CCHttpClient* client,
                            cocos2d::extension::CCHttpResponse* response);
    void onHttpMsgRecv(cocos2d::extension::CCHttpClient* client, cocos2d::extension::CCHttpResponse* response);

    void onClickInputAccount(cocos2d::CCObject* sender);
    void onClickInputAccountGuest(cocos2d::CCObject* sender);
    // The account login window, in this window's place (own accounts only).
    void onClickAccountLogin(cocos2d::CCObject* sender);
    void onClickServerList(cocos2d::CCObject* sender);
    void onClickServerListControl(cocos2d::CCObject* sender, unsigned int controlEvent);
    void onLoginClicked(cocos2d::CCObject* sender, unsigned int controlEvent);

    // What the window shows.
    cocos2d::CCNode* getLayoutRoot() const { return m_pRoot; }
    cocos2d::CCLabelTTF* getLabelAccount() const { return LabelAccount; }
    cocos2d::CCLabelTTF* getServerIDLabel() const { return ServerID; }
    cocos2d::CCLabelTTF* getServerNameLabel() const { return ServerName; }
    cocos2d::CCLabelTTF* getServerStatusLabel() const { return ServerStatus; }
    cocos2d::CCNode* getNodeID() const { return m_pNodeID; }
    cocos2d::CCNode* getNodeGuest() const { return m_pNodeGuest; }
    cocos2d::CCNode* getNodeServer() const { return m_pNodeServer; }
    int getShownServerID() const { return m_nServerID; }
    // The channel's login text (or the guest account's name) of the last login.
    const std::string& getLoginText() const { return m_strLoginText; }

private:
    void showServer(ServerList* record);
    void clearServerLabels();
    // The end of a failed channel or guest account login.
    void channelLoginFailed();

    ZR_ServerList* m_pServerList;
    bool m_bBusy;
    cocos2d::extension::CCControlButton* m_pGuest;
    cocos2d::CCNode* m_pRoot;
    std::string m_strLoginText;
    std::string m_strAccount;
    std::string m_strPassword;
    bool m_bGuest;
    cocos2d::CCLabelTTF* LabelAccount;
    cocos2d::CCNode* m_pNodeGuest;
    cocos2d::CCLabelTTF* ServerID;
    cocos2d::CCLabelTTF* ServerName;
    cocos2d::CCLabelTTF* ServerStatus;
    cocos2d::CCNode* m_pNodeID;
    cocos2d::CCNode* m_pNodeServer;
    int m_nServerID;
    bool m_bNeedUpdate;
};

#endif
