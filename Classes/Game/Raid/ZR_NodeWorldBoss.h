/*
 * Declares the one screen class that both world bosses run on, with what differs between them read
 * from a ZR_WorldBossKind record handed to the constructor. Requests go out through the cs_
 * methods; what the server sends comes in through onServerMsgRecv, and the sc_ methods each take a
 * SerBuffer to read one sort of message from. The layout reader hands over the screen's nodes by
 * name and asks for the button handlers by name, so the node members mean something only once the
 * layout has been read. State such as the auto fight flag and the event record lives on the
 * object, where its handlers can share it.
 */
#ifndef __ZR_NODEWORLDBOSS_H__
#define __ZR_NODEWORLDBOSS_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
class CCLabelTTF;
class CCMenu;
class CCMenuItemImage;
class CCProgressTimer;
class CCSprite;
class CCSpriteFrame;
namespace extension { class CCBAnimationManager; }
}
class SerBuffer;
class ZR_EventData;
class ZR_NodeHuLaoReport;

// What tells the two world bosses apart: message ids (NanMan's are HuLao's
// plus 1200), the event record, layouts and texts.
struct ZR_WorldBossKind
{
    // Added to a HuLao id to get this boss's own: 0 leaves the id as it is, while 1200 turns 11201
    // into 12401.
    unsigned short idOffset;
    int eventIndex;
    // A pointer and not a number, so the record itself can stay constant while the counter it
    // points to goes on changing.
    int* screenCounter;  // construction counter of the class
    // The layouts and texts are held by pointer and not copied, so the strings must live at least
    // as long as the record.
    const char* screenLayout;
    const char* bossLayout;
    const char* drumStateLayout;
    const char* drumPanelLayout;
    const char* reinforcementLayout;  // null: the boss has no reinforcement panel
    const char* openingText;
    const char* stopKilledText;
    const char* stopNotKilledText;
    const char* autoKey;
    int taskKind;
    int fightKind;
    float autoFightWait;
    const char* fightResult3Text;
    const char* fightResult4Text;
    const char* reviveResult3Text;
    bool drumButtonCloses;
};

