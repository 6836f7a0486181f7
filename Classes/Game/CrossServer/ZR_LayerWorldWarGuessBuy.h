/*
 * Declares a popup for staking on one side of a guess. The side is chosen at creation and stays
 * fixed, so switching sides takes a new popup. The three click handlers differ just in the
 * position they give to bet, which looks up the amount, checks the balance and sends the request.
 */
#ifndef __ZR_LAYERWORLDWARGUESSBUY_H__
#define __ZR_LAYERWORLDWARGUESSBUY_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The stake popup of the streak guess: the chosen side and three stakes.
class ZR_LayerWorldWarGuessBuy : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    // side false: odd, true: even.
    static ZR_LayerWorldWarGuessBuy* create(bool side);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Takes the side, so it is an overload that hides the inherited init() instead of overriding
    // it; create(side) is the way in.
    virtual bool init(bool side);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onLeftClick(cocos2d::CCObject* sender);
    void onMediumClick(cocos2d::CCObject* sender);
    void onRightClick(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);
    // "%d押注" up to 10000, "%d万押注" in whole ten-thousands above.
    static std::string stakeText(int stake);

protected:
    ZR_LayerWorldWarGuessBuy();
    virtual ~ZR_LayerWorldWarGuessBuy();

private:
    // The position runs from 0 to 2. Only the list's length is tested, so a larger value could run
    // past its end.
    void bet(unsigned int position);

    // False is odd and true is even; the value is sent along with the stake.
    bool m_side;
    cocos2d::CCLabelTTF* m_pBuyOne;
    cocos2d::CCLabelTTF* m_pBuyTwo;
    cocos2d::CCLabelTTF* m_pBuyThree;
    cocos2d::CCLabelTTF* m_pTitle;
    cocos2d::CCLabelTTF* m_pContent;
};

#endif
