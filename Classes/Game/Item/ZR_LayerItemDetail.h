#ifndef __ZR_LAYERITEMDETAIL_H__
#define __ZR_LAYERITEMDETAIL_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ItemData;
class ItemTemplete;
namespace cocos2d { class CCLabelFX; class CCSprite; class CCLabelTTF; class CCProgressTimer; }

// The pop-up that describes one item: card, name, stars, quality bar, level or
// experience, attributes, description and a treasure's rank-decay countdown.
// Openers add it to the running scene with z order 4; it removes itself when closed.
class ZR_LayerItemDetail : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // The pop-up of an owned item (falls back to its template id when the item is gone).
    static ZR_LayerItemDetail* create(unsigned long long uid);
    // The pop-up of an item template, as a fresh item.
    static ZR_LayerItemDetail* createByType(short id);

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual unsigned int getItemID() { return m_ItemID; }
    virtual void setItemID(unsigned int id) { m_ItemID = id; }
    virtual unsigned long long getItemUID() { return m_ItemUID; }
    virtual void setItemUID(unsigned long long uid) { m_ItemUID = uid; }
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Refreshes the rank-decay countdown from the server clock.
    void tickDiscount(float dt);
    void onCloseClicked(cocos2d::CCObject* sender);

protected:
    ZR_LayerItemDetail();
    virtual ~ZR_LayerItemDetail();
    // The owned item, looked up by its unique id each time; null for a template.
    ItemData* currentItem();
    // The experience line; the tick's form carries the caption and closes at rank 9.
    void showExp(ItemData* item, ItemTemplete* templete, bool fromTick);
    void fillAttributes(ItemData* item, ItemTemplete* templete);
    void fillDescription(ItemTemplete* templete);

    unsigned int m_ItemID;
    unsigned long long m_ItemUID;
    cocos2d::CCLabelFX* m_pGerName;
    cocos2d::CCSprite* m_pStar[6];
    cocos2d::CCSprite* m_pQulity;
    cocos2d::CCLabelTTF* m_pTextLevel;
    cocos2d::CCLabelTTF* m_pTextAttack;
    cocos2d::CCLabelTTF* m_pTextLife;
    cocos2d::CCLabelTTF* m_pTalent;
    cocos2d::CCLabelTTF* m_pTalent2;
    cocos2d::CCLabelTTF* Exp;
    cocos2d::CCLabelTTF* m_pdiscribe;
    cocos2d::CCNode* gerCard;
    cocos2d::CCLabelTTF* m_pAttrLines[4];
    cocos2d::CCProgressTimer* m_pQualityBar;
};

#endif
