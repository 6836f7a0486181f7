/*
 * Declares a two-sided guess popup whose nodes come from a CocosBuilder layout. Labels, buttons
 * and bar sprites are bound by name while init loads the layout, and the two progress timers are
 * then made from the bar sprites. onResetWnd paints everything from shared data, the two give
 * handlers open the stake popup, and onServerMsgRecv reacts to replies.
 */
#ifndef __ZR_LAYERWORLDGUESS_H__
#define __ZR_LAYERWORLDGUESS_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCProgressTimer; class CCSprite; }
namespace cocos2d { namespace extension { class CCScale9Sprite; } }

// The streak-guess popup: bettors on odd and even as numbers and bars, and
// the two bet buttons while the role has not bet.
class ZR_LayerWorldGuess : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerWorldGuess* create();
    virtual bool init();
    // Can run any number of times, as it restores the betting nodes before it decides whether to
    // hide them.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    void onGiveLeft(cocos2d::CCObject* sender);
    void onGiveRight(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender);
    // Keep this parameter list: the constructor registers the method through callfuncND_selector,
    // whose cast would hide a mismatch from the compiler.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Null until init has built the bar; the pointer is lent, not retained for the caller.
    cocos2d::CCProgressTimer* getOddBar() const { return m_pOdd; }
    cocos2d::CCProgressTimer* getEvenBar() const { return m_pEven; }
    cocos2d::CCLabelTTF* getOddCountLabel() const { return m_pGetNumLeft; }

protected:
    ZR_LayerWorldGuess();
    virtual ~ZR_LayerWorldGuess();

private:
    cocos2d::CCLabelTTF* m_pGetNumRight;
    cocos2d::CCLabelTTF* m_pGetNumLeft;
    // The bar sprites are the sources for the timers m_pOdd and m_pEven, and the percentages are
    // set on the timers.
    cocos2d::CCSprite* m_pEvenBar;
    cocos2d::CCSprite* m_pOddBar;
    cocos2d::CCLabelTTF* m_pTTFLeft;
    cocos2d::CCLabelTTF* m_pTTFRight;
    cocos2d::CCMenuItemImage* m_pBtnRight;
    cocos2d::CCMenuItemImage* m_pBtnLeft;
    cocos2d::CCProgressTimer* m_pOdd;
    cocos2d::CCProgressTimer* m_pEven;
    cocos2d::extension::CCScale9Sprite* m_pPercentRight;
    cocos2d::extension::CCScale9Sprite* m_pPercentLeft;
};

#endif
