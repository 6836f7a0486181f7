#ifndef __ZR_NODEPVPINFO_H__
#define __ZR_NODEPVPINFO_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
class ZR_DataPVPRank;

// One player of the arena ranking list: head by title and sex, level, rank,
// fight power, name, guild, friend, enemy and emperor marks, and a fight button
// on a player who may be challenged or a view button on the others.
class ZR_NodePVPInfo : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Null for a null record or when the layout of its rank cannot be read.
    static ZR_NodePVPInfo* create(ZR_DataPVPRank* record, bool tutorial);
    // The row layout of a rank.
    static const char* layoutOfRank(unsigned short rank);

    virtual bool init(ZR_DataPVPRank* record, bool tutorial);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Keeps `record` (unless null) in place of the old one and fills the row.
    void refreshData(ZR_DataPVPRank* record);

    void onFightClicked(cocos2d::CCObject* pSender);
    void onCheckClicked(cocos2d::CCObject* pSender);
    void onCompareClick(cocos2d::CCObject* pSender);

    ZR_DataPVPRank* getRecord() const { return m_pRecord; }
    bool isTutorial() const { return m_bTutorial; }
    cocos2d::CCNode* getNodeBattle() const { return nodeBattle; }
    cocos2d::CCNode* getNodeCheck() const { return nodeCheck; }
    cocos2d::CCNode* getNodeFriend() const { return nodeFriend; }
    cocos2d::CCNode* getNodeEnemy() const { return nodeEnemy; }
    cocos2d::CCLabelTTF* getUnion() const { return m_pUnion; }
    cocos2d::CCLabelTTF* getIsEmper() const { return m_pIsEmper; }
    cocos2d::CCLabelTTF* getRoleName() const { return roleName; }
    cocos2d::CCLabelTTF* getRoleRank() const { return roleRank; }

protected:
    ZR_NodePVPInfo();
    virtual ~ZR_NodePVPInfo();

private:
    bool isOwnRow() const;
    void viewLineup();

    ZR_DataPVPRank* m_pRecord;
    bool m_bTutorial;
    cocos2d::CCSprite* roleIcon;
    cocos2d::CCLabelTTF* roleLevel;
    cocos2d::CCLabelTTF* roleRank;
    cocos2d::CCLabelTTF* fightPower;
    cocos2d::CCLabelTTF* roleName;
    cocos2d::CCLabelTTF* m_pUnion;
    cocos2d::CCLabelTTF* m_pIsEmper;
    cocos2d::CCNode* nodeFriend;
    cocos2d::CCNode* nodeEnemy;
    cocos2d::CCNode* nodeBattle;
    cocos2d::CCNode* nodeCheck;
};

#endif
