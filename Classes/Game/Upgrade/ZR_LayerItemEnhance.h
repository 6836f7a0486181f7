#ifndef __ZR_LAYERITEMENHANCE_H__
#define __ZR_LAYERITEMENHANCE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ItemData;
class ItemTemplete;
namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; class CCControlButton; }
}

// The equipment rank-up screen: one owned equipment item eats another owned item
// of its template (the material, chosen automatically or with the picker) for
// silver (10625, reply 10626). At rank 9 it shows the entry to the god forge, or
// the tip that the rank is final.
class ZR_LayerItemEnhance : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kStars = 6 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerItemEnhance* create(unsigned long long itemID);
    virtual bool init(unsigned long long itemID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onResetWnd();
    virtual void onExit();

    // The item's unique id (0: none).
    unsigned long long getItemID() const { return m_itemID; }
    // Takes the item as the rank-up material; a different one marks the screen dirty.
    void resetCostItemUID(unsigned long long itemUID);
    unsigned long long getCostItemUID() const { return m_costItemUID; }
    // The silver price the screen shows.
    unsigned long long getPrice() const { return m_price; }
    // The rank-up timeline's effects are still on.
    bool isRankUpPlaying() const;

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onAnimationComplette();

    void onChangeCostClicked(cocos2d::CCObject* sender, unsigned int event);
    void onCloseClicked(cocos2d::CCObject* sender, unsigned int event);
    void onCommitClicked(cocos2d::CCObject* sender, unsigned int event);
    void onForgeClick(cocos2d::CCObject* sender, unsigned int event);
    // "继续" of the box that warns about a worn, levelled or ranked material.
    void onCommitConfirm(cocos2d::CCObject* sender);

protected:
    ZR_LayerItemEnhance();
    virtual ~ZR_LayerItemEnhance();

    // The stored material when it is still one, else the owned copy nearest the end of the bag.
    ItemData* findMaterial(ItemData* item);
    void showRankFinal(ItemTemplete* templete);
    void commit();

    unsigned long long m_itemID;
    unsigned long long m_costItemUID;
    unsigned long long m_price;
    bool m_priceShort;
    int m_barUnit;

    cocos2d::CCNode* m_pCard;
    cocos2d::CCLabelFX* m_pItemName;
    cocos2d::CCSprite* m_pStar[kStars];
    cocos2d::CCSprite* m_pExpBar;
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextDetail1;
    cocos2d::CCLabelTTF* m_pTextDetail2;
    cocos2d::CCNode* m_pCostIcon;
    cocos2d::CCLabelTTF* m_pTextCostName;
    cocos2d::CCLabelTTF* m_pTextCostCoin;
    cocos2d::extension::CCControlButton* m_pButtonCommit;
    cocos2d::extension::CCControlButton* m_pButtonChangeCost;
    cocos2d::CCNode* nodeCover;
    cocos2d::CCNode* m_pNodeEnhance;
    cocos2d::CCNode* m_pNodeForge;
    cocos2d::CCNode* m_pNodeRankMaxTip;
    cocos2d::CCNode* m_pEffect;
    cocos2d::CCNode* m_pEffect2;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
