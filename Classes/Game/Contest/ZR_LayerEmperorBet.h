#ifndef __ZR_LAYEREMPERORBET_H__
#define __ZR_LAYEREMPERORBET_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCInvocation.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSpriteFrame; }

// The bet on one emperor match: one of its two players and one of three stakes.
class ZR_LayerEmperorBet : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // The stake of a player worth `worth` may be raised by `silver` up to this sum.
    static const unsigned long long kWorthCap = 2000000000ull;

    // Autoreleased; null when it cannot be built.
    static ZR_LayerEmperorBet* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Tier `index` (0 to 2) of the offer: its id and silver.
    void setIDAndMoney(unsigned char index, unsigned char id, unsigned int silver);
    // Player `index` (0 or 1) of the match; one not in the bracket shows blank and is worth 0.
    void setRoleID(unsigned char index, unsigned int roleId, unsigned int worth);
    void onResetRole();
    void onResetMoney();

    void onCloseClick(cocos2d::CCObject* sender);
    void onRoleOneClick(cocos2d::CCObject* sender);
    void onRoleTwoClick(cocos2d::CCObject* sender);
    void oFiCoin1Click(cocos2d::CCObject* sender);
    void oFiCoin2Click(cocos2d::CCObject* sender);
    void oFiCoin3Click(cocos2d::CCObject* sender);
    void onBetClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    unsigned char getChosenRole() const { return m_chosenRole; }
    unsigned char getChosenTier() const { return m_chosenTier; }

protected:
    ZR_LayerEmperorBet();
    virtual ~ZR_LayerEmperorBet();

private:
    void chooseRole(unsigned char index);
    void chooseTier(unsigned char index);

    cocos2d::CCMenuItemImage* m_pRole[2];
    cocos2d::CCSpriteFrame* m_pRoleNormal[2];
    cocos2d::CCSpriteFrame* m_pRoleSelected[2];
    cocos2d::CCLabelTTF* m_pRoleName[2];
    cocos2d::CCLabelTTF* m_pCoin[2];
    cocos2d::CCLabelTTF* m_pFiCoin[3];
    cocos2d::CCMenuItemImage* m_pFiCoinBt[3];
    cocos2d::CCSpriteFrame* m_pTierNormal[3];
    cocos2d::CCSpriteFrame* m_pTierSelected[3];
    unsigned char m_tierId[3];
    unsigned int m_tierSilver[3];
    unsigned int m_roleId[2];
    unsigned int m_roleWorth[2];
    unsigned char m_chosenRole;
    unsigned char m_chosenTier;
};

#endif
