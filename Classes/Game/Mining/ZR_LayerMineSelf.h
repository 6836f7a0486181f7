/*
 * Declares a window driven by a CCB layout, with six rows of mine types, a set of star sprites,
 * and the labels and buttons of the current mine. The layout loader passes node names and selector
 * names to the three on...CCB callbacks, which are there to tie them to fields and click handlers.
 * The cs_ methods carry what a buy or dig needs, while the sc_ methods take a reply buffer and
 * onServerMsgRecv has the form of a socket callback. ZR_LayerMining opens the window through
 * create() when reply 13709 arrives.
 */
#ifndef __ZR_LAYERMINESELF_H__
#define __ZR_LAYERMINESELF_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCMenuItemImage;
class CCSprite;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}
class SerBuffer;

// One offered mine type of the own-mine screen.
struct MineSelfUnit
{
    // The implicit copy would duplicate only the pointers, so two units would then refer to the
    // same nodes; getRow() hands out a reference and makes no copy.
    MineSelfUnit();
    ~MineSelfUnit();

    cocos2d::CCLabelTTF* m_pLabelMineName;
    cocos2d::extension::CCControlButton* m_pBtnBuy;
    cocos2d::CCNode* m_pNodeHasMine;
    cocos2d::CCLabelTTF* m_pLabelCost;
    cocos2d::CCNode* m_pNodeHighLight;
    int mineTypeID;
};

// The role's own mine: buy a type, dig, refresh the offer, invite or withdraw a guard.
class ZR_LayerMineSelf : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // These size m_rows and m_pStar, so changing one changes how many layout nodes there are to
    // bind.
    enum { kRows = 6, kStars = 6 };

    static ZR_LayerMineSelf* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Menu items call a handler with the sender alone, while controls add an event. The signature
    // of a click method therefore decides which of the two resolvers can return it.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);
    void onBtnGuadClick(cocos2d::CCObject* sender);
    void onRefreshBtnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onStartDigBtnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnBuyClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBuyLowYesClick(cocos2d::CCObject* sender);

    void cs_mine_buy(int mineTypeID);
    void cs_mine_dig();
    void sc_mine_buy(SerBuffer* buffer);
    void sc_mine_dig(SerBuffer* buffer);
    void sc_mine_refresh(SerBuffer* buffer);
    void DisableAllButton();
    void UpdateRoleIcon(int roleID);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The index is not checked, so it must lie in 0 to kRows - 1, that is 0 to 5.
    const MineSelfUnit& getRow(int i) const { return m_rows[i]; }
    // The node getters hand out the stored pointer without a retain, so a caller that keeps one
    // beyond the window's life must retain it.
    cocos2d::CCLabelTTF* getRefreshLabel() const { return m_pLabelRefresh; }
    cocos2d::CCLabelTTF* getTimeLabel() const { return m_pLabelCurMineTime; }
    cocos2d::extension::CCControlButton* getDigButton() const { return m_pBtnStartDig; }
    cocos2d::extension::CCControlButton* getRefreshButton() const { return m_pBtnRefresh; }
    cocos2d::CCMenuItemImage* getGuardButton() const { return m_pBtnGuard; }
    int getBuyLowIndex() const { return buyLowIndex; }

    // "59:59" under an hour, else "1:00:00" (hours not limited to two digits).
    static std::string lifetimeText(int seconds);

protected:
    // Kept from outside callers so that windows are made through create().
    ZR_LayerMineSelf();
    virtual ~ZR_LayerMineSelf();

private:
    // The rows live inside the window object, and their destructors run after the body of the
    // window's own destructor.
    MineSelfUnit m_rows[kRows];
    cocos2d::CCSprite* m_pStar[kStars];
    cocos2d::extension::CCControlButton* m_pBtnStartDig;
    cocos2d::extension::CCControlButton* m_pBtnRefresh;
    cocos2d::CCMenuItemImage* m_pBtnGuard;
    cocos2d::CCLabelTTF* m_pLabelRefresh;
    cocos2d::CCLabelTTF* m_pLabelCurMineName;
    cocos2d::CCLabelTTF* m_pLabelCurMineTime;
    cocos2d::CCLabelTTF* m_pLabelCurMineCoin;
    cocos2d::CCLabelTTF* m_pLabelCurMineRate;
    cocos2d::CCNode* m_pNodeDigging;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    cocos2d::CCNode* m_pSpriteAdd;
    cocos2d::CCNode* m_pCancelInvite;
    cocos2d::CCSprite* m_pRoleIcon;
    int buyLowIndex;
};

#endif
