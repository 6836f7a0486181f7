#ifndef __ZR_SCENEGAME_H__
#define __ZR_SCENEGAME_H__

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace cocos2d {
class CCScene;
class CCLabelTTF;
class CCMenu;
namespace extension { class CCBAnimationManager; }
}
struct sc_fight;
struct p_reward;
struct p_action;
struct p_result_ranking;
struct ZR_ActionTimeTable;
class ZR_NodeShow;

// The robbing result carried into a robbing fight's scene.
struct sTreasureRobResult
{
    bool isWin = false;
    std::string roleName;
    int robbedID = 0;
    int materialID = 0;
};

// One action as the scene applied it: the record's action at `index` (0 the
// first to play) on its actor, in play or at the end of a skipped fight.
struct ZR_AppliedAction
{
    int index;
    signed char actorPos;
    unsigned char actionID;
    int actionType;  // 0 for an id the action table lacks
    bool hadCard;    // false: no card at that position, nothing shown
    bool skipped;    // applied when the fight was ended early
};

// The battle scene: lays out both sides' cards, lets them enter, replays the
// record's actions with the pauses of the action-time table, and at the end
// opens the result window that the record's fight kind selects.
class ZR_SceneGame : public cocos2d::CCLayer,
                     public cocos2d::extension::CCBSelectorResolver,
                     public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    // Each overload builds a scene around a new layer that owns `fight` and
    // what it is given; null (and everything given freed) when `fight` is
    // null or the layer can't be made.
    static cocos2d::CCScene* scene(sc_fight* fight, p_reward* reward, unsigned short dungeonLevel);
    static cocos2d::CCScene* scene(sc_fight* fight, int value1, int value2);
    static cocos2d::CCScene* scene(sc_fight* fight, const char* firstName, const char* secondName,
                                   unsigned long long replayID, unsigned char table, unsigned char replayType);
    static cocos2d::CCScene* scene(sc_fight* fight, const char* firstName, const char* secondName, int value);
    static cocos2d::CCScene* scene(sc_fight* fight, sTreasureRobResult* rob);
    static cocos2d::CCScene* scene(sc_fight* fight, p_result_ranking* rank);
    static ZR_SceneGame* create(sc_fight* fight);

    virtual unsigned long long getReplayID() { return m_ReplayID; }
    virtual void setReplayID(unsigned long long id) { m_ReplayID = id; }
    virtual unsigned char getTable() { return m_Table; }
    virtual void setTable(unsigned char table) { m_Table = table; }
    virtual unsigned char getReplayType() { return m_ReplayType; }
    virtual void setReplayType(unsigned char type) { m_ReplayType = type; }
    virtual bool init(sc_fight* fight);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool getIsDelayOver() { return m_IsDelayOver; }
    virtual void setIsDelayOver(bool over) { m_IsDelayOver = over; }

    virtual void registerWithTouchDispatcher();
    virtual void onEnter();
    virtual void onExit();
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual void ccTouchEnded(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);

    void setReward(p_reward* reward) { m_pReward = reward; }
    void setReward(int value1, int value2);
    void setResult(const char* firstName, const char* secondName);
    void setResult(p_result_ranking* rank);
    void setRobResult(const sTreasureRobResult& rob) { m_robResult = rob; }
    void setDoungeon(int level);
    const char* getAttackName();
    const char* getDefenceName();
    // side > 0 the attacker card at index 0..5, otherwise the defender card.
    ZR_NodeShow* getActorByindexAndType(int index, int side);
    // The card at a wire position (1..6 attacker, -1..-6 defender); null otherwise.
    ZR_NodeShow* getActorByPos(int pos);
    cocos2d::CCPoint getCenterByType(int type);
    void setTouch(bool on);
    // Leaves once: pops this scene and asks the replay's source for the same fight.
    void rePlay();
    // Asks the source of a stored fight for it again, by replay type.
    static void requestReplay(unsigned char replayType, unsigned char table, unsigned long long replayID);
    // Leaving the battle: main music, the scene `from` stands in popped (when
    // it is the running one), unused frames and textures dropped.
    static void leaveBattleScene(cocos2d::CCNode* from);

    // Buttons.
    void goMainMenu(cocos2d::CCObject* pSender);
    void onSpeedUpClick(cocos2d::CCObject* pSender, unsigned int event);

    // Playback waits while a special effect runs.
    void pausePlayback();
    void resumePlayback();
    // The scene's own random sequence (same record, same numbers).
    unsigned int nextRandom();
    // Damage numbers are shown (off for runs without a screen to watch).
    bool getShowDamage() const { return m_bShowDamage; }
    void setShowDamage(bool show) { m_bShowDamage = show; }

    // Ends the fight now: the rest of the actions applied, the result window
    // one second later. Ignored once over.
    void onMainOver();

    const sc_fight* getFight() const { return m_pFight; }
    const p_reward* getReward() const { return m_pReward; }
    const p_result_ranking* getRankResult() const { return m_pRankResult; }
    const sTreasureRobResult& getRobResult() const { return m_robResult; }
    unsigned short getDungeonLevel() const { return m_nDungeonLevel; }
    int getResultValue1() const { return m_nResultValue1; }
    int getResultValue2() const { return m_nResultValue2; }
    int getDamageTotal() const { return m_nDamageTotal; }
    bool isOver() const { return m_bOver; }
    bool isSkipShown() const;
    bool isPlaying() const { return m_bPlaying; }
    bool isReplayRequested() const { return m_bReplayRequested; }
    const p_action* getCurrentAction() const { return m_pCurrentAction; }
    float getPause() const { return m_fPause; }
    // What was applied so far, in order; one line per action for logs.
    const std::vector<ZR_AppliedAction>& getAppliedActions() const { return m_applied; }
    std::string describeAppliedActions() const;
    // The result window (or the tap-to-leave notice), null before the end.
    cocos2d::CCNode* getResultWindow();

    // The scheduler's time scale for a fight, by the role's speed-up switch.
    static float fightTimeScale();
    // The user-default key of the speed-up switch.
    static std::string speedUpKey();

    static constexpr int kResultWindowZ = 40;
    static constexpr int kResultWindowTag = 40040;

