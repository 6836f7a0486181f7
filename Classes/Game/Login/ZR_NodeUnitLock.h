#ifndef __ZR_NODEUNITLOCK_H__
#define __ZR_NODEUNITLOCK_H__

#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_NodeSettingUnit.h"

// The night push-mute switch (the role's flag, changed through the server:
// the buttons follow reply 10151) and the screen-lock switch ("LockScreen":
// true keeps the device from locking itself while the game runs).
class ZR_NodeUnitLock : public ZR_NodeSettingUnit
{
public:
    ZR_NodeUnitLock();
    virtual ~ZR_NodeUnitLock();
    static ZR_NodeUnitLock* create();
    virtual bool init();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onTimeTipOpenClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTimeTipCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onLockScreenOpenClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onLockScreenCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // Reply 10151: the pair follows the role's night push-mute flag.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::extension::CCControlButton* getTimeTipOpen() const { return TimeTipOpen; }
    cocos2d::extension::CCControlButton* getTimeTipClose() const { return TimeTipClose; }
    cocos2d::extension::CCControlButton* getLockScreenOpen() const { return m_pLockScreenOpen; }
    cocos2d::extension::CCControlButton* getLockScreenClose() const { return m_pLockScreenClose; }

private:
    void showNightMute(bool muted);

    cocos2d::extension::CCControlButton* TimeTipOpen;
    cocos2d::extension::CCControlButton* TimeTipClose;
    cocos2d::extension::CCControlButton* m_pLockScreenOpen;
    cocos2d::extension::CCControlButton* m_pLockScreenClose;
};

#endif
