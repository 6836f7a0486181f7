#ifndef __ZR_MAINLAYERFIRECRACKER_H__
#define __ZR_MAINLAYERFIRECRACKER_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension { class CCControlButton; }
}
class SerBuffer;
class p_discount;
class ZR_LayerAllEvent;

// The firecracker page of the events hall: the server's and the role's set-offs, the
// prices, three discount steps with a bar towards the next, the phase's countdown and
// the returned gold; set-offs by one or ten, the rank and rules windows and the rank
// reward. Its windows go onto the hall; once the event is over it rebuilds the hall.
class ZR_MainLayerFireCracker : public ZR_LayerWindow,
                                public cocos2d::extension::CCBSelectorResolver,
                                public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    enum
    {
        kStepMarks = 3
    };

    // Autoreleased; null on failure.
    static ZR_MainLayerFireCracker* create();
    // The countdown text of `left` seconds: days, hours, minutes and seconds.
    static std::string countdownFor(long left);
    // The bar's width: a third of the full width `full` per step reached, and the way
    // of the server count `count` from the current step (index `index`, null: none) to
    // the next. Full once the last step is reached; no steps, no progress. Always
    // within [0, full].
    static float progressWidth(float full, unsigned int count, int index, const p_discount* current,
                               const p_discount* next);

    virtual bool init();
    virtual void onResetWnd();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void updateSetoffNumber();
    void updatePrice();
    void updateDiscount();
    void updateTime(float dt);

    void onSetOffClicked(cocos2d::CCObject* sender);
    void onSetOffTenTimesClicked(cocos2d::CCObject* sender);
    void onRankbarClick(cocos2d::CCObject* sender, unsigned int event);
    void onRuleViewClick(cocos2d::CCObject* sender, unsigned int event);
    void onGetRewardClicked(cocos2d::CCObject* sender, unsigned int event);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // What the page shows, for the walk and the tests.
    cocos2d::CCLabelTTF* getServerTimesLabel() { return label_server_setoff_times; }
    cocos2d::CCLabelTTF* getSelfTimesLabel() { return self_setoff_times; }
    cocos2d::CCLabelTTF* getCurrentPriceLabel() { return label_current_price; }
    cocos2d::CCLabelTTF* getOriginalPriceLabel() { return label_original_price; }
    cocos2d::CCNode* getCurrentPriceNode() { return node_current_price; }
    cocos2d::CCNode* getOriginalPriceNode() { return node_original_price; }
    cocos2d::CCSprite* getPriceUnderline() { return price_underline; }
    cocos2d::CCLabelTTF* getTimeLeftLabel() { return label_time_left; }
    cocos2d::CCLabelTTF* getTimeDescLabel() { return time_desc; }
    cocos2d::CCNode* getRewardNode() { return node_get_reward; }
    cocos2d::CCNode* getPriceCostNode() { return price_cost_node; }
    cocos2d::CCNode* getFireCrackerSprite() { return sprite_firecracker; }
    cocos2d::CCSprite* getProgressBar() { return progress_bar; }
    cocos2d::CCLabelTTF* getReturnGoldLabel() { return return_gold; }
    cocos2d::extension::CCControlButton* getRewardButton() { return ger_reward_btn; }
    // Step mark 0 to 2: whether its open node shows.
    bool isStepOpen(int mark);
    cocos2d::CCLabelTTF* getDiscountLabel(int step) { return inRange(step) ? m_pDiscount[step] : nullptr; }
    cocos2d::CCLabelTTF* getCountLabel(int step) { return inRange(step) ? m_pCount[step] : nullptr; }
    // The bar's full width.
    float getBarFullWidth();

protected:
    ZR_MainLayerFireCracker();
    virtual ~ZR_MainLayerFireCracker();

private:
    static bool inRange(int step) { return step >= 0 && step < kStepMarks; }
    void sc_firecracker_setoff(SerBuffer* buffer);
    void sc_firecracker_rank();
    void sc_firecracker_get_reward(SerBuffer* buffer);
    // The nearest events hall above the page, or null.
    ZR_LayerAllEvent* hall();
    // Rebuilds the events hall through the main hub.
    void rebuildHall();
    void setStep(int mark, bool open);
    void measureBar();

    cocos2d::CCLabelTTF* label_server_setoff_times;
    cocos2d::CCNode* sprite_firecracker;
    cocos2d::CCLabelTTF* self_setoff_times;
    cocos2d::CCNode* node_current_price;
    cocos2d::CCNode* node_original_price;
    cocos2d::CCLabelTTF* label_current_price;
    cocos2d::CCLabelTTF* label_original_price;
    cocos2d::CCSprite* price_underline;
    cocos2d::CCLabelTTF* label_time_left;
    cocos2d::CCLabelTTF* time_desc;
    cocos2d::CCNode* node_get_reward;
    cocos2d::CCSprite* progress_bar;
    cocos2d::CCLabelTTF* return_gold;
    cocos2d::extension::CCControlButton* ger_reward_btn;
    cocos2d::CCNode* price_cost_node;
    cocos2d::CCSprite* m_pOpen[kStepMarks];
    cocos2d::CCSprite* m_pClose[kStepMarks];
    cocos2d::CCLabelTTF* m_pDiscount[kStepMarks];
    cocos2d::CCLabelTTF* m_pCount[kStepMarks];
    // The bar's full texture rectangle and a third of its width, taken at its first draw.
    bool m_bBarMeasured;
    float m_barX, m_barY, m_barWidth, m_barHeight;
    bool m_bRankPending;
    bool m_bLeaving;
};

#endif
