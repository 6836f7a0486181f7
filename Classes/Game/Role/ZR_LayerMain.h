#ifndef __ZR_LAYERMAIN_H__
#define __ZR_LAYERMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCBAnimationManager; }
}
class ZR_MailEnter;

// Head states of the six lineup heads.
enum
{
    kZRMainHeadLocked = -2,
    kZRMainHeadOpen = -1
};

// The index screen of the main hub: the content the hub shows for its main layer 1.
class ZR_LayerMain : public ZR_LayerWindow,
                     public cocos2d::extension::CCBMemberVariableAssigner,
                     public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerMain* create();

    // Reads "ccbfiles/gui_main_index.ccbi" and its panels; false only when the layer cannot initialise.
    virtual bool init();
    // Rebuilds the lineup heads, then every badge and reward entry, from the managers.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Asks the main hub (the running scene's child tagged 101) for a content screen;
    // true when the hub showed it.
    bool enterLayer(int layer, int subLayer);
    // Opens a page of the main screen in its place: 2 generals, 3 equipment, 4 treasures,
    // 5 other items, 6 handbook, 7 friends (once the friend list arrived), 8 guild
    // (the hub, or for a role without a guild the guild list once its first page
    // arrived), 10 equipment list mode 3.
    void enterSubLayer(int type);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // The returning-player data changed.
    void OldUserMessageCB(cocos2d::CCObject* object);
    // The online reward entry was tapped.
    void onOnlineRewardClick();

    // What head place 0-5 shows: a lineup position 0-5, kZRMainHeadOpen or kZRMainHeadLocked.
    int getHeadState(int place) const;
    cocos2d::CCNode* getHeadContainer(int place) const;

    void onGer1Click(cocos2d::CCObject* sender);
    void onGer2Click(cocos2d::CCObject* sender);
    void onGer3Click(cocos2d::CCObject* sender);
    void onGer4Click(cocos2d::CCObject* sender);
    void onGer5Click(cocos2d::CCObject* sender);
    void onGer6Click(cocos2d::CCObject* sender);
    void onActivityClicked(cocos2d::CCObject* sender);
    void onBattleClicked(cocos2d::CCObject* sender);
    void onContactClicked(cocos2d::CCObject* sender);
    void onHuLaoClicked(cocos2d::CCObject* sender);
    void onPVPRankClicked(cocos2d::CCObject* sender);
    void onPVPTreasureClicked(cocos2d::CCObject* sender);
    void onPVPKingClicked(cocos2d::CCObject* sender);
    // The general list (page 2) and the equipment list (page 3).
    void onScrollGerClicked(cocos2d::CCObject* sender);
    void onScrollEquipClicked(cocos2d::CCObject* sender);
    void onScrollTreasureClicked(cocos2d::CCObject* sender);
    void onScrollItemClicked(cocos2d::CCObject* sender);
    void onScrollFriendClicked(cocos2d::CCObject* sender);
    void onScrollGuildClicked(cocos2d::CCObject* sender);
    void onScrollGerLetterClicked(cocos2d::CCObject* sender);
    void onScrollNothingClicked(cocos2d::CCObject* sender);
    void onScrollSettingClicked(cocos2d::CCObject* sender);
    void onDailyRewardClicked(cocos2d::CCObject* sender);
    void onTitleRewardClicked(cocos2d::CCObject* sender);
    void onLevelRewardClicked(cocos2d::CCObject* sender);
    void onClickOpenCoin(cocos2d::CCObject* sender);
    void onInviteClicked(cocos2d::CCObject* sender);
    void onClickOpenMission(cocos2d::CCObject* sender);
    void onMineInviteClick(cocos2d::CCObject* sender);
    void onOldUserReturnClick(cocos2d::CCObject* sender);
    void onFisrtChargeClick(cocos2d::CCObject* sender);
    void onClickOpenAuto(cocos2d::CCObject* sender);

