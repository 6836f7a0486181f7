#include "ZR_QDManager.h"

ZR_QDManager* ZR_QDManager::s_pInstance = nullptr;

ZR_QDManager* ZR_QDManager::getInstance()
{
    if (!s_pInstance) s_pInstance = new ZR_QDManager();
    return s_pInstance;
}

ZR_QDManager::ZR_QDManager() : m_pDelegate(nullptr) {}

void ZR_QDManager::goLogin() {}
void ZR_QDManager::goLogout() {}
void ZR_QDManager::goRegist() {}
void ZR_QDManager::registDelegate(cocos2d::CCObject* delegate) { m_pDelegate = delegate; }

void ZR_QDManager::unregistDelegate(cocos2d::CCObject* delegate)
{
    if (m_pDelegate == delegate) m_pDelegate = nullptr;
}

void ZR_QDManager::setPay(const char*) {}
void ZR_QDManager::openBBS() {}
void ZR_QDManager::openQD() {}
