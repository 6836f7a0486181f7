#ifndef __ZR_LAYERTREASUREFORGE_H__
#define __ZR_LAYERTREASUREFORGE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

#include <string>

class SerBuffer;
namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; }
}

// The supreme forge of a treasure whose template has a break-through id: the
// server forges it into the template's new item, consuming one unrefined
// 5-star treasure (chosen automatically or in the material picker) and the
// rows of the forge cost table. Request 10635 through the item manager; the
// reply 10636 reaches the manager first and this screen second.
class ZR_LayerTreasureForge : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kSlots = 4, kStars = 7, kCostRows = 3 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerTreasureForge* create(unsigned long long itemUID);
    virtual bool init(unsigned long long itemUID);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual unsigned long long getItemUID() const { return m_itemID; }
    virtual void setItemUID(unsigned long long uid) { m_itemID = uid; }
    virtual unsigned long long getItemGerUID() const { return m_itemGerID; }
    virtual void setItemGerUID(unsigned long long uid) { m_itemGerID = uid; }
    virtual unsigned long long getsoldId() const { return m_soldID; }
    // The treasure to consume (the material picker); the picker's close marks the screen dirty.
    virtual void setsoldId(unsigned long long uid) { m_soldID = uid; }
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onResetWnd();
    virtual void onExit();

    unsigned long long getItemID() const { return m_itemID; }
    bool hasMaterials() const { return m_bMaterials; }
    bool isForgeable() const { return m_bForgeable; }

    // Takes the last unworn, unrefined, refinable 5-star treasure other than this one.
    void chooseDefault();
    void onRefreshNameAndLevel();
    void onRefreshAtrr();
    void onRefreshCost();
    void onRefreshCard();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // Plays the reply 10636 (the buffer at its result byte).
    void sc_item_treaUpRank(SerBuffer* buffer);
    // The end of the "forge" timeline: a fresh screen for the resulting treasure.
    void onAnimationComplette();

    void onCloseClicked(cocos2d::CCObject* sender);
    void onDetail1Click(cocos2d::CCObject* sender);
    void onDetail2Click(cocos2d::CCObject* sender);
    void onDetail3Click(cocos2d::CCObject* sender);
    void onDetail4Click(cocos2d::CCObject* sender);
    void onForgeClicked(cocos2d::CCObject* sender, unsigned int event);

    // Whether `uid` may be consumed by the forge of `forged` (the picker's rule too).
    static bool canConsume(unsigned long long forged, unsigned long long uid);

protected:
    ZR_LayerTreasureForge();
    virtual ~ZR_LayerTreasureForge();
    void showIcon(int slot, unsigned short templateId);
    void replaceByFresh();

    unsigned long long m_itemID;
    unsigned long long m_itemGerID;
    unsigned long long m_soldID;
    bool m_bMaterials;
    bool m_bForgeable;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;

    cocos2d::CCLabelTTF* m_pTextName;
    cocos2d::CCNode* m_pCardPosition;
    cocos2d::CCNode* m_pNodeForge;
    cocos2d::CCNode* m_pNodeForgeNo;
    cocos2d::CCNode* m_pEffect1;
    cocos2d::CCNode* m_pEffect2;
    cocos2d::CCLabelTTF* m_pTextAttrGuide;
    cocos2d::CCLabelTTF* m_pTextAttr[2];
    cocos2d::CCSprite* m_pStar[kStars];
    cocos2d::CCNode* m_pCostIcon[kSlots];
    cocos2d::CCLabelTTF* m_pTextCostName[kSlots];
    cocos2d::CCNode* m_pNodeCover[kSlots];
};

#endif
