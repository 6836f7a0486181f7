#ifndef __ZR_NODEDUNGEONUNIT_H__
#define __ZR_NODEDUNGEONUNIT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; class CCLabelTTF; class CCMenuItemSprite; }
class ZR_DungeonData;

// One row of a dungeon list: name, tries, energy, stars, rewards, boss and
// drops, with the battle and sweep buttons that hand the dungeon to the
// nearest list of the row's type.
class ZR_NodeDungeonUnit : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; a null dungeon builds an empty row for measuring.
    static ZR_NodeDungeonUnit* create(ZR_DungeonData* dungeon, unsigned char type);
    virtual bool init();
    virtual void onResetWnd();
    virtual unsigned char gettype() { return m_type; }
    virtual void settype(unsigned char type) { m_type = type; }

    cocos2d::CCSize getCellSize();
    // Shows the pass mark in place of the stars and buttons.
    void setPass();

    void onBattleClick(cocos2d::CCObject* sender);
    void onSweepClick(cocos2d::CCObject* sender);
    void onGoSweepClick(cocos2d::CCObject* sender);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeDungeonUnit(ZR_DungeonData* dungeon);
    virtual ~ZR_NodeDungeonUnit();

private:
    class ZR_LayerDungeonList* findList();

    cocos2d::CCLabelTTF* level_name;
    cocos2d::CCLabelTTF* lefttimes;
    cocos2d::CCLabelTTF* costEnergy;
    cocos2d::CCSprite* m_pStars[3];
    cocos2d::CCNode* sprite_back;
    cocos2d::CCSprite* m_pPass;
    cocos2d::CCNode* m_pItem[2];
    cocos2d::CCLabelTTF* m_pItemName[2];
    cocos2d::CCLabelTTF* m_pExp;
    cocos2d::CCLabelTTF* m_pMoney;
    cocos2d::CCNode* m_pNodeGer;
    cocos2d::CCMenuItemSprite* m_MenuItem;
    cocos2d::CCNode* m_pNodeButton;
    ZR_DungeonData* m_pDungeon;
    cocos2d::CCNode* m_pNodeBattleWarn;
    cocos2d::CCNode* m_pNodeStar;
    cocos2d::CCNode* m_pNodeHpBar;
    cocos2d::CCSprite* m_pSpritePercent;
    cocos2d::CCLabelTTF* m_pLabelPercent;
    cocos2d::CCNode* m_pNodeSweep;
    unsigned char m_type;
};

#endif
