#ifndef __ZR_LAYERGUILDMAIN_H__
#define __ZR_LAYERGUILDMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class SerBuffer;
namespace cocos2d { namespace extension { class CCControlButton; } }

// The hub of the role's own guild: the guild's summary, its badges and the
// buttons into the guild's screens. Most buttons ask first and open their
// screen in the hub's place when the reply arrives.
class ZR_LayerGuildMain : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerGuildMain* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool getHasShowDetail() { return HasShowDetail; }
    virtual void setHasShowDetail(bool shown) { HasShowDetail = shown; }
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onTeamChangeClicked(cocos2d::CCObject* sender);
    void onManagerlicked(cocos2d::CCObject* sender);
    void onMemberlicked(cocos2d::CCObject* sender);
    void onChatClicked(cocos2d::CCObject* sender);
    void onRankClicked(cocos2d::CCObject* sender);
    void onLogClicked(cocos2d::CCObject* sender);
    void onContributionClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onStorageClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTechnologyClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onWarClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTranscriptClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onSecretShopClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // "满级" at the top level, the level otherwise; the experience within the
    // level as "%d/%d" (both shared with the building screen).
    static bool isTopLevel(int level);
    static void experienceOfLevel(int level, unsigned int contribution, int* have, int* need);

    cocos2d::CCLabelTTF* getMilityLabel() const { return m_pMility; }

protected:
    ZR_LayerGuildMain();
    virtual ~ZR_LayerGuildMain();

    // The not-in-guild box when the role has no guild; true when it was shown.
    bool showNotInGuild();
    void openInPlace(ZR_LayerWindow* window);
    void onWarState();
    void onBossState(SerBuffer* buffer);
    bool storageFull();
    void showStorageFull();
    void waitFor(unsigned short reply, float seconds);
    void stopWaiting(unsigned short reply);
    // Redraws the rice label when the manager's rice differs from the one shown.
    void showRice();
    void watchRice(float dt);

    cocos2d::CCLabelTTF* m_pWarningContributionText;
    cocos2d::CCNode* m_pWarningContribution;
    cocos2d::CCNode* m_pWarningStorage;
    cocos2d::CCLabelTTF* m_pWarningStorageText;
    cocos2d::CCNode* m_pWarningTechnology;
    cocos2d::CCLabelTTF* m_pWarningTechnologyText;
    cocos2d::CCLabelTTF* m_pWarningTranscriptText;
    cocos2d::CCNode* m_pWarningTranscript;
    cocos2d::CCNode* m_pWarningWar;
    cocos2d::CCLabelTTF* m_pWarningWarText;
    cocos2d::CCLabelTTF* m_pLabelTeamName;
    cocos2d::CCLabelTTF* m_pLabelTeamRank;
    cocos2d::CCLabelTTF* m_pLabelTeamWarGrade;
    cocos2d::CCLabelTTF* m_pLabelCityGet;
    cocos2d::CCLabelTTF* m_pLabelTeamLevel;
    cocos2d::CCLabelTTF* m_pLabelTeamExperience;
    cocos2d::CCLabelTTF* m_pLabelTeamMembers;
    cocos2d::CCLabelTTF* m_pLabelTeamNotice;
    cocos2d::CCNode* m_pChange;
    cocos2d::CCNode* m_pWarningMember;
    cocos2d::CCLabelTTF* m_pWarningMemberText;
    cocos2d::CCNode* m_pWarningManager;
    cocos2d::CCLabelTTF* m_pWarningManagerText;
    cocos2d::CCLabelTTF* m_pMility;
    cocos2d::CCLabelTTF* m_pRice;
    cocos2d::extension::CCControlButton* m_pCoalitionSecretBtn;
    cocos2d::extension::CCControlButton* m_pCoalitionScienceBtn;
    bool HasShowDetail;
    // The war request this hub sent and waits for (13502, 13509 or 13513), 0 for none.
    unsigned short m_nWarPending;
    // The rice the label shows: a wallet reply queued before the hub existed
    // reaches only the manager, after the hub has drawn.
    unsigned long long m_nShownRice;
};

#endif
