/*
 * Declares the map layer shared by the campaign tiers, with the tier number given to the
 * constructor deciding layouts, storage key and bindings. Some of its node pointers are filled by
 * name while the layouts are read, and init then builds the scroll view from them, so the getters
 * give useful results only after init.
 */
#ifndef __ZR_LAYERWORLDMAP_H__
#define __ZR_LAYERWORLDMAP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCMenuItemImage; }

// A campaign tier's world map: a vertically scrolling picture with 19
// anchors, one chapter node on the anchor of each chapter's position, and
// the three tier buttons. ZR_LayerNormal, ZR_LayerAdvance and ZR_LayerHard
// are its tiers.
class ZR_LayerWorldMap : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver,
                         public cocos2d::extension::CCScrollViewDelegate
{
public:
    // Each chapter node gets kNodeTag, so it can be fetched from its anchor; kMarkerTag finds the
    // current chapter marker in the layout.
    enum { kAnchorCount = 19, kNodeTag = 60, kMarkerTag = 1020 };

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    void onNormalClick(cocos2d::CCObject* sender);
    void onAdvanceClick(cocos2d::CCObject* sender);
    void onHardClick(cocos2d::CCObject* sender);

    // Anchor 1 to 19, or null.
    cocos2d::CCNode* getAnchor(int pos);
    // Null when the placeholder or the map could not be read.
    cocos2d::extension::CCScrollView* getScrollView() { return m_pScrollView; }
    cocos2d::CCNode* getMapContent() { return m_pMap; }
    int getTier() const { return m_nTier; }

protected:
    explicit ZR_LayerWorldMap(int tier);
    virtual ~ZR_LayerWorldMap();

private:
    const char* mapLayout() const;
    const char* scrollKey() const;
    void openTier(int subLayer);

    int m_nTier;
    cocos2d::CCNode* chapter1;
    // Entry i is the anchor of position i + 1.
    cocos2d::CCNode* m_pAnchors[kAnchorCount];
    // Placeholder from the frame layout that gives the scroll view its size and is its parent.
    cocos2d::CCNode* myScollerView;
    cocos2d::CCNode* worldMap;
    cocos2d::CCMenuItemImage* m_pNormalBt;
    cocos2d::CCMenuItemImage* m_pAdvanceBt;
    cocos2d::CCMenuItemImage* m_pHardBt;
    // Container of the scroll view, held without a reference of its own.
    cocos2d::CCNode* m_pMap;
    cocos2d::extension::CCScrollView* m_pScrollView;
};

#endif
