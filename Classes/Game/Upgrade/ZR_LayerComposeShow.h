#ifndef __ZR_LAYERCOMPOSESHOW_H__
#define __ZR_LAYERCOMPOSESHOW_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_NodeTreasureUint;

// The robbing page of the treasure-rob tab: one compose slot per recipe on
// eight places, one of them selected, and the rob or the compose button for it.
class ZR_LayerComposeShow : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kPlaces = 8 };

    // Autoreleased; null when the layout cannot be read or there are no
    // recipes or more than eight.
    static ZR_LayerComposeShow* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // One slot per recipe, the first complete one (else the first) selected.
    virtual bool initCompose();

    // Makes `slot` the selected one; its markers and button follow its state.
    void onSelect(cocos2d::CCObject* slot);
    cocos2d::CCObject* getSelected() const { return m_pSelected; }

    // Both hand the selected slot to the tab that hosts this window.
    void OnClickRob(cocos2d::CCObject* sender);
    void OnComposeClick(cocos2d::CCObject* sender);

    cocos2d::CCNode* getPlace(int index) const { return index >= 0 && index < kPlaces ? m_pPlace[index] : nullptr; }
    cocos2d::CCNode* getRobMarker(int index) const { return index >= 0 && index < kPlaces ? m_pRob[index] : nullptr; }
    cocos2d::CCNode* getComposeMarker(int index) const
    {
        return index >= 0 && index < kPlaces ? m_pCompose[index] : nullptr;
    }
    cocos2d::CCNode* getRobNode() const { return m_pNodeRob; }
    cocos2d::CCNode* getComposeNode() const { return m_pNodeCompose; }

protected:
    ZR_LayerComposeShow();
    virtual ~ZR_LayerComposeShow();

    void handToTab();

    cocos2d::CCNode* m_pPlace[kPlaces];
    cocos2d::CCNode* m_pRob[kPlaces];
    cocos2d::CCNode* m_pCompose[kPlaces];
    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCNode* m_pNodeRob;
    cocos2d::CCNode* m_pNodeCompose;
    // A child of one of the places, so it lives as long as this window.
    cocos2d::CCObject* m_pSelected;
};

#endif
