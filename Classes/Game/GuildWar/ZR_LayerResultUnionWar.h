/*
 * Declares the result window of a guild war attack, which create() builds from a win flag and a
 * count. The layout reader fills the three node members and looks up the handlers by name through
 * the two CCB interfaces. Handlers that quit the battle share leave() and its flag, so only the
 * first of them takes effect.
 */
#ifndef __ZR_LAYERRESULTUNIONWAR_H__
#define __ZR_LAYERRESULTUNIONWAR_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCMenu; class CCLabelTTF; namespace extension { class CCNodeLoader; } }

// The window that ends a live guild war attack: the outcome, the count and
// the ways out of the battle, and the compare with the attacked fighter.
class ZR_LayerResultUnionWar : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // Returns an autoreleased window, or null when the layout cannot be read.
    static ZR_LayerResultUnionWar* create(bool win, int count);

    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(bool win, int count);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onNodeLoaded(cocos2d::CCNode*, cocos2d::extension::CCNodeLoader*) {}

    void onBackClicked(cocos2d::CCObject* pSender, unsigned int event);
    // Empty, but still resolved by name, so a layout button bound to it finds a handler.
    void onFightClicked(cocos2d::CCObject*, unsigned int) {}
    void onCompareClicked(cocos2d::CCObject* pSender, unsigned int event);
    void onGerEntranceClick(cocos2d::CCObject* pSender);
    void onEquiEntranceClick(cocos2d::CCObject* pSender);

    bool isLeaving() const { return m_bLeaving; }

protected:
    ZR_LayerResultUnionWar();
    virtual ~ZR_LayerResultUnionWar();
    // `pending` is a kSceneTipLayerType value naming the layer to show afterwards, or
    // kSceneTipNone.
    void leave(int pending);

    bool m_bLeaving;
    // This and the next two are retained when bound and released in the destructor; they may be
    // null.
    cocos2d::CCMenu* m_pFail;
    cocos2d::CCNode* m_pFail1;
    cocos2d::CCLabelTTF* m_pScore;
};

#endif
