#ifndef __ZR_LAYERUNIONBOSSLVUP_H__
#define __ZR_LAYERUNIONBOSSLVUP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// Hatching the selected boss's egg, or feeding the hatched boss a level: the
// price of the next level, and on confirm the request and its outcome.
class ZR_LayerUnionBossLvUp : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built. `hatch` false: level up.
    static ZR_LayerUnionBossLvUp* create(bool hatch);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(bool hatch);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onBtnConfirm(cocos2d::CCObject* sender);
    void onBtnCancel(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    bool isHatch() const { return m_bHatch; }

protected:
    ZR_LayerUnionBossLvUp();
    virtual ~ZR_LayerUnionBossLvUp();

    cocos2d::CCLabelTTF* m_pLabelActive;
    cocos2d::CCLabelTTF* m_pLabelLvUp;
    cocos2d::CCLabelTTF* m_pLabelGet;
    cocos2d::CCLabelTTF* m_pLabelTitle;
    cocos2d::CCLabelTTF* m_pLabelDes;
    bool m_bHatch;
    bool m_bClosed;
};

#endif