// The screen of a world boss: countdown to the opening, HP bar, the role's
// damage and rank, the drum, damage broadcasts as floating numbers, the stop
// summary, both ranking panels, and the player's actions (fight, auto fight,
// revive, drum, offline participation). ZR_NodeHuLao and ZR_NodeNanMan are
// this screen over their own constants.
class ZR_NodeWorldBoss : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    virtual bool init();
    // cocos2d calls this each time the node comes onto a running stage, so it can run more than
    // once after a single init.
    virtual void onEnter();
    virtual void onResetWnd();
    // Called while a layout is being read, with one named node at a time; the returned value tells
    // the reader whether the name was taken.
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Requests: open 11201 (its replies 11202 and 11203 heard until they come),
    // current ranking 11216, last report 11211, fight 11231 (NanMan + 1200).
    void cs_open(cocos2d::CCObject* pSender);
    void cs_cur_info();
    void cs_last_info();
    void cs_fight();

    // Has the shape of a callfuncND selector, so the message arrives as an untyped pointer. The
    // sc_ readers below want a SerBuffer, which has to be got out of that pointer before one of
    // them can run.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The three tick methods have the shape of scheduler callbacks, where dt is the time in
    // seconds since the last call. A selector scheduled without a repeat count goes on firing
    // until it is unscheduled.
    void tickCountToStart(float dt);
    void tickReborn(float dt);
    void tickBossBeKillShowMessage(float dt);

    // Buttons.
    void onCloseClick(cocos2d::CCObject* pSender);
    void onReportClick(cocos2d::CCObject* pSender);
    void onPreReportClick(cocos2d::CCObject* pSender);
    void onScoreBackClicked(cocos2d::CCObject* pSender);
    void onBattleClick(cocos2d::CCObject* pSender);
    void onAutoBattleClick(cocos2d::CCObject* pSender);
    void onRelifeClick(cocos2d::CCObject* pSender);
    void onAddBuffClick(cocos2d::CCObject* pSender);
    void onDetailCloseClick(cocos2d::CCObject* pSender);
    void onBufferOneClick(cocos2d::CCObject* pSender);
    void onBufferTwoClick(cocos2d::CCObject* pSender);
    void onBufferThreeClick(cocos2d::CCObject* pSender);
    // The same three tiers as the Click handlers above, in the shape a CCControl calls: it passes
    // an event besides the sender, while a CCMenuItem passes the sender alone. A handler of one
    // shape can't be bound to a button of the other sort.
    void onBufferOneControl(cocos2d::CCObject* pSender, unsigned int event);
    void onBufferTwoControl(cocos2d::CCObject* pSender, unsigned int event);
    void onBufferThreeControl(cocos2d::CCObject* pSender, unsigned int event);
    void onOfflineClick(cocos2d::CCObject* pSender);
    void onOfflineControl(cocos2d::CCObject* pSender, unsigned int event);
    void onYuanJunAddBuffClick(cocos2d::CCObject* pSender);
    void onYuanJunDetailCloseClick(cocos2d::CCObject* pSender);

    const ZR_WorldBossKind& getKind() const { return m_kind; }
    // This getter and the pointer getters below hand out the member without a retain, so a caller
    // that keeps the pointer beyond the life of the screen needs a reference of its own.
    ZR_EventData* getEventData() const { return m_pEventData; }
    bool getAutoFight() const { return m_bAutoFight; }
    bool isInView() const { return m_bInView; }
    cocos2d::CCNode* getDamageZone() const { return damagezone; }
    cocos2d::CCNode* getRankPanel() const;
    cocos2d::CCNode* getAddBuffLayer() const { return m_pAddBuffLayer; }
    cocos2d::CCNode* getYuanJunLayer() const { return m_pYuanJunLayer; }
    cocos2d::CCLabelFX* getTimeStart() const { return m_pTimeStart; }
    cocos2d::CCLabelFX* getRebornLabel() const { return m_pAutoRellifeTime; }
    cocos2d::CCLabelTTF* getBossBlood() const { return m_pBossBlood; }
    cocos2d::CCLabelTTF* getTotalDamage() const { return m_pNowTotalDamage; }
    cocos2d::CCLabelTTF* getRankLabel() const { return m_pNowRank; }
    cocos2d::CCLabelTTF* getBuffNum() const { return m_pBuffNum; }
    cocos2d::CCProgressTimer* getBloodTimer() const { return m_pBloodTimer; }
    cocos2d::CCNode* getNodeLife() const { return m_pNodeLife; }
    cocos2d::CCNode* getNodeDie() const { return m_pNodeDie; }
    cocos2d::CCNode* getNotActive() const { return m_pNotAcive; }
    cocos2d::CCNode* getNodeActive() const { return m_pNodeActive; }
    cocos2d::CCNode* getWillDo() const { return m_pWillDo; }
    cocos2d::CCNode* getDone() const { return m_pDone; }
    cocos2d::CCNode* getBackScore() const { return m_pBackScore; }

