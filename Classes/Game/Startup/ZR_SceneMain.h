#ifndef __ZR_SCENEMAIN_H__
#define __ZR_SCENEMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCMenu;
class CCMenuItemImage;
class CCScene;
}
class SerBuffer;
class ZR_LayerMap;
class ZR_LayerPveCommand;
class ZR_LayerPvpCommand;
class ZR_LayerRoleInfoHeader;
class ZR_LayerWarningHeader;

// Tags and z orders of the hub's nodes on its scene.
enum
{
    kZRSceneMainTag = 101,
    kZRSceneMainCampaignTag = 102,
    kZRSceneMainCommandTag = 107,
    kZRSceneMainChatTag = 110,
    kZRSceneMainCommandZOrder = 1,
    kZRSceneMainChatZOrder = 2,
    kZRSceneMainWarningZOrder = 4,
    kZRSceneMainMenuZOrder = 20
};

// The hub's content screens (main layer numbers).
enum
{
    kMainLayerMain = 1,
    kMainLayerCampaign = 2,
    kMainLayerPVP = 3,
    kMainLayerTeam = 4,
    kMainLayerShop = 5,
    kMainLayerAllEvent = 6,
    kMainLayerSetting = 7
};

// What a content screen opens (sub-layer numbers, read by the screen of the main layer beside each).
enum kSubLayerType
{
    kSubLayerNone = 0,
    // 1: pages of the main screen
    kSubLayerGerList = 2,
    kSubLayerEquipList = 3,
    kSubLayerTreasureList = 4,
    kSubLayerOtherItems = 5,
    kSubLayerHandbook = 6,
    kSubLayerFriend = 7,
    kSubLayerGuild = 8,
    kSubLayerGerUnion = 9,
    kSubLayerEquipListMode3 = 10,
    kSubLayerGerLetters = 11,
    // 2: the campaign container
    kSubLayerNormal = 12,
    kSubLayerAdventure = 13,
    kSubLayerHulao = 15,
    kSubLayerHuaRong = 16,
    kSubLayerNanMan = 17,
    kSubLayerAdvance = 18,
    kSubLayerHard = 19,
    kSubLayerChallengeGod = 20,
    kSubLayerChangban = 21,
    kSubLayerDivining = 22,
    // 3: the PvP hub
    kSubLayerPvpTable = 23,
    kSubLayerTreasureRob = 24,
    kSubLayerKing = 25,
    kSubLayerEmperor = 26,
    kSubLayerOnes = 27,
    kSubLayerMining = 28,
    kSubLayerWorldWarRegister = 29,
    kSubLayerWorldWar = 30,
    // 4: the team command window
    kSubLayerTeamPage = 31,
    kSubLayerGerEquip = 32,
    // 5: the shop
    kSubLayerCallGeneral = 33,
    kSubLayerShopIngots = 34,
    kSubLayerShopPoints = 35,
    kSubLayerShopPay = 36,
    kSubLayerShopBox = 37,
    // 6: the events hall
    kSubLayerEventHall = 6,
    kSubLayerEventCoin = 38,
    kSubLayerEventMonthCard = 39,
    kSubLayerEventMakeSilver = 40,
    kSubLayerEventOldUser = 41
};

