#ifndef __ZR_LAYERLIMITTIMEGOD_H__
#define __ZR_LAYERLIMITTIMEGOD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension { class CCControlButton; }
}

// The limit-time god prayer page of the events hall: the showcased general or
// artifact, free, single and ten prays with their prices, the discount steps, the
// role's counters and rank, a ticker of places 1 to 8, a countdown to the end of
// praying and then to the end of claiming, the rank rewards, the help and the claim.
// Its pop-ups go onto the running scene.
class ZR_LayerLimitTimeGod : public ZR_LayerWindow,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    enum
    {
        kSteps = 3,
        kTickerLines = 8,
        kPopupZOrder = 4
    };

    // Autoreleased; null on failure.
    static ZR_LayerLimitTimeGod* create();
    // The countdown text of `remaining` seconds ("已结束" for none).
    static std::string countdownFor(int remaining);
    // The discounted price of one pray: cost × deduct / 10 in single precision, truncated.
    static int salePrice(int cost, int deduct);
    // The gold returned: paid less the discounted price of the gold prays, 0 below 1.
    static int returnFigure(int paid, int cost, int deduct, int goldPrays);

    virtual bool init();
    virtual void onResetWnd();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void TimeTick(float dt);
    void TimeTickReward(float dt);
    void refreshRankShow();
    void refreshNotice();
    void delayToShow(cocos2d::CCObject* sender);

    void onPrayOneClick(cocos2d::CCObject* sender);
    void onPrayTenClick(cocos2d::CCObject* sender);
    void onFreePrayClick(cocos2d::CCObject* sender);
    void onCardClick(cocos2d::CCObject* sender);
    void onRewardClick(cocos2d::CCObject* sender, unsigned int event);
    void onDetailClick(cocos2d::CCObject* sender, unsigned int event);
    void onGetRewardClicked(cocos2d::CCObject* sender, unsigned int event);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // What the page shows, for the walk and the tests.
    cocos2d::CCNode* getFreeNode() { return m_pNodeFree; }
    cocos2d::CCNode* getPayNode() { return m_pNodePay; }
    cocos2d::CCLabelTTF* getFreeTimesLabel() { return m_pLabelFreeTimes; }
    cocos2d::CCLabelTTF* getTotalPrayLabel() { return m_pLabelTotlePray; }
    cocos2d::CCLabelTTF* getReturnLabel() { return m_pLabelReturn; }
    cocos2d::CCLabelTTF* getTodayPayTimesLabel() { return m_pLabelTodayPayTimes; }
    cocos2d::CCLabelTTF* getRankLabel() { return m_pLabelNowRank; }
    cocos2d::CCLabelTTF* getTimeLabel() { return m_pLabelTime; }
    cocos2d::CCLabelTTF* getTimeDescLabel() { return m_pLabelTimeDesc; }
    cocos2d::CCLabelTTF* getOrgPriceOne() { return m_pLabelOrgPriceOne; }
    cocos2d::CCLabelTTF* getSalePriceOne() { return m_pLabelSalePriceOne; }
    cocos2d::CCLabelTTF* getOrgPriceTen() { return m_pLabelOrgPriceTen; }
    cocos2d::CCLabelTTF* getSalePriceTen() { return m_pLabelSalePriceTen; }
    cocos2d::CCNode* getSaleOneNode() { return m_pNodeSaleOne; }
    cocos2d::CCNode* getSaleTenNode() { return m_pNodeSaleTen; }
    cocos2d::CCNode* getGetRewardNode() { return m_pNodeGetReward; }
    cocos2d::CCNode* getGerCardNode() { return m_pNodeGerCard; }
    cocos2d::CCLabelTTF* getGerNameLabel() { return m_pLabelGerName; }
    cocos2d::CCLabelTTF* getShowTitleLabel() { return m_pLabelShowTitle; }
    cocos2d::CCLabelTTF* getCountLabel(int i) { return i >= 0 && i < kSteps ? m_pCount[i] : nullptr; }
    cocos2d::CCLabelTTF* getDiscountLabel(int i) { return i >= 0 && i < kSteps ? m_pDiscount[i] : nullptr; }
    cocos2d::CCNode* getOpenMark(int i) { return i >= 0 && i < kSteps ? m_pOpen[i] : nullptr; }
    cocos2d::CCLabelTTF* getTickerLabel(int i) { return i >= 0 && i < kTickerLines ? m_pTicker[i] : nullptr; }

protected:
    ZR_LayerLimitTimeGod();
    virtual ~ZR_LayerLimitTimeGod();

private:
    void waitBox();

    cocos2d::CCNode* m_pNodeFree;
    cocos2d::CCNode* m_pNodePay;
    cocos2d::CCLabelTTF* m_pLabelFreeTimes;
    cocos2d::CCLabelTTF* m_pLabelTotlePray;
    cocos2d::CCLabelTTF* m_pLabelReturn;
    cocos2d::CCLabelTTF* m_pLabelTodayPayTimes;
    cocos2d::CCLabelTTF* m_pLabelNowRank;
    cocos2d::CCLabelTTF* m_pLabelTime;
    cocos2d::CCLabelTTF* m_pLabelTimeDesc;
    cocos2d::CCLabelTTF* m_pLabelOrgPriceOne;
    cocos2d::CCLabelTTF* m_pLabelSalePriceOne;
    cocos2d::CCNode* m_pNodeSaleOne;
    cocos2d::CCLabelTTF* m_pLabelOrgPriceTen;
    cocos2d::CCLabelTTF* m_pLabelSalePriceTen;
    cocos2d::CCNode* m_pNodeSaleTen;
    cocos2d::CCLabelTTF* m_pCount[kSteps];
    cocos2d::CCLabelTTF* m_pDiscount[kSteps];
    cocos2d::CCNode* m_pOpen[kSteps];
    cocos2d::CCNode* m_pNodeGetReward;
    cocos2d::extension::CCControlButton* m_pGetRewardBtn;
    cocos2d::CCSprite* m_pSpriteGerPic;
    cocos2d::CCNode* m_pNodeGerCard;
    cocos2d::CCLabelTTF* m_pLabelGerName;
    cocos2d::CCLabelTTF* m_pLabelShowTitle;
    cocos2d::CCLabelTTF* m_pTicker[kTickerLines];
};

#endif
