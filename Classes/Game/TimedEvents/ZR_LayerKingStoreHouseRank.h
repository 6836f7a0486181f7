#ifndef __ZR_LAYERKINGSTOREHOUSERANK_H__
#define __ZR_LAYERKINGSTOREHOUSERANK_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_LayerKingHouseRankList;

// The treasure-house ranking as the last rank reply left it: the top rankers in a
// vertical scroll view, first row at the top, and the role's own row below them.
class ZR_LayerKingStoreHouseRank : public ZR_LayerWindow,
                                   public cocos2d::extension::CCBMemberVariableAssigner,
                                   public cocos2d::extension::CCBSelectorResolver
{
public:
    static const char* const kLayout;

    // Autoreleased; null on failure.
    static ZR_LayerKingStoreHouseRank* create();

    virtual bool init();
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);

    // The list shown, or null for an empty ranking.
    ZR_LayerKingHouseRankList* getList() const { return m_pList; }
    cocos2d::CCNode* getSelfRankNode() const { return m_pSelfRankNode; }

protected:
    ZR_LayerKingStoreHouseRank();
    virtual ~ZR_LayerKingStoreHouseRank();

private:
    cocos2d::CCNode* m_pScoller;
    cocos2d::CCNode* m_pSelfRankNode;
    ZR_LayerKingHouseRankList* m_pList;
};

#endif
