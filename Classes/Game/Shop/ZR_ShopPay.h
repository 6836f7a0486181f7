#ifndef __ZR_SHOPPAY_H__
#define __ZR_SHOPPAY_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenuItem;
namespace extension { class CCScrollView; }
}

// The recharge tab of the shop window: a line about the next VIP level, the VIP
// privileges button and the list of recharge offers (gold, bonus, first-purchase
// bonus while unused, price, buy button). Buying hands the offer to the channel
// platform; nothing goes to the game server.
class ZR_ShopPay : public ZR_LayerWindow,
                   public cocos2d::extension::CCBMemberVariableAssigner,
                   public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_ShopPay* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onResetWnd();

    // Rebuilds the offer list, scrolled to its top.
    void initContianer();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onBuyClicked(cocos2d::CCObject* sender);
    void onVipClicked(cocos2d::CCObject* sender);

    // 1 when bit (32 - pos) of value is set, for pos 1 to 32; bit 0 for any other pos.
    static int get_int32_pos_bit(int value, int pos);
    // Whether the first-purchase bonus of offer `index` is used up (flags bit `index`);
    // offers past the 32 flags have none to use.
    static bool firstBonusUsed(unsigned int flags, unsigned int index);
    // The VIP line for the role's VIP level and the gold still needed for the next level.
    static std::string vipLine(int vipLevel, int goldNeeded);

    cocos2d::CCLabelTTF* getVipInfo() const { return m_pVipInfo; }
    cocos2d::CCNode* getContainer() const { return m_pContainer; }
    cocos2d::extension::CCScrollView* getScrollView() const { return ScrollView; }

protected:
    ZR_ShopPay();
    virtual ~ZR_ShopPay();

    void showVipInfo();
    void clearLineMembers();

    cocos2d::CCLabelTTF* m_pVipInfo;
    cocos2d::CCNode* m_pContainer;
    cocos2d::CCSize cellSize;
    cocos2d::extension::CCScrollView* ScrollView;
    cocos2d::CCLabelTTF* gold;
    cocos2d::CCLabelTTF* bonus;
    cocos2d::CCLabelTTF* price;
    cocos2d::CCNode* firstPay;
    cocos2d::CCMenuItem* buyButton;
};

#endif