protected:
    // The guild hub, or the first page of the guild list asked for.
    void enterGuild();
    void enterFriends();
    ZR_LayerMain();
    virtual ~ZR_LayerMain();

    // Reads a panel layout with this screen as owner into `container` (nothing
    // without one); its timeline goes to `timeline` when asked for.
    void loadPanel(const char* file, cocos2d::CCNode* container,
                   cocos2d::extension::CCBAnimationManager** timeline);
    void onHeadClick(int place);
    // True when the entry is open; a visible lock overlay shows the lock notice instead.
    bool checkLock(cocos2d::CCNode* overlay, cocos2d::CCLabelTTF* notice);
    void pushSubWindow(ZR_LayerWindow* window);
    void resetHeads();
    void resetBadges();
    void resetRewardStates();
    void checkGuild();
    void checkGerUnion();
    void checkItemUnion();
    void checkTreaUnion();
    void checkBox();

    cocos2d::CCNode* m_pGer[6];
    int m_nHeadState[6];

    cocos2d::CCNode* main1;
    cocos2d::CCNode* main2;
    cocos2d::CCNode* MailPosition;
    cocos2d::CCNode* coinPosition;
    cocos2d::CCNode* invitePosition;
    cocos2d::CCNode* reward_daily;
    cocos2d::CCNode* reward_title;
    cocos2d::CCNode* reward_level;
    cocos2d::CCNode* reward_mission;
    cocos2d::CCNode* reward_online;
    cocos2d::CCNode* mineInvitePos;
    cocos2d::CCNode* combakPos;
    cocos2d::CCNode* fisrtChargePos;
    cocos2d::CCLabelTTF* m_pInfo;
    cocos2d::CCNode* m_pNodeCoinNum;
    cocos2d::CCLabelTTF* CoinNum;
    cocos2d::CCNode* m_pNodeCoinEffect;
    cocos2d::CCNode* m_pNodeMissionEffect;
    cocos2d::CCNode* m_pNodeTaskNum;
    cocos2d::CCLabelTTF* m_pTaskNum;
    cocos2d::CCNode* m_pWarningGuild;
    cocos2d::CCLabelTTF* m_pWarningGuildText;
    cocos2d::CCNode* m_pWaringGerLetter;
    cocos2d::CCNode* m_pNodeRewardLvUpNum;
    cocos2d::CCLabelTTF* m_pLabelRewardLvUpNum;
    cocos2d::CCNode* m_pNodeDailyNum;
    cocos2d::CCLabelTTF* m_pDailyNum;
    cocos2d::CCNode* m_pNodeGer;
    cocos2d::CCLabelTTF* m_pGerNumber;
    cocos2d::CCNode* m_pNodeEq;
    cocos2d::CCLabelTTF* m_pEqNumber;
    cocos2d::CCNode* m_pNodeTre;
    cocos2d::CCLabelTTF* m_pTreNumber;
    cocos2d::CCNode* m_pNodeItem;
    cocos2d::CCLabelTTF* m_pItemNumber;
    cocos2d::CCNode* m_pNodeNormal;
    cocos2d::CCLabelTTF* m_pNormalNotice;
    cocos2d::CCNode* m_pNodeCarbon;
    cocos2d::CCLabelTTF* m_pCarbornNotice;
    cocos2d::CCNode* m_pNodePvp;
    cocos2d::CCLabelTTF* m_pPvpNotice;
    cocos2d::CCNode* m_pNodePlunder;
    cocos2d::CCLabelTTF* m_pPlunderNotice;
    cocos2d::CCNode* m_pNodePvpKing;
    cocos2d::CCLabelTTF* m_pPvpKingNotice;
    cocos2d::CCNode* m_pNodeAdventure;
    cocos2d::CCLabelTTF* m_pAdventureNotice;
    // Layout members kept for the layouts' sake; nothing reads them.
    cocos2d::CCNode* m_pKept[13];

    cocos2d::extension::CCBAnimationManager* m_pDailyTimeline;
    cocos2d::extension::CCBAnimationManager* m_pTitleTimeline;
    cocos2d::extension::CCBAnimationManager* m_pLevelTimeline;
    cocos2d::extension::CCBAnimationManager* m_pInviteTimeline;

    // Handed to the strengthening suggestion pop-up; never filled here.
    unsigned long long m_LastNewFunctions[8];
    ZR_MailEnter* m_pMailEnter;
};

#endif
