/*
 * Declares a pop-up that binds ten numbered rows of a layout and fills them with reward cards.
 * Layout reading calls the assigner and resolver methods, which connect nodes to m_rows and the
 * button to onCommitClicked; the rows are then filled from the kept reward array.
 */
#ifndef __ZR_LAYERREWARDTEN_H__
#define __ZR_LAYERREWARDTEN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_LayerWindow.h"
#include "ZR_RewardRows.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }

// The pop-up showing up to ten reward cards after a ten-fold draw.
class ZR_LayerRewardTen : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // Row numbers in the layout start at 0, so the last one is 9.
    enum { kRows = 10 };

    // The rewards are copied; null or empty shows no row. Autoreleased; null on failure.
    static ZR_LayerRewardTen* create(cocos2d::CCArray* rewards);

    virtual bool init(cocos2d::CCArray* rewards);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Refills the rows from m_pRewards, so init must have created that array first.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

protected:
    ZR_LayerRewardTen();
    virtual ~ZR_LayerRewardTen();

    // "node0".."node9", "name0".."name9", "card0".."card9".
    ZR_RewardRows m_rows;
    // Owned copy of the list, created by init and released by the destructor; the reward objects
    // in it are shared with the caller's array.
    cocos2d::CCArray* m_pRewards;
};

#endif
