#ifndef __ZR_LAYEREQOTHER_H__
#define __ZR_LAYEREQOTHER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCSprite; }
struct TeamDataStruct;
class ItemData;
class ZR_DestinyData;

// One read-only page of another role's lineup: a general's card, numbers,
// stars, destinies (tested against that role's own records and
// lieutenants), worn items and the team's lieutenant bonuses. The records
// and the lieutenant list belong to the pages window.
class ZR_LayerEqOther : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerEqOther* create(TeamDataStruct* records, cocos2d::CCArray* lieutenants, int index,
                                   unsigned short atkBonus, unsigned short hpBonus);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(TeamDataStruct* records, cocos2d::CCArray* lieutenants, int index, unsigned short atkBonus,
                      unsigned short hpBonus);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Destiny tests against the other role's records (see the page's rules).
    bool IsUnLockDestiny(ZR_DestinyData* destiny, TeamDataStruct* member);
    bool IsFindInTeam(int typeId, bool fromList);
    bool IsFindInItem(int itemId, TeamDataStruct* member, bool fromList);
    bool isActiveDestinyInLiteam(unsigned short typeId, bool fromList);
    // Equipment slot 0-2 and treasure slot 0-2; null shows the empty slot.
    void setItemShow(ItemData* item, int slot);
    void setBaoShow(ItemData* item, int slot);

    void onPageButton(cocos2d::CCObject* sender);

protected:
    ZR_LayerEqOther();
    virtual ~ZR_LayerEqOther();

private:
    void showSlot(ItemData* item, cocos2d::CCNode* name, cocos2d::CCNode* holder, const char* emptyName);

    TeamDataStruct* m_pRecords;
    cocos2d::CCArray* m_pLieutenants;
    cocos2d::CCNode* node_equipment;
    cocos2d::CCNode* itemname[3];
    cocos2d::CCNode* item[3];
    cocos2d::CCNode* destinyName[5];
    cocos2d::CCNode* node_treasure;
    cocos2d::CCNode* baoitemname[3];
    cocos2d::CCNode* baoitem[3];
    cocos2d::CCNode* m_pAttack;
    cocos2d::CCNode* m_pLife;
    cocos2d::CCNode* m_pGerName;
    cocos2d::CCNode* gerCard;
    cocos2d::CCSprite* star[7];
    cocos2d::CCNode* m_pLevel;
    cocos2d::CCNode* m_pFightPower;
    cocos2d::CCNode* m_pNodeLimit40;
    cocos2d::CCNode* m_pNodeLimit30;
    cocos2d::CCNode* m_pNodeLimit20;
    cocos2d::CCNode* m_pAidAddAtk;
    cocos2d::CCNode* m_pAidAddHp;
};

#endif
