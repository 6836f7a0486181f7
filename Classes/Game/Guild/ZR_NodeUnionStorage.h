#ifndef __ZR_NODEUNIONSTORAGE_H__
#define __ZR_NODEUNIONSTORAGE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_UnionStorageTemplete;
namespace cocos2d { class CCLabelTTF; class CCSprite; }

// One warehouse entry of the grid ("ccbfiles/obj_item_ware.ccbi"): its icon
// and name, whether the role applied, how many did; apply and open the
// applicants. The row holds its entry, which a push may drop from the copy.
class ZR_NodeUnionStorage : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    // A null entry loads the layout only (for the cell size). Autoreleased; null on failure.
    static ZR_NodeUnionStorage* create(ZR_UnionStorageTemplete* entry);

    virtual bool init(ZR_UnionStorageTemplete* entry);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCSize getCellSize();

    // Applies for the entry unless the role already has.
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // Opens the entry's applicants in the warehouse screen's place.
    void onDetailedClicked(cocos2d::CCObject* sender);

    ZR_UnionStorageTemplete* getEntry() const { return m_pEntry; }
    bool getApplied() const { return m_bApplied; }
    cocos2d::CCLabelTTF* getItemName() const { return m_pItemName; }
    cocos2d::CCNode* getHasRequired() const { return (cocos2d::CCNode*)m_pHasRequired; }
    cocos2d::CCNode* getHasnotRequired() const { return (cocos2d::CCNode*)m_pHasnotRequired; }
    cocos2d::CCNode* getWarning() const { return m_pWarningContribution; }
    cocos2d::CCLabelTTF* getWarningText() const { return m_pWarningContributionText; }
    cocos2d::CCSprite* getIconHolder() const { return ItemIcon; }

protected:
    ZR_NodeUnionStorage();
    virtual ~ZR_NodeUnionStorage();

    ZR_UnionStorageTemplete* m_pEntry;
    bool m_bApplied;
    cocos2d::CCLabelTTF* m_pItemName;
    cocos2d::CCLabelTTF* m_pHasRequired;
    cocos2d::CCLabelTTF* m_pHasnotRequired;
    cocos2d::CCNode* cellsize;
    cocos2d::CCLabelTTF* m_pWarningContributionText;
    cocos2d::CCNode* m_pWarningContribution;
    cocos2d::CCSprite* ItemIcon;
};

#endif
