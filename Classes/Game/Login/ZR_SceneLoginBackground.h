#ifndef __ZR_SCENE_LOGIN_BACKGROUND_H__
#define __ZR_SCENE_LOGIN_BACKGROUND_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

NS_CC_BEGIN
class CCLabelTTF;
class CCScene;
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}
NS_CC_END

// The root of every login: the channel's login background with the app
// version, the app version check (once per run, unless the channel updates the
// app itself), then the resource update screen, or the first login screen
// where the channel may skip the update. It stays underneath the login windows.
class ZR_SceneLoginBackground : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    ZR_SceneLoginBackground();
    virtual ~ZR_SceneLoginBackground();

    // A new login root scene.
    static cocos2d::CCScene* scene();
    static ZR_SceneLoginBackground* create();
    virtual bool init();

    // Opens the resource update screen, or the first login screen when the
    // channel skips the update.
    void enterVersionLayer();
    // Asks the version check server for a newer app build ("update_info").
    void sendMainVersionCheck();
    void onHttpMsgRecv(cocos2d::extension::CCHttpClient* sender, cocos2d::extension::CCHttpResponse* response);
    void onUpdateClick(cocos2d::CCObject* sender);
    void onCancel(cocos2d::CCObject* sender);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // True when the reply's version is newer than the app's: the app's dots
    // are skipped, the reply's characters compared one by one with the app's.
    static bool isNewerVersion(const std::string& appVersion, const std::string& replyVersion);
    // The update_info address on a base address ending in "/".
    static std::string versionCheckURL(const std::string& base, const std::string& name, const std::string& projectID);

    int getUpdateType() const { return m_nUpdateType; }
    const std::string& getUpdateURL() const { return m_strUpdateURL; }

private:
    void showUpdateBox();
    void startCheck();

    cocos2d::CCLabelTTF* m_pLabelVersion;
    std::string m_strUpdateURL;
    int m_nUpdateType;
};

#endif
