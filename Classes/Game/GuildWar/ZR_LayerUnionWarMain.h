#ifndef __ZR_LAYERUNIONWARMAIN_H__
#define __ZR_LAYERUNIONWARMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSpriteFrame; class CCSprite; }
class ZR_UnionFighter;
class ZR_FightUnionData;

// The guild war's map in the battle phase: up to fifteen fighters a side,
// each side's server, guild and stars, the reports and the help.
class ZR_LayerUnionWarMain : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver,
                             public cocos2d::extension::CCScrollViewDelegate
{
public:
    enum { kSlots = 15 };
    // Seconds after which an unanswered history request frees the taps.
    static const float kHistoryWait;

    static ZR_LayerUnionWarMain* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*,
                                                                                   const char*)
    {
        return nullptr;
    }
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onReportClick(cocos2d::CCObject* pSender);
    void onBattleClick(cocos2d::CCObject*) {}
    void onDetailClick(cocos2d::CCObject* pSender);
    void onCloseClick(cocos2d::CCObject* pSender);

    // A fighter node asked for a history: taps stay locked until its reply,
    // or until the wait runs out.
    void historyAsked();
    void historyWaitOver(float dt);
    bool isWaitingForHistory() const { return m_bHistoryPending; }

    // The slot node of own (true) or enemy slot 1..15; null outside.
    cocos2d::CCNode* getSlot(bool own, int slot) const;
    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScroll; }

protected:
    ZR_LayerUnionWarMain();
    virtual ~ZR_LayerUnionWarMain();
    void fillSide(ZR_FightUnionData* side, bool own);
    void redrawSide(ZR_FightUnionData* side, bool own);

    cocos2d::CCLabelTTF* m_pUnionName[2];
    cocos2d::CCLabelTTF* m_pStar[2];
    cocos2d::CCLabelTTF* m_pServerName[2];
    cocos2d::CCLabelTTF* m_pLabelScore;
    cocos2d::CCNode* m_pNode;
    cocos2d::CCNode* m_pWorldMap;
    cocos2d::CCMenuItemImage* m_pItemReport;
    cocos2d::CCMenuItemImage* m_pItemBattle;
    cocos2d::CCMenuItemImage* m_pItemDetail;
    cocos2d::CCNode* m_pSelf[kSlots];
    cocos2d::CCNode* m_pOther[kSlots];
    cocos2d::extension::CCScrollView* m_pScroll;
    cocos2d::CCSpriteFrame* m_pBattleSelected;
    cocos2d::CCSpriteFrame* m_pBattleNormal;
    bool m_bHistoryPending;
};

// One fighter on the map: name, stars, defences left, attack marks and the
// title tag. It keeps the fighter's role id and finds the record in the
// manager's current side each time it draws or is tapped.
class ZR_NodeUnionFightUnite : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeUnionFightUnite* create(bool isOur, ZR_UnionFighter* fighter);

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*,
                                                                                   const char*)
    {
        return nullptr;
    }
    virtual bool getIsOur() const { return m_bIsOur; }
    virtual void setIsOur(bool our) { m_bIsOur = our; }

    void setFighter(ZR_UnionFighter* fighter);
    // The record of the node's role id in the side as it is now, or null.
    ZR_UnionFighter* getFighter() const;
    unsigned int getRoleId() const { return m_nRoleId; }
    void onFighterClick(cocos2d::CCObject* pSender);

protected:
    ZR_NodeUnionFightUnite();
    virtual ~ZR_NodeUnionFightUnite();
    void draw(ZR_UnionFighter* fighter);

    bool m_bIsOur;
    bool m_bBound;
    unsigned int m_nRoleId;
    cocos2d::CCLabelTTF* m_pName;
    cocos2d::CCLabelTTF* m_pScore;
    cocos2d::CCLabelTTF* m_pBeAttaked;
    cocos2d::CCSprite* m_pFight[3];
    cocos2d::CCNode* m_pTagUnion;
    cocos2d::CCNode* m_pTagNormal;
    cocos2d::CCNode* m_pCellSize;
    cocos2d::CCSprite* m_pRoleIcon;
};

#endif
