/*
 * Declares a purchase popup with three preset amounts and a commit button. The choice lives in
 * m_count, from which both the price label and the request are worked out, while the check boxes
 * and their frames sit in parallel arrays with one index per pack. The tap handlers go through
 * choose, the one place that changes m_count after construction.
 */
#ifndef __ZR_LAYERWORLDWARBUY_H__
#define __ZR_LAYERWORLDWARBUY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSpriteFrame; }

// The popup that buys 1, 5 or 10 ladder challenges for gold.
class ZR_LayerWorldWarBuy : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerWorldWarBuy* create();
    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onOneBuyClick(cocos2d::CCObject* sender);
    void onFiveBuyClick(cocos2d::CCObject* sender);
    void onTenBuyClick(cocos2d::CCObject* sender);
    void onCommitClick(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);
    unsigned int getCount() const { return m_count; }

protected:
    ZR_LayerWorldWarBuy();
    virtual ~ZR_LayerWorldWarBuy();

private:
    void choose(unsigned int count, int item);

    // 0 before the first choice, then 1, 5 or 10.
    unsigned int m_count;
    cocos2d::CCLabelTTF* m_pCost;
    cocos2d::CCLabelTTF* m_pBuyThree;
    cocos2d::CCLabelTTF* m_pBuyTwo;
    cocos2d::CCLabelTTF* m_pBuyOne;
    // Index 0 is the pack of 1, index 1 the pack of 5 and index 2 the pack of 10.
    cocos2d::CCMenuItemImage* m_pChecks[3];
    // The frames are held for the popup's lifetime and released in the destructor, so a
    // highlighted box can get its normal look back.
    cocos2d::CCSpriteFrame* m_pNormal[3];
    cocos2d::CCSpriteFrame* m_pPressed[3];
};

#endif
