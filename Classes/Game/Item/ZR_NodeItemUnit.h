#ifndef __ZR_NODEITEMUNIT_H__
#define __ZR_NODEITEMUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

class ItemData;
namespace cocos2d
{
class CCLabelFX;
class CCSprite;
class CCLabelTTF;
class CCMenuItemImage;
namespace extension { class CCBAnimationManager; }
}

// Modes of a bag row: they pick its button groups.
enum ZR_ItemUnitMode
{
    kItemUnitEquip = 0,        // equipment bag: level-up, rank-up or god-forge
    kItemUnitTreasure = 1,     // treasure bag: refine, treasure forge
    kItemUnitOther = 2,        // other items: open a box, description
    kItemUnitChangeEquip = 4,  // slot picker, equipment slot (4 to 6)
    kItemUnitChangeEquip2 = 5,
    kItemUnitChangeEquip3 = 6,
    kItemUnitChangeTreasure = 7, // slot picker, treasure slot
    kItemUnitSale = 8,         // sell list: the sale toggle
    kItemUnitChoose = 10,      // rank-up material picker
    kItemUnitTreChoose = 11,   // treasure food picker
    kItemUnitForgeUse = 12     // treasure forge material picker
};

// The row of one owned item in the item lists and pickers. It keeps the item's
// unique id and looks the record up again whenever it acts on it.
class ZR_NodeItemUnit : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // A row in `mode` for a record (its unique id is kept) or a unique id;
    // autoreleased, null when it cannot be built.
    static ZR_NodeItemUnit* create(int mode, ItemData* item);
    static ZR_NodeItemUnit* create(int mode, unsigned long long itemUID);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(int mode, unsigned long long itemUID);
    virtual bool init(int mode, ItemData* item);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual int getSubType() { return m_SubType; }
    virtual void setSubType(int mode) { m_SubType = mode; }
    virtual unsigned long long getItemUID() { return m_ItemUID; }
    virtual void setItemUID(unsigned long long uid) { m_ItemUID = uid; }

    // Name, icon, stars, attributes, wearer, description and experience.
    void initNormal();
    // Re-binds a reused row to another item (lists that reuse their cells).
    void onResetData(int mode, ItemData* item);
    // Shows or hides the treasure-food pick mark.
    void onInitSelect(bool picked);
    // Asks to open `count` boxes of the row's item.
    void onOpenManyBox(int count);

    void onDetailClicked(cocos2d::CCObject* sender);
    void onEnhanceClicked(cocos2d::CCObject* sender);
    void onEnhance2Clicked(cocos2d::CCObject* sender);
    void onLevelUpClicked(cocos2d::CCObject* sender);
    void onForgeClicked(cocos2d::CCObject* sender);
    void onTreasureForgeClicked(cocos2d::CCObject* sender);
    void onSaleClicked(cocos2d::CCObject* sender);
    void onChangeClicked(cocos2d::CCObject* sender);
    void onChooseClicked(cocos2d::CCObject* sender);
    void onTreChooseClicked(cocos2d::CCObject* sender);
    void onUseClicked(cocos2d::CCObject* sender);
    void onOpenClicked(cocos2d::CCObject* sender);

protected:
    ZR_NodeItemUnit();
    virtual ~ZR_NodeItemUnit();
    // The row's item, looked up by its unique id; null when it is gone.
    ItemData* currentItem();

    int m_SubType;
    unsigned long long m_ItemUID;
    cocos2d::CCNode* change;
    cocos2d::CCNode* normal1;
    cocos2d::CCNode* normal2;
    cocos2d::CCNode* sale;
    cocos2d::CCNode* choose;
    cocos2d::CCNode* choose2;
    cocos2d::CCNode* open;
    cocos2d::CCNode* PositionSign;
    cocos2d::CCNode* m_pForgeNode;
    cocos2d::CCNode* m_pEnhanceNode;
    cocos2d::CCNode* m_pTreasureForgeNode;
    cocos2d::CCNode* m_pNodeLvup;
    cocos2d::CCNode* m_pNodeUse;
    cocos2d::CCMenuItemImage* choose2MenuItem;
    cocos2d::CCLabelTTF* choose2Label;
    cocos2d::CCSprite* EffetType[4];
    cocos2d::CCNode* star[6];
    cocos2d::CCSprite* isChecked;
    cocos2d::CCSprite* isTreChecked;
    cocos2d::CCLabelTTF* EffetTypeDes[4];
    cocos2d::CCLabelFX* name;
    cocos2d::CCLabelTTF* beEquip;
    cocos2d::CCLabelTTF* Description;
    cocos2d::CCLabelTTF* OverTime;
    cocos2d::CCLabelTTF* Exp;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
