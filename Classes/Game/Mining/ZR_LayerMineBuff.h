/*
 * Declares a dialog that sells one buff on terms handed in at creation. It works on its own copy
 * of those terms: the labels, the limit check and the price check all read it, and a successful
 * purchase updates its use count. Layout names bind the labels, the button and the two click
 * handlers.
 */
#ifndef __ZR_LAYERMINEBUFF_H__
#define __ZR_LAYERMINEBUFF_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCControlButtonWithFX; } }

// Buys the timed mining buff for gold, a limited number of times.
class ZR_LayerMineBuff : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // Returns an autoreleased dialog, or null when the layout cannot be loaded; the terms are
    // copied, so the caller's object may go away afterwards.
    static ZR_LayerMineBuff* create(const ZR_MineBuffInfo& terms);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(const ZR_MineBuffInfo& terms);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);
    void onUseBuffBtnClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // Sends the purchase without any checks; the limit and gold tests are in onUseBuffBtnClick.
    void cs_mine_buff();
    // Expects the buffer to stand at the result byte, as onServerMsgRecv passes it.
    void sc_mine_buff(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    const ZR_MineBuffInfo& getTerms() const { return m_terms; }
    cocos2d::extension::CCControlButtonWithFX* getUseButton() const { return m_pBtnUseBuff; }
    cocos2d::CCLabelTTF* getLifeLabel() const { return m_pLabelBuffLife; }

protected:
    ZR_LayerMineBuff();
    virtual ~ZR_LayerMineBuff();

private:
    cocos2d::CCLabelTTF* m_pLabelTitleDes;
    cocos2d::CCLabelTTF* m_pLabelBuffDes;
    cocos2d::CCLabelTTF* m_pLabelReward;
    cocos2d::CCLabelTTF* m_pLabelBuffLife;
    cocos2d::CCLabelTTF* m_pLabelCost;
    cocos2d::CCLabelTTF* m_pLabelBuffEff;
    // Null if the layout has no such button, so the code tests it before each use.
    cocos2d::extension::CCControlButtonWithFX* m_pBtnUseBuff;
    // Later changes to the manager's buff info do not reach this copy; an open dialog keeps its
    // opening terms apart from the use count.
    ZR_MineBuffInfo m_terms;
};

#endif
