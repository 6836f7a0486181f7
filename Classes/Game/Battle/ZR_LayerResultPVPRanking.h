/*
 * Declares a window that acts as owner of its own layouts: the reader calls it back to assign
 * nodes and to look up the button handlers. create runs init, which loads everything, and the
 * handlers work from the stored result afterwards.
 */
#ifndef __ZR_LAYERRESULTPVPRANKING_H__
#define __ZR_LAYERRESULTPVPRANKING_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

struct p_result_ranking;

// The window that ends a ranked arena fight: outcome, old and new rank, the
// reputation gained and the ways back.
class ZR_LayerResultPVPRanking : public ZR_LayerWindow,
                                 public cocos2d::extension::CCBMemberVariableAssigner,
                                 public cocos2d::extension::CCBSelectorResolver
{
public:
    // Returns an autoreleased window, or null when the first layout can't be read. A null rank is
    // accepted and shown as a loss.
    static ZR_LayerResultPVPRanking* create(p_result_ranking* rank);

    virtual bool init(p_result_ranking* rank);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Deliberately empty, so the base class's reset work doesn't run for this window.
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    void onFightClicked(cocos2d::CCObject* pSender, unsigned int event);
    void onCompareClicked(cocos2d::CCObject* pSender, unsigned int event);
    void onBackClicked(cocos2d::CCObject* pSender, unsigned int event);
    void onGerEntranceClick(cocos2d::CCObject* pSender);
    void onEquiEntranceClick(cocos2d::CCObject* pSender);

    bool isLeaving() const { return m_bLeaving; }

protected:
    ZR_LayerResultPVPRanking();
    void leaveTowards(int layer);

    // Read again by the button handlers, so it has to outlive the window and not just init.
    p_result_ranking* m_pRank;  // not owned
    bool m_bWin;
    // Goes from false to true once and is never set back.
    bool m_bLeaving;
};

#endif
