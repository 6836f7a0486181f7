/*
 * Gives every platform call a default, so that a subclass overrides only what its channel does
 * differently. Login, log-off, delegate, payment, forum and FAQ requests go on to the ZR_QDManager
 * singleton; the other calls do nothing, return a fixed value or touch a member.
 */
#include "ZR_SDKPlatform.h"

#include "ZR_QDManager.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

ZR_SDKPlatform::ZR_SDKPlatform()
    : m_platformType(1), m_pLoginLayer(nullptr), m_bSkip(false)
{
}

ZR_SDKPlatform::~ZR_SDKPlatform() {}

void ZR_SDKPlatform::goLogin() { ZR_QDManager::getInstance()->goLogin(); }
void ZR_SDKPlatform::goLogout() { ZR_QDManager::getInstance()->goLogout(); }
void ZR_SDKPlatform::goRegist() { ZR_QDManager::getInstance()->goRegist(); }
// Has no effect, whereas goLogout() reaches the SDK and leads back to the login scene.
void ZR_SDKPlatform::logout() {}
bool ZR_SDKPlatform::isLogined() { return false; }
bool ZR_SDKPlatform::isAutoLogin() { return false; }

void ZR_SDKPlatform::onGuestToNormal()
{
    // Runs the current scene's onEnter() once more; before the first scene there is nothing to
    // run.
    cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    if (scene) scene->onEnter();
}

void ZR_SDKPlatform::showFloatWindow() {}
void ZR_SDKPlatform::hideFloatWindow() {}
void ZR_SDKPlatform::registDelegate(cocos2d::CCObject* delegate) { ZR_QDManager::getInstance()->registDelegate(delegate); }
void ZR_SDKPlatform::unregistDelegate(cocos2d::CCObject* delegate) { ZR_QDManager::getInstance()->unregistDelegate(delegate); }
void ZR_SDKPlatform::setPay(const char* offerId) { ZR_QDManager::getInstance()->setPay(offerId); }
int ZR_SDKPlatform::getCurrentLoginState() { return 1; }
// Drops the session; ZR_SDKManager overrides this to keep it and pass it to the login window.
void ZR_SDKPlatform::login(cocos2d::CCString*) {}
const char* ZR_SDKPlatform::getPayInfo(int) { return ""; }
// Leaves the URL as it was, so a platform without its own override adds no login query.
const char* ZR_SDKPlatform::getLoginInfo(const char*, std::string&) { return ""; }
const char* ZR_SDKPlatform::getProductID() { return m_strProductID.c_str(); }
void ZR_SDKPlatform::sendsid() {}
void ZR_SDKPlatform::setCanTouch() {}
const char* ZR_SDKPlatform::getBackGround() { return ""; }
const char* ZR_SDKPlatform::getRMBName() { return ""; }
void ZR_SDKPlatform::setShowStr(char*, int) {}
void ZR_SDKPlatform::onBuyFail() {}
void ZR_SDKPlatform::onBuyCancle() {}
void ZR_SDKPlatform::EnterBackGroud() {}
void ZR_SDKPlatform::EnterFront() {}
void ZR_SDKPlatform::onLoginSuccess(cocos2d::CCString*) {}
void ZR_SDKPlatform::sendRoleInfo() {}
const char* ZR_SDKPlatform::getNodeSetting() { return ""; }
void ZR_SDKPlatform::openCenter() {}
void ZR_SDKPlatform::openBBS() { ZR_QDManager::getInstance()->openBBS(); }
// Opens the SDK's user centre, while openCenter() above does nothing.
void ZR_SDKPlatform::openFAQ() { ZR_QDManager::getInstance()->openQD(); }
void ZR_SDKPlatform::openGameShop() {}
void ZR_SDKPlatform::createRole() {}
bool ZR_SDKPlatform::hasShare() { return false; }
bool ZR_SDKPlatform::hasGuestAccount() { return false; }
// True in the base because goLogout() is already wired to the SDK here.
bool ZR_SDKPlatform::hasLogoutAccess() { return true; }
bool ZR_SDKPlatform::hasNodeSetting() { return false; }
bool ZR_SDKPlatform::hasFAQAccess() { return false; }
bool ZR_SDKPlatform::hasAutoUpdate() { return false; }
bool ZR_SDKPlatform::hasSkipAccess() { return false; }
// A std::string can't be assigned a null pointer, so null is stored as empty text.
void ZR_SDKPlatform::setNotifyURL(const char* url) { m_strNotifyURL = url ? url : ""; }
void ZR_SDKPlatform::onLoginInfoReceivd(const char*, const char*, const char*, const char*) {}
// Changes only the number that getPlatForm() reports; which overrides run still depends on the
// object's class.
void ZR_SDKPlatform::setPlatformType(TYPE_PLATFRORM type) { m_platformType = type; }
TYPE_PLATFRORM ZR_SDKPlatform::getPlatForm() { return m_platformType; }
