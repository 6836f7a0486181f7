/*
 * Declares a popup that is both the layout's member assigner and its selector resolver, so one
 * object receives the widgets and the button callback. Construction goes through create(), since
 * the constructor and destructor are protected. Row widgets live in three parallel arrays sharing
 * one index, the player's rank minus one.
 */
#ifndef __ZR_LAYERUNIONBOSSLEADERBOARD_H__
#define __ZR_LAYERUNIONBOSSLEADERBOARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The damage ranking of the current guild boss: up to ten players, each on
// the row of its rank.
class ZR_LayerUnionBossLeaderBoard : public ZR_LayerWindow,
                                     public cocos2d::extension::CCBMemberVariableAssigner,
                                     public cocos2d::extension::CCBSelectorResolver
{
public:
    // Sizes the arrays and also bounds the layout names looked for, suffixes 0 to 9; changing it
    // needs a layout with matching rows.
    enum { kRows = 10 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionBossLeaderBoard* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    cocos2d::CCLabelTTF* getTitle() const { return m_pLabelBossLv; }
    // These accessors return null both for an index outside 0 to 9 and for a widget the layout did
    // not supply, so callers must test the result.
    cocos2d::CCNode* getRow(int k) const { return k >= 0 && k < kRows ? m_pNodeUser[k] : nullptr; }
    cocos2d::CCLabelTTF* getName(int k) const { return k >= 0 && k < kRows ? m_pUserName[k] : nullptr; }
    cocos2d::CCLabelTTF* getDamage(int k) const { return k >= 0 && k < kRows ? m_pAttack[k] : nullptr; }

protected:
    ZR_LayerUnionBossLeaderBoard();
    virtual ~ZR_LayerUnionBossLeaderBoard();

    // Shows the boss's name; null until init() has read the layout.
    cocos2d::CCLabelTTF* m_pLabelBossLv;
    cocos2d::CCNode* m_pNodeUser[kRows];
    cocos2d::CCLabelTTF* m_pUserName[kRows];
    cocos2d::CCLabelTTF* m_pAttack[kRows];
};

#endif
