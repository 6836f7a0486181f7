/*
 * Declares the hour picker, whose state is a base and an offset from which the shown hour and the
 * sent time are both derived. Only chooseBase() and step() change that state, and they keep the
 * shown hour equal to base hour plus offset, modulo 24. Button handlers are public because the
 * layout's selectors resolve to them.
 */
#ifndef __ZR_LAYERUNIONBOSSSETTIME_H__
#define __ZR_LAYERUNIONBOSSSETTIME_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// Choosing the hour of the selected boss's fight: one of the next 24 whole
// hours, stepped with plus and minus, sent as a server time on confirm.
class ZR_LayerUnionBossSetTime : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionBossSetTime* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void RefreshLabel();
    void onBtnPlus(cocos2d::CCObject* sender);
    void onBtnMinus(cocos2d::CCObject* sender);
    void onBtnConfirm(cocos2d::CCObject* sender);
    void onBtnCancel(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);
    void ErrorCallBack(cocos2d::CCObject* sender);
    void Close();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    int getShownHour() const { return m_nShownHour; }
    int getOffset() const { return m_nOffset; }
    int getBaseHour() const { return m_nBaseHour; }
    int getBaseTime() const { return m_nBaseTime; }

protected:
    ZR_LayerUnionBossSetTime();
    virtual ~ZR_LayerUnionBossSetTime();

    void chooseBase();
    void step(int by);

    cocos2d::CCLabelTTF* m_pLabelTime;
    // Hour 0 to 23 on the label; derived, so it must be updated together with the offset.
    int m_nShownHour;
    // Hours after the base, kept within 0 to 23.
    int m_nOffset;
    // Local hour of the base, used for display only.
    int m_nBaseHour;
    // Server timestamp in seconds, cut to a full hour; the time sent is built from it.
    int m_nBaseTime;
    // Set once by Close() and never cleared, so an instance is not reusable afterwards.
    bool m_bClosed;
};

#endif
