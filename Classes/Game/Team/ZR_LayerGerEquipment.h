#ifndef __ZR_LAYERGEREQUIPMENT_H__
#define __ZR_LAYERGEREQUIPMENT_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Team/ZR_GerAidHost.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCSprite; }
class ItemData;
class ScrollViewEX;
class ZR_NodeGerAid;

// The equipment page: one general of the lineup or of the lieutenant slots at a
// time, as a pager of large cards and a strip of place icons above it, with the
// selected general's panel below: stats, stars, destinies, title and equipment
// (and treasures and the lieutenants' totals for a lineup general, the three
// lieutenant attributes for a lieutenant). It keeps no team data of its own.
class ZR_LayerGerEquipment : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCScrollViewDelegate,
                             public ZR_GerAidHost
{
public:
    enum { kKindLineup = 0, kKindLieutenant = 2 };
    enum { kIconTag = 50, kCardLayerTag = 50 };

    // Autoreleased; null when init fails. Opens on that general when it stands in the team.
    static ZR_LayerGerEquipment* create(long long gerId);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(long long gerId);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    // Builds the heads and the cards from the team data.
    void resetTeamShow();
    void changeSelect(int oldIndex, int newIndex);
    // Shows only the card of the current index.
    void whenMoveOver(cocos2d::CCNode* container);
    // Selects a general by its head index, with the move.
    virtual void moveToIndex(unsigned char index);
    virtual int getGerAidHostKind() { return kEquipmentPage; }
    // The strip container's x for an index.
    float stripOffset(int index) const;

    // Panels of a lineup and of a lieutenant general.
    void onRestMainGer();
    void onRestLiGer();
    void setItemShow(ItemData* item, int index);
    void setBaoShow(ItemData* item, int index);
    void setSpecial(unsigned short specialId, bool active);
    void setAddAtk(unsigned short atkId);
    void setAddHp(unsigned short hpId);

    void onTeamClick(cocos2d::CCObject* sender);
    void onCardClick(cocos2d::CCObject* sender);
    void onWeapon1Click(cocos2d::CCObject* sender);
    void onWeapon2Click(cocos2d::CCObject* sender);
    void onWeapon3Click(cocos2d::CCObject* sender);
    void onBao1Click(cocos2d::CCObject* sender);
    void onBao2Click(cocos2d::CCObject* sender);
    void onBao3Click(cocos2d::CCObject* sender);
    void onLevelUpClick(cocos2d::CCObject* sender);
    void onQualityUpClick(cocos2d::CCObject* sender);
    void onSuperStarClick(cocos2d::CCObject* sender);
    void onSuperGerClick(cocos2d::CCObject* sender);
    void onChangeClick(cocos2d::CCObject* sender);
    void onResetClick(cocos2d::CCObject* sender);
    void onAddHpClick(cocos2d::CCObject* sender);
    void change_to_select_new_attr(cocos2d::CCObject* sender);
    // Star-slot replies 13802, 13807 and 13811.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // Looks for tests and the slot icons.
    int getCardCount() const { return m_nCardCount; }
    int getCurIndex() const { return m_nCurIndex; }
    int getHeadCount() const { return m_nHeadCount; }
    float getHeadWidth() const { return m_fHeadWidth; }
    unsigned long long getShowGer() const { return m_ShowGer; }
    unsigned char getShowKind() const { return m_ShowKind; }
    int getShowPos() const { return m_nShowPos; }
    int getShowSlot() const { return m_nShowSlot; }
    ScrollViewEX* getPager() { return m_pPager; }
    cocos2d::extension::CCScrollView* getHeadStrip() { return m_pHeadStrip; }
    // The icon of head index, or null.
    ZR_NodeGerAid* getHead(int index);

protected:
    ZR_LayerGerEquipment();
    virtual ~ZR_LayerGerEquipment();

private:
    void showGerRows(unsigned long long gerId, bool lieutenant);
    void openEquipChange(int slot);
    void openTreasureChange(int treasure);
    void openStandUpList();
    bool warnWaitingBatch(bool anySlot, const char* secondButton);
    void settleTo(int oldIndex, int index);

    // Bound members.
    cocos2d::CCNode* m_pScoller;
    cocos2d::CCNode* m_pNodeScroller;
    cocos2d::CCSprite* m_pSpRight;
    cocos2d::CCSprite* m_pSpLeft;
    cocos2d::CCNode* node_equipment;
    cocos2d::CCLabelTTF* m_pItemName[3];
    cocos2d::CCLabelTTF* m_pDestinyName[5];
    cocos2d::CCNode* m_pItemHolder[3];
    cocos2d::CCNode* node_treasure;
    cocos2d::CCLabelTTF* m_pBaoName[3];
    cocos2d::CCNode* m_pBaoHolder[3];
    cocos2d::CCLabelTTF* m_pAttack;
    cocos2d::CCLabelTTF* m_pLife;
    cocos2d::CCLabelTTF* m_pGerName;
    cocos2d::CCLabelTTF* m_pLevel;
    cocos2d::CCLabelTTF* m_pFightPower;
    cocos2d::CCSprite* m_pStar[7];
    cocos2d::CCNode* m_pNodeLimit20;
    cocos2d::CCNode* m_pNodeLimit30;
    cocos2d::CCNode* m_pNodeLimit40;
    cocos2d::CCNode* m_pMainGerCmd;
    cocos2d::CCNode* node_libox;
    cocos2d::CCNode* m_pNodeLiCmd;
    cocos2d::CCLabelTTF* m_pSpecailName;
    cocos2d::CCLabelTTF* m_pAddAttakName;
    cocos2d::CCLabelTTF* m_pAddHpName;
    cocos2d::CCNode* m_pNodeSpecial;
    cocos2d::CCNode* m_pNodeAddAtk;
    cocos2d::CCNode* m_pNodeAddHp;
    cocos2d::CCNode* m_pLabelIsAcive;
    cocos2d::CCLabelTTF* m_pLabelAddAttak;
    cocos2d::CCLabelTTF* m_pLabelHp;
    cocos2d::CCLabelTTF* m_pAidAddHp;
    cocos2d::CCLabelTTF* m_pAidAddAtk;
    cocos2d::CCLabelTTF* m_pLabelFigterCovert;
    cocos2d::CCNode* m_pNodeAidInfo;
    cocos2d::CCNode* m_pNodeMainInfo;
    cocos2d::CCLabelTTF* m_pAidFightPower;
    cocos2d::CCLabelTTF* m_pAddAtkAid;
    cocos2d::CCLabelTTF* m_pAddHpAid;
    cocos2d::CCNode* m_pNodeGerStarMain;
    cocos2d::CCNode* m_pNodeGerStarAid;
    cocos2d::CCNode* m_pNodeGerIdleNum;
    cocos2d::CCLabelTTF* m_pLabelGerIdleNum;
    cocos2d::CCLabelTTF* m_pGerLetterRankName;
    cocos2d::CCLabelTTF* m_pGerLetterRankName2;

    // Page state.
    ScrollViewEX* m_pPager;
    int m_nCardCount;
    int m_nCurIndex;
    cocos2d::extension::CCScrollView* m_pHeadStrip;
    unsigned char m_FilledPos[6];
    unsigned char m_EmptyPos[6];
    unsigned char m_nFilledPos;
    unsigned char m_nEmptyPos;
    unsigned char m_FilledSlot[6];
    unsigned char m_EmptySlot[6];
    unsigned char m_nFilledSlot;
    unsigned char m_nEmptySlot;
    unsigned char m_nLockedPos;
    unsigned char m_nNextOpenLevel;
    unsigned long long m_ShowGer;
    unsigned char m_ShowKind;
    int m_nHeadCount;
    float m_fHeadWidth;
    int m_nShowPos;
    int m_nShowSlot;
    bool m_bBuilding;
};

#endif
