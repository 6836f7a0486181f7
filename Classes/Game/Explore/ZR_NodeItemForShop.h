/*
 * Declares one cell of the shop's goods list, a window layer whose members and menu handlers are
 * matched by name while its CocosBuilder layout is read. The shop window makes one cell to measure
 * it and then one for each offer its table asks for, calling create first and setShopItemData
 * after. The getters hand out the cell's own labels and buy button, so callers must not release
 * them.
 */
#ifndef __ZR_NODEITEMFORSHOP_H__
#define __ZR_NODEITEMFORSHOP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "ccTypes.h"

namespace cocos2d { class CCLabelFX; class CCLabelTTF; class CCMenuItemImage; class CCSprite; }
class ZR_ExplorerShopItemData;

// One goods cell of the item shop.
class ZR_NodeItemForShop : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeItemForShop* create();
    virtual bool init();
    // Fills the cell; an offer whose goods row is unknown shows disabled.
    void setShopItemData(ZR_ExplorerShopItemData* offer);
    // ZR_NodeItemShop::init calls this on a cell that was never given an offer, so the size must
    // not depend on setShopItemData.
    cocos2d::CCSize getUnitSize();
    virtual void onResetWnd();

    void onClickBuy(cocos2d::CCObject* sender);
    void onDetailClicked(cocos2d::CCObject* sender);

    cocos2d::CCMenuItemImage* getBuyButton() { return m_pBuy; }
    cocos2d::CCLabelTTF* getCanBuyLabel() { return m_pCanBuyNum; }
    cocos2d::CCLabelFX* getNumLabel() { return m_pNum; }
    cocos2d::CCLabelTTF* getMoneyLabel() { return m_pMoney; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    // Only menu items get handlers from this class; a CCControl in the layout gets none.
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

protected:
    // Protected, so cells come from create() and end through release().
    ZR_NodeItemForShop();
    virtual ~ZR_NodeItemForShop();

private:
    cocos2d::CCLabelFX* m_pItemName;
    cocos2d::CCLabelFX* m_pNum;
    cocos2d::CCLabelTTF* m_pMoney;
    cocos2d::CCLabelTTF* m_pCanBuyNum;
    cocos2d::CCSprite* m_pMoneyIcon;
    cocos2d::CCNode* m_pPositionSign;
    cocos2d::CCMenuItemImage* m_pBuy;
    cocos2d::CCNode* m_pSize;
    cocos2d::CCLabelTTF* m_pDiscribe;
    ZR_ExplorerShopItemData* m_pOffer;
    cocos2d::ccColor3B m_priceColor;
};

#endif
