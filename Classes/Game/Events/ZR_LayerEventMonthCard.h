#ifndef __ZR_LAYEREVENTMONTHCARD_H__
#define __ZR_LAYEREVENTMONTHCARD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_MessageList.h"

namespace cocos2d { class CCLabelTTF; }
class SerBuffer;

// The month-card page of the events hall: buying or renewing the card, the daily
// gold gift and the bag offer. The card's state lives in the role data; an
// action's outcome (a box, or the reward pop-up on the hall) shows at the redraw
// after the state reply that follows the action's reply.
class ZR_LayerEventMonthCard : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver,
                               public ZR_MsgListDelegate
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerEventMonthCard* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onListRemoved();

    // The local calendar date of `seconds` since 1970, "year|month|day".
    static std::string localDate(long long seconds);

    void onClickBuy(cocos2d::CCObject* sender = nullptr);
    void onClickBuyOn(cocos2d::CCObject* sender = nullptr);
    void onGetDetailClicked(cocos2d::CCObject* sender = nullptr);
    void onGetClicked(cocos2d::CCObject* sender = nullptr);
    void onBagDetailClicked(cocos2d::CCObject* sender = nullptr);
    void onBagBuyClicked(cocos2d::CCObject* sender = nullptr);
    void onClickBuy(cocos2d::CCObject* sender, unsigned int event) { onClickBuy(sender); }
    void onClickBuyOn(cocos2d::CCObject* sender, unsigned int event) { onClickBuyOn(sender); }
    void onGetDetailClicked(cocos2d::CCObject* sender, unsigned int event) { onGetDetailClicked(sender); }
    void onGetClicked(cocos2d::CCObject* sender, unsigned int event) { onGetClicked(sender); }
    void onBagDetailClicked(cocos2d::CCObject* sender, unsigned int event) { onBagDetailClicked(sender); }
    void onBagBuyClicked(cocos2d::CCObject* sender, unsigned int event) { onBagBuyClicked(sender); }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Gold of the daily gift and the bag item of the last state reply.
    int getGiftGold() const { return m_giftGold; }
    const p_item_view_& getRewardItem() const { return m_rewardItem; }

protected:
    ZR_LayerEventMonthCard();
    virtual ~ZR_LayerEventMonthCard();

    // One action's progress: sent, answered by its reply, its outcome due at the
    // redraw after the next state reply.
    struct Action
    {
        bool sent = false;
        bool ok = false;
        bool answered = false;
        bool due = false;
        void clear() { sent = ok = answered = due = false; }
    };

    void cs_monthVIP_info();
    void sc_monthVIP_info(SerBuffer* buffer);
    void sc_monthVIP_buy(SerBuffer* buffer);
    void sc_monthVIP_get_gift(SerBuffer* buffer);
    void sc_monthVIP_buy_reward(SerBuffer* buffer);
    void sc_monthVIP_hron_pass(SerBuffer* buffer);

    void updateMessage();
    void updateBuy();
    void updateGet();
    void updateBag();

private:
    // Puts an icon in place of `holder` (in its parent, at its z order), replacing `placed`.
    void placeIcon(cocos2d::CCNode* holder, cocos2d::CCNode*& placed, cocos2d::CCNode* icon);
    void pushOnHall(ZR_LayerWindow* popup);
    void showRechargeBox(const std::string& text);
    void showFailure(const char* key);

    cocos2d::CCNode* m_pNodeBuy;
    cocos2d::CCNode* m_pNodeBuyOn;
    cocos2d::CCLabelTTF* m_pTextBuyTip1;
    cocos2d::CCLabelTTF* m_pTextBuyTip2;
    cocos2d::CCLabelTTF* m_pTextBuy;
    cocos2d::CCLabelTTF* m_pTextBuyOn;
    cocos2d::CCLabelTTF* m_pTextHasBuy1;
    cocos2d::CCLabelTTF* m_pTextHasBuy2;
    cocos2d::CCLabelTTF* m_pTextDayLeft;
    cocos2d::CCNode* m_pNodeGet;
    cocos2d::CCNode* m_pNodeHasGet;
    cocos2d::CCLabelTTF* m_pTextGetName;
    cocos2d::CCLabelTTF* m_pGetNumber;
    cocos2d::CCNode* m_pPosisionGet;
    cocos2d::CCNode* m_pNodeBag;
    cocos2d::CCNode* m_pNodeHasBuy;
    cocos2d::CCLabelTTF* m_pTextBagName;
    cocos2d::CCLabelTTF* m_pTextBagBuy;
    cocos2d::CCLabelTTF* m_pBagNumber;
    cocos2d::CCNode* m_pPositionBuy;
    cocos2d::CCNode* m_pGiftIcon;
    cocos2d::CCNode* m_pBagIcon;

    bool m_isMonthCard;
    bool m_giftTaken;
    bool m_rewardBought;
    int m_buyPrice;
    int m_renewPrice;
    int m_rewardPrice;
    int m_giftGold;
    int m_daysLeft;
    int m_payGold;
    int m_needGold;
    Action m_buy;
    Action m_gift;
    Action m_reward;
    p_item_view_ m_rewardItem;
};

#endif
