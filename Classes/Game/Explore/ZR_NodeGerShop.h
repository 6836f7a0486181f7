/*
 * Declares a window whose state is a set of parallel arrays, all indexed by slot from 0 to 7. The
 * layout reader fills the node arrays through onAssignCCBMemberVariable and gets its handlers from
 * the two resolve methods. Numbered handlers pass a slot index to onDetailClick or onGerBuyClick,
 * and these reach the stock only through offerOfSlot, so m_slotOffer must match what is on screen.
 */
#ifndef __ZR_NODEGERSHOP_H__
#define __ZR_NODEGERSHOP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "ccTypes.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCSprite;
namespace extension { class CCControlButton; }
}
class ZR_ExplorerShop;
class ZR_ExplorerShopItemData;

// The general shop encounter's window: up to eight generals in fixed slots,
// the countdown to the stock's close, the refresh tokens, refresh and close.
class ZR_NodeGerShop : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Sizes every slot array. The numbered handlers below are written out by hand for eight, so a
    // larger value needs more of them, with entries in both resolvers.
    enum { kSlots = 8 };

    // Null without a shop record.
    static ZR_NodeGerShop* create(ZR_ExplorerShop* shop);
    // Keeps a reference to the record but redraws nothing; call onResetWnd to show it.
    void setChapterData(ZR_ExplorerShop* shop);
    virtual bool init();
    virtual void onResetWnd();

    void cs_shop_buy(unsigned short shop, unsigned short sellID, unsigned char count);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void tickFresh(float dt);
    void onDetailClick(int slot);
    void onGerBuyClick(int slot);
    void onCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onQuickFreeClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // The offer shown in slot index 0-7, or null.
    ZR_ExplorerShopItemData* offerOfSlot(int slot);
    // Null for a bad slot, and also for a node that the layout didn't supply.
    cocos2d::extension::CCControlButton* getBuyButton(int slot) { return inRange(slot) ? m_pCollect[slot] : nullptr; }
    cocos2d::CCLabelTTF* getCostLabel(int slot) { return inRange(slot) ? m_pCost[slot] : nullptr; }
    cocos2d::CCLabelTTF* getTimeLabel() { return m_pRefreshTime; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // A menu callback carries no slot number, so each button has its own handler. Names count from
    // 1 and slots from 0: onGer8DetailClick passes 7.
    void onGer1DetailClick(cocos2d::CCObject*) { onDetailClick(0); }
    void onGer2DetailClick(cocos2d::CCObject*) { onDetailClick(1); }
    void onGer3DetailClick(cocos2d::CCObject*) { onDetailClick(2); }
    void onGer4DetailClick(cocos2d::CCObject*) { onDetailClick(3); }
    void onGer5DetailClick(cocos2d::CCObject*) { onDetailClick(4); }
    void onGer6DetailClick(cocos2d::CCObject*) { onDetailClick(5); }
    void onGer7DetailClick(cocos2d::CCObject*) { onDetailClick(6); }
    void onGer8DetailClick(cocos2d::CCObject*) { onDetailClick(7); }
    void onGer1Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(0); }
    void onGer2Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(1); }
    void onGer3Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(2); }
    void onGer4Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(3); }
    void onGer5Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(4); }
    void onGer6Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(5); }
    void onGer7Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(6); }
    void onGer8Clicked(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) { onGerBuyClick(7); }

protected:
    ZR_NodeGerShop();
    virtual ~ZR_NodeGerShop();

private:
    static bool inRange(int slot) { return slot >= 0 && slot < kSlots; }
    // Valid only after onResetWnd has filled m_slotOffer.
    void showPrices();
    void startCountdown();

    // Retained by setChapterData and released in the destructor; null is tolerated by the methods
    // that use it.
    ZR_ExplorerShop* m_pShop;
    cocos2d::extension::CCControlButton* m_pCollect[kSlots];
    cocos2d::CCNode* m_pNode[kSlots];
    cocos2d::CCNode* m_pGerNode[kSlots];
    cocos2d::CCLabelFX* m_pGerName[kSlots];
    cocos2d::CCLabelTTF* m_pCost[kSlots];
    cocos2d::CCSprite* m_pMoneyIcon[kSlots];
    // Answer from the latest showPrices, not a live check; false for a slot without goods.
    bool m_bAffordable[kSlots];
    // Offer index of each slot, -1 for none: offers without goods rows take no slot.
    int m_slotOffer[kSlots];
    cocos2d::CCLabelTTF* m_pRefreshTime;
    cocos2d::CCLabelTTF* m_pFreshCount;
    // Not retained here: as a child of this layer it lives as long as the layer keeps it.
    cocos2d::CCNode* m_pRoot;
    // The layout's colour of the first cost label, put back on any price the player can pay.
    cocos2d::ccColor3B m_priceColor;
};

#endif