// The main hub: stays on the stage while the player is in the game. It owns the
// bottom command menu, swaps the one content screen above the map by a pair of
// numbers (enterLayer, the game's common navigation entry), opens the slide-in PvE
// and PvP menus, keeps the boss and energy badges, submits a pending invite code
// and announces what a claim of all daily rewards brought.
class ZR_SceneMain : public ZR_LayerWindow,
                     public cocos2d::extension::CCBMemberVariableAssigner,
                     public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kButtonCount = 6;

    // A new scene holding a new hub (tag 101, z 0).
    static cocos2d::CCScene* scene();
    // Autoreleased; null when init fails.
    static ZR_SceneMain* create(cocos2d::CCScene* scene);

    virtual bool init(cocos2d::CCScene* scene);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual int getSubLayerStatus() { return m_nSubLayerStatus; }
    virtual void setSubLayerStatus(int status) { m_nSubLayerStatus = status; }
    virtual int getMainLayerStatus() { return m_nMainLayerStatus; }
    virtual void setMainLayerStatus(int status) { m_nMainLayerStatus = status; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Jumps to the screen the role data asks for, then shows the channel's floating window.
    virtual void onEnter();
    virtual void onExit();

    // Shows content screen `main` (1 to 7) opened on `sub`; `first` goes to the campaign
    // and PvP screens. The first main screen is pushed, every later screen replaces the
    // current one; then the menus close. A pair the client has no screen for shows the
    // notice "暂未开放" and changes nothing. True when the screen was shown.
    bool enterLayer(int main, int sub, bool first);
    // Whether the client has the screen of a pair of main and sub-layer numbers.
    static bool hasScreen(int main, int sub);
    // Stops the timers of every hub: the data of their session is being cleared
    // (a reconnect or a new login), and a hub left on screen until the next scene
    // comes must not ask the server for it again on the new connection.
    static void stopAllTimers();
    // Closes the PvE and PvP menus if they are open.
    void onCloseCommander();
    // Counts the daily rewards still to be claimed and opens the daily reward window.
    void showFirstLogin();
    // Selects the button of the current main layer, none for layer 7.
    void updateButton();
    // Every second: the energy badge and the emperor audience refresh on a new server date.
    void tickOfRecovery(float dt);
    // The answer 11006 to a daily claim, read after its id.
    void sc_daily_draw(SerBuffer* buffer);
    // Collects notices of the first four rewards; shows all collected once no claim is left.
    void showTempleteMessage(cocos2d::CCArray* values);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void onMainClicked(cocos2d::CCObject* sender);
    void onPVEClicked(cocos2d::CCObject* sender);
    void onPVPClicked(cocos2d::CCObject* sender);
    void onRoleClicked(cocos2d::CCObject* sender);
    void onShopClicked(cocos2d::CCObject* sender);
    void onOtherClicked(cocos2d::CCObject* sender);

    cocos2d::CCMenu* getMenu() { return m_pMenu; }
    // Bottom button 0 to 5, or null.
    cocos2d::CCMenuItemImage* getButton(int index);
    cocos2d::CCNode* getBossEffect() { return m_pNodeBossEffect; }
    cocos2d::CCNode* getEnergyEffect() { return m_pNodeEnergyEffect; }
    ZR_LayerMap* getMapLayer() { return m_pMapLayer; }
    ZR_LayerRoleInfoHeader* getRoleHeader() { return m_pRoleHeader; }
    ZR_LayerPveCommand* getPveCommand() { return m_pPveCommand; }
    ZR_LayerPvpCommand* getPvpCommand() { return m_pPvpCommand; }
    // Daily rewards still to be claimed, and the notices waiting for them.
    int getUnclaimedRewards() const { return m_nUnclaimedRewards; }
    cocos2d::CCArray* getPendingRewards() { return m_pPendingRewards; }

protected:
    ZR_SceneMain();
    virtual ~ZR_SceneMain();

private:
    // The tutorial gate of the bottom buttons: a step is shown and points elsewhere.
    bool isTutorialBlocking();
    // HuLao or NanMan running and the role's level high enough for it.
    bool isBossOnLine();
    void closePveCommand();
    void closePvpCommand();
    // Puts `screen` in as the content screen: pushed when there is none on the stage yet,
    // otherwise in place of the current one.
    void showContent(ZR_LayerWindow* screen);
    // Sends the invite code typed at role creation (11820), once.
    void sendInviteCode();
    void sc_invite_code(SerBuffer* buffer);
    // Shows the waiting reward notices once no claim is left.
    void flushPendingRewards();

    int m_nSubLayerStatus;
    int m_nMainLayerStatus;
    ZR_LayerRoleInfoHeader* m_pRoleHeader;
    ZR_LayerWarningHeader* m_pWarningHeader;
    cocos2d::CCMenu* m_pMenu;
    ZR_LayerPveCommand* m_pPveCommand;
    ZR_LayerPvpCommand* m_pPvpCommand;
    ZR_LayerMap* m_pMapLayer;
    cocos2d::CCMenuItemImage* m_pButton[kButtonCount];
    cocos2d::CCNode* m_pNodeBossEffect;
    cocos2d::CCNode* m_pNodeEnergyEffect;
    cocos2d::CCArray* m_pPendingRewards;
    int m_nUnclaimedRewards;
};

#endif