protected:
    ZR_SceneGame();
    virtual ~ZR_SceneGame();

    void loadArmy();
    void loadTimeXml();
    void entryTick(float dt);
    void onSequenceOver();
    void showStart();
    void showStartAgain(float dt);
    void startPlaying();
    void LoadOneFight();
    void playTick(float dt);
    void delayOver(float dt);
    void delayDone(float dt);
    void leaveByTouch();
    void noteApplied(const p_action* action, bool hadCard, bool skipped);
    bool runSequence(const char* name);
    void dropAnimationCallback();
    int indexOf(const p_action* action) const;

    sc_fight* m_pFight;
    p_action* m_pCurrentAction;
    float m_fElapsed;
    float m_fPause;
    bool m_bOver;
    bool m_bStartShown;
    bool m_bPlaying;
    bool m_bPaused;
    p_reward* m_pReward;
    p_result_ranking* m_pRankResult;
    sTreasureRobResult m_robResult;
    int m_nResultValue1;
    int m_nResultValue2;
    int m_nDamageTotal;
    ZR_NodeShow* m_attackerCards[6];
    ZR_NodeShow* m_defenderCards[6];
    float m_fAttackerCenterY;
    float m_fDefenderCenterY;
    int m_nEnterIndexA;
    int m_nEnterIndexB;
    ZR_ActionTimeTable* m_pTimeTable;
    unsigned long long m_ReplayID;
    unsigned char m_Table;
    unsigned char m_ReplayType;
    bool m_IsDelayOver;
    bool m_bReplayRequested;
    bool m_bLeaving;
    bool m_bShowDamage;
    unsigned short m_nDungeonLevel;
    unsigned int m_nRandom;
    std::vector<ZR_AppliedAction> m_applied;

    cocos2d::extension::CCBAnimationManager* m_pAnimation;
    cocos2d::CCNode* m_pSlotA[6];
    cocos2d::CCNode* m_pSlotB[6];
    cocos2d::CCNode* m_pSlotBoss[6];
    cocos2d::CCNode* m_pMoreHide;
    cocos2d::CCNode* m_pMoreShow;
    cocos2d::CCNode* m_pNodeJump;
    cocos2d::CCNode* m_pNodeOtherRole;
    cocos2d::CCLabelTTF* m_pOtherRoleName;
    cocos2d::CCLabelTTF* m_pOtherRoleLevel;
    cocos2d::CCNode* m_pNodeRole;
    cocos2d::CCLabelTTF* m_pRoleName;
    cocos2d::CCLabelTTF* m_pRoleLevel;
    cocos2d::CCMenu* m_pMenu;
    cocos2d::CCNode* m_pNodeDungeon;
    cocos2d::CCLabelTTF* m_pLabelDungeonLevel;
    cocos2d::CCNode* m_pNodeNormal;
    cocos2d::CCNode* m_pNodeSpeed;
};

#endif
