#ifndef __ZR_LAYERITEMFORGE_H__
#define __ZR_LAYERITEMFORGE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}

// The equipment god-forge screen: an item at the top rank and the materials of its
// recipe become a new item (10625 with no material; replies 10627 and 10626 with
// result 12). After the forge timeline the rank-up screen for the new item takes
// this screen's place.
class ZR_LayerItemForge : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kAttributes = 4, kStars = 7, kMaterials = 4 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerItemForge* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onResetWnd();
    virtual void onExit();

    // The item being forged; the new item's id once reply 10627 came.
    unsigned long long getItemID() const { return m_itemUID; }
    unsigned long long getItemUID() const { return m_itemUID; }
    void setItemUID(unsigned long long uid) { m_itemUID = uid; }
    unsigned long long getItemGerUID() const { return m_itemGerUID; }
    void setItemGerUID(unsigned long long uid) { m_itemGerUID = uid; }
    bool getMaterialsComplete() const { return m_materialsComplete; }
    bool getRequesting() const { return m_requesting; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onAnimationComplette();
    void onCloseClicked(cocos2d::CCObject* sender);
    void onForgeClicked(cocos2d::CCObject* sender, unsigned int event);

protected:
    ZR_LayerItemForge();
    virtual ~ZR_LayerItemForge();

    void onRefreshNameAndLevel();
    void onRefreshAtrr();
    void onRefreshCost();
    // The wait box has faded without a reply: the forge may be asked again.
    void onWaitOver(float dt);

    unsigned long long m_itemUID;
    unsigned long long m_itemGerUID;
    bool m_materialsComplete;
    bool m_requesting;
    bool m_forging;

    cocos2d::CCLabelTTF* m_pTextName;
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextAttr[kAttributes];
    cocos2d::CCNode* m_pCardPosition;
    cocos2d::CCNode* m_pNodeForge;
    cocos2d::CCNode* m_pNodeForgeNo;
    cocos2d::CCSprite* m_pStar[kStars];
    cocos2d::CCNode* m_pCostIcon[kMaterials];
    cocos2d::CCLabelTTF* m_pTextCostName[kMaterials];
    cocos2d::CCNode* m_pNodeCover[kMaterials];
    cocos2d::extension::CCControlButton* m_pButtonForge;
    cocos2d::CCNode* m_pEffect1;
    cocos2d::CCNode* m_pEffect;
    cocos2d::CCNode* m_pCard;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
