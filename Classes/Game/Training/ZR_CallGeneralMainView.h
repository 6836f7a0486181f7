#ifndef __ZR_CALLGENERALMAINVIEW_H__
#define __ZR_CALLGENERALMAINVIEW_H__

#include <functional>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}  // namespace cocos2d
class ZR_CallGeneralCard;

// The card draw's page: six cards, the state line, the talismans owned, the
// price of opening every card left, and the buttons of each state. It shuffles
// and flips the cards and sends the data manager's requests; the shop and the
// events hall host it. Only in the events hall is a drawn card announced.
class ZR_CallGeneralMainView : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kCardCount = 6 };

    // Autoreleased; null on failure.
    static ZR_CallGeneralMainView* create();
    virtual bool init();

    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    // Puts the six cards into their containers.
    virtual void onInitDidFinish();
    // The end of a shuffle timeline: a draw is permitted.
    virtual void onAnimationComplette();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onExit();

    void onResetButtonPanel();
    void onResetCardPanel();
    void setButtonsEnable(bool enable);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onClickStart(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onClickResume(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onClickRefresh(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onClickGiveUp(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onClickReset(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onClickOpenAll(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // Confirm of the reward pop-up: the cards left turn their faces up.
    void on_cc_callgeneral_show_all_card(cocos2d::CCObject* sender);

    ZR_CallGeneralCard* getCard(int index) { return index >= 0 && index < kCardCount ? m_pCards[index] : nullptr; }
    bool isBusy() const { return m_bBusy; }
    // The source of the shuffle variant; the default is the C library's rand().
    static void setRandomSource(std::function<int()> source);

protected:
    ZR_CallGeneralMainView();
    virtual ~ZR_CallGeneralMainView();

    void on_sc_card_draw();
    void on_sc_card_refresh();
    void on_cs_card_onekey();
    // Flips the cards `which` picks face up or face down, `prepare` run on each
    // first; the first to flip calls `done` when its flip ends. False when no
    // card flipped.
    bool flipCards(bool front, const std::function<bool(ZR_CallGeneralCard*)>& which,
                   const std::function<void(ZR_CallGeneralCard*)>& prepare, cocos2d::SEL_CallFunc done);
    void onCardTurnBack();
    void onCardTurnFront();
    void onCardTurnBackWhileResetCard();
    void onCardTurnFrontWhileResetCard();
    // Talismans owned, the open-all price and the state line.
    void onResetCounts();
    void shuffle();

    cocos2d::CCLabelTTF* m_pDescription;
    cocos2d::extension::CCControlButton* m_pGiveUp;
    cocos2d::extension::CCControlButton* m_pRefresh;
    cocos2d::CCNode* m_pRefreshFree;
    cocos2d::CCNode* m_pRefreshOrGiveUpCost;
    cocos2d::extension::CCControlButton* m_pReset;
    cocos2d::extension::CCControlButton* m_pResume;
    cocos2d::CCNode* m_pResumeFree;
    cocos2d::extension::CCControlButton* m_pStart;
    cocos2d::extension::CCControlButton* m_pOpenall;
    cocos2d::CCNode* m_pTotalCallGeneralCard;
    cocos2d::CCLabelTTF* m_pCallGeneralCardNum;
    cocos2d::CCNode* m_pOpenAllNode;
    cocos2d::CCLabelTTF* m_pOpenAllCost;
    cocos2d::CCNode* m_pCardNodes[kCardCount];
    ZR_CallGeneralCard* m_pCards[kCardCount];
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    bool m_bBusy;
    bool m_bPendingReward;
};

#endif