protected:
    // Protected, so the screen is made only through a derived class, which passes the record of
    // its boss.
    explicit ZR_NodeWorldBoss(const ZR_WorldBossKind& kind);
    virtual ~ZR_NodeWorldBoss();

    // Takes the HuLao id, whichever boss is shown. Passing an id that is already shifted would
    // shift it twice: with an offset of 1200, 12401 would become 13601. The sum is worked out as
    // an int and cut back to 16 bits on return, so it has to stay within 65535.
    unsigned short idOf(unsigned short hulaoId) const { return hulaoId + m_kind.idOffset; }
    void listen(unsigned short hulaoId);
    void stopListening(unsigned short hulaoId);
    void showBlood();
    void showAutoButton();
    void sendDrum(unsigned char tier);
    void closeRankPanel();

    void sc_open(SerBuffer* buffer);
    void sc_init_state(SerBuffer* buffer);
    void sc_buff(SerBuffer* buffer);
    void sc_last_info(SerBuffer* buffer);
    void sc_cur_info(SerBuffer* buffer);
    void sc_hp_sync(SerBuffer* buffer);
    void sc_harm_broadcast(SerBuffer* buffer);
    void sc_buff_sync(SerBuffer* buffer);
    void sc_stop(SerBuffer* buffer);
    void sc_rank_sync(SerBuffer* buffer);
    void sc_fight(SerBuffer* buffer);
    void sc_reborn(SerBuffer* buffer);
    void sc_offline_play(SerBuffer* buffer);

    // Bound once in the constructor and never rebound. It refers to the caller's record and makes
    // no copy, so the record must outlive the screen: a constant with static lifetime will do, a
    // local or a temporary will not.
    const ZR_WorldBossKind& m_kind;

    cocos2d::CCLabelFX* m_pChapterTile;
    cocos2d::CCLabelFX* m_pTimeStart;
    cocos2d::CCLabelFX* m_pAutoRellifeTime;
    cocos2d::CCNode* m_pNodeBoss;
    cocos2d::CCNode* m_pNotAcive;
    cocos2d::CCNode* m_pActveAuto;
    cocos2d::CCNode* m_pNodeActive;
    cocos2d::CCNode* m_pNodeLife;
    cocos2d::CCNode* m_pNodeDie;
    cocos2d::CCNode* m_pNodeAddBuff;
    cocos2d::CCNode* m_pNodeAddBuffYuanJun;
    cocos2d::CCNode* m_pAutoVip;
    cocos2d::CCNode* m_pNodeNowReport;
    cocos2d::CCSprite* m_pBloodBar;
    cocos2d::CCProgressTimer* m_pBloodTimer;
    cocos2d::CCLabelTTF* m_pBossLevel;
    cocos2d::CCLabelTTF* m_pBossBlood;
    cocos2d::CCLabelTTF* m_pReward;
    cocos2d::CCLabelTTF* m_pOfflineCost;
    cocos2d::CCLabelTTF* m_pRelifeCost;
    cocos2d::CCLabelTTF* m_pNowTotalDamage;
    cocos2d::CCLabelTTF* m_pNowRank;
    cocos2d::CCSprite* m_pBossSprite;
    cocos2d::CCNode* damagezone;
    ZR_EventData* m_pEventData;
    cocos2d::CCSpriteFrame* m_pAutoNormalFrame;
    cocos2d::CCMenuItemImage* m_pAutoOffLineBt;
    cocos2d::CCMenuItemImage* m_pAutoFight;
    cocos2d::CCNode* m_pWillDo;
    cocos2d::CCNode* m_pDone;
    cocos2d::CCLabelTTF* m_pBuffNum;
    cocos2d::CCMenu* m_pBuffMenu;
    cocos2d::CCNode* m_pWillDoYuanJun;
    cocos2d::CCNode* m_pDoneYuanJun;
    cocos2d::CCLabelTTF* m_pBuffNumYuanJun;
    cocos2d::CCMenu* m_pBuffMenuYuanJun;
    bool m_bAutoFight;
    cocos2d::CCNode* m_pAddBuffLayer;
    cocos2d::CCNode* m_pYuanJunLayer;
    cocos2d::CCNode* m_pBackScore;
    cocos2d::extension::CCBAnimationManager* m_pBossAnimation;
    cocos2d::extension::CCBAnimationManager* m_pAddBuffAnimation;
    bool m_bInView;
    ZR_NodeHuLaoReport* m_pRankPanel;
    unsigned char m_cKilled;
    // 64 bits wide, since a total above 4294967295 would wrap round in an unsigned int.
    unsigned long long m_nTotalDamage;
    unsigned int m_nSilver;
    unsigned int m_nReputation;
    int m_nLayerID;
};

#endif
