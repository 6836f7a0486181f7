#ifndef __ZR_LAYERBLESSTENTIMES_H__
#define __ZR_LAYERBLESSTENTIMES_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
namespace extension {
class CCControlButton;
class CCScrollView;
}
}

// The results of several set-offs: one card per bundle flying in from below, half a
// second apart, the first at the top; the close button shows once the last has landed
// (at once when there is no bundle at all).
class ZR_LayerBlessTenTimes : public ZR_LayerWindow,
                              public cocos2d::extension::CCBSelectorResolver,
                              public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    // Autoreleased; null on failure.
    static ZR_LayerBlessTenTimes* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Takes (retains) the bundles, one per set-off in order, and builds the cards.
    void setRewardContainer(cocos2d::CCArray* rewards);
    void showNodeByAnimation();
    void onMoveEnd(cocos2d::CCNode* card);
    void onOverClicked(cocos2d::CCObject* sender, unsigned int event);

    cocos2d::extension::CCControlButton* getCloseButton() { return NodeClickOk; }
    cocos2d::extension::CCScrollView* getScrollView() { return m_pScrollView; }
    // The cards' container, or null before any card.
    cocos2d::CCNode* getCardList() { return m_pList; }
    int getCount() const { return m_nCount; }

protected:
    ZR_LayerBlessTenTimes();
    virtual ~ZR_LayerBlessTenTimes();

private:
    cocos2d::CCArray* m_pRewards;
    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* node_scrollview;
    cocos2d::extension::CCControlButton* NodeClickOk;
    cocos2d::CCNode* m_pList;
    int m_nCount;
    float m_fOffset;
};

#endif
