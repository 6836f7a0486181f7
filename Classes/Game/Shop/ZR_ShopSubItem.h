/*
 * Declares a shop row that owns its own layout: while the CocosBuilder reader loads it, the reader
 * hands over named nodes through onAssignCCBMemberVariable and asks the two resolve methods for
 * button handlers by name. The row keeps the shop id and the goods record beside those nodes. The
 * getters hand out the held pointers as they are, without a null check, so their users must test
 * what they get.
 */
#ifndef __ZR_SHOPSUBITEM_H__
#define __ZR_SHOPSUBITEM_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_ShopGoodsItem;
namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCMenuItemImage;
class CCSprite;
}

// One goods row of a shop list: the icon of its first reward, name, price with
// the currency icon, purchases left, description, buy and detail buttons.
class ZR_ShopSubItem : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built. `item` may be null (a row that only measures).
    static ZR_ShopSubItem* create(unsigned short shopID, ZR_ShopGoodsItem* item, int variant);

    virtual bool init(unsigned short shopID, ZR_ShopGoodsItem* item, int variant);
    // Answers for controls, while onResolveCCBCCMenuItemSelector answers for menu items; a handler
    // renamed in the layout must be renamed in the matching resolver.
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual unsigned short getShopID() const { return m_ShopID; }
    // Stores the id only; what the row displays is not refreshed.
    virtual void setShopID(unsigned short id) { m_ShopID = id; }
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The row's size: the "size" node's content size.
    cocos2d::CCSize getUnitSize();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onClickBuy(cocos2d::CCObject* sender);
    void onDetailClicked(cocos2d::CCObject* sender);

    // Null for a row made without goods, as create allows.
    ZR_ShopGoodsItem* getGoodsItem() const { return m_pItem; }
    cocos2d::CCLabelFX* getNameLabel() const { return m_pItemName; }
    cocos2d::CCLabelTTF* getPriceLabel() const { return m_pMoney; }
    cocos2d::CCLabelTTF* getCanBuyLabel() const { return m_pCanBuyNum; }
    cocos2d::CCLabelTTF* getDescribeLabel() const { return m_pDiscribe; }
    cocos2d::CCMenuItemImage* getBuyButton() const { return m_pBuy; }
    cocos2d::CCNode* getIconAnchor() const { return m_pPositionSign; }

protected:
    ZR_ShopSubItem();
    // Protected because the row is reference counted: it ends with its last release, not by a
    // delete from outside.
    virtual ~ZR_ShopSubItem();

    cocos2d::CCLabelFX* m_pItemName;
    cocos2d::CCLabelFX* m_pNum;
    cocos2d::CCLabelTTF* m_pMoney;
    cocos2d::CCLabelTTF* m_pCanBuyNum;
    cocos2d::CCSprite* m_pMoneyIcon;
    cocos2d::CCNode* m_pPositionSign;
    cocos2d::CCMenuItemImage* m_pBuy;
    cocos2d::CCNode* m_pSize;
    cocos2d::CCLabelTTF* m_pDiscribe;
    unsigned short m_ShopID;
    ZR_ShopGoodsItem* m_pItem;
};

#endif
