#ifndef __ZR_QDMANAGER_H__
#define __ZR_QDMANAGER_H__

#include "cocoa/CCObject.h"

// Bridge to the QD channel's platform SDK.
class ZR_QDManager : public cocos2d::CCObject
{
public:
    static ZR_QDManager* getInstance();

    void goLogin();
    void goLogout();
    void goRegist();
    void registDelegate(cocos2d::CCObject* delegate);
    void unregistDelegate(cocos2d::CCObject* delegate);
    void setPay(const char* offerId);
    void openBBS();
    void openQD();

    cocos2d::CCObject* getDelegate() const { return m_pDelegate; }

private:
    ZR_QDManager();
    cocos2d::CCObject* m_pDelegate;
    static ZR_QDManager* s_pInstance;
};

#endif
