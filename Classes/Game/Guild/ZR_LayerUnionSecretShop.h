#ifndef __ZR_LAYERUNIONSECRETSHOP_H__
#define __ZR_LAYERUNIONSECRETSHOP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
namespace cocos2d { namespace extension { class CCControlButton; } }

// The guild's secret shop: six slots of goods with icon, quality frame, name,
// price and buy button, the refresh on demand, the countdown to the next
// automatic refresh and the refresh tokens held.
class ZR_LayerUnionSecretShop : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlotCount = 6 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionSecretShop* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Shows the time to the next automatic refresh; stops once it has passed.
    void tickFresh(float dt);

    // The countdown text of `remaining` seconds: "00:00:00" below 0.
    static std::string countdownText(int remaining);
    // Whether a slot's buy button is enabled: a limit below 0 means no limit.
    static bool canBuy(int limit, int bought, bool autoRefreshed);

    void onCloseClick(cocos2d::CCObject* sender);
    void onNodeDetailClick(int slot);
    void onNodeBuyClick(int slot);
    void onNode1DetailClick(cocos2d::CCObject* sender);
    void onNode2DetailClick(cocos2d::CCObject* sender);
    void onNode3DetailClick(cocos2d::CCObject* sender);
    void onNode4DetailClick(cocos2d::CCObject* sender);
    void onNode5DetailClick(cocos2d::CCObject* sender);
    void onNode6DetailClick(cocos2d::CCObject* sender);
    void onNode1BuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onNode2BuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onNode3BuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onNode4BuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onNode5BuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onNode6BuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onFreshTimeClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

protected:
    ZR_LayerUnionSecretShop();
    virtual ~ZR_LayerUnionSecretShop();

    void showSlot(int index, unsigned short sellId);

    cocos2d::CCSprite* m_pItemIcon[kSlotCount];
    cocos2d::CCSprite* m_pFrame[kSlotCount];
    cocos2d::CCLabelTTF* m_pName[kSlotCount];
    cocos2d::CCLabelTTF* m_pCost[kSlotCount];
    cocos2d::extension::CCControlButton* m_pBtn[kSlotCount];
    cocos2d::CCLabelTTF* m_pFreshTime;
    cocos2d::CCLabelTTF* m_pFreshCount;
    cocos2d::CCLabelTTF* m_pChapterText;
    // An automatic refresh came since the last redraw: every shown goods may be bought.
    bool m_bAutoRefreshed;
};

#endif
