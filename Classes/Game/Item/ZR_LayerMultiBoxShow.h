#ifndef __ZR_LAYERMULTIBOXSHOW_H__
#define __ZR_LAYERMULTIBOXSHOW_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; namespace extension { class CCScrollView; } }

// What several opened boxes gave: a scrolling grid, four icons a row, equal
// value ids summed into one icon in the order of first appearance.
class ZR_LayerMultiBoxShow : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kColumns = 4 };

    // Takes ownership of `entries` (RewardTempleteValue, made with new): it is emptied
    // and freed, also when the window can't be built. Autoreleased; null on failure.
    static ZR_LayerMultiBoxShow* create(cocos2d::CCArray* entries);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(cocos2d::CCArray* entries);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onConfirmClick(cocos2d::CCObject* sender);

    // The merged entries (RewardTempleteValue) and the grid's container.
    cocos2d::CCArray* getEntries() const { return m_pEntries; }
    cocos2d::CCNode* getContainer() const { return m_pContainer; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }

protected:
    ZR_LayerMultiBoxShow();
    virtual ~ZR_LayerMultiBoxShow();

    cocos2d::CCNode* m_pNode;
    cocos2d::CCNode* cellSize;
    cocos2d::CCArray* m_pEntries;
    cocos2d::CCNode* m_pContainer;
    cocos2d::extension::CCScrollView* m_pScrollView;
};

#endif
