#ifndef __ZR_LAYERUNIONBOSSBATTLE_H__
#define __ZR_LAYERUNIONBOSSBATTLE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "SerBuffer.h"

class SerBuffer;
namespace cocos2d { class CCLabelTTF; class CCProgressTimer; class CCSprite; }
namespace cocos2d { namespace extension { class CCBAnimationManager; class CCControlButton; } }
class SerBuffer;

// The screen in front of the guild boss at CurBossPos: its animation, name,
// level and blood, the attacks left and the fight window's time; the attack,
// the damage numbers of every member's attack on it and its leaderboard.
// In check mode there is no attack.
class ZR_LayerUnionBossBattle : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kNoticeTag = 654321 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerUnionBossBattle* create(bool isCheck);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(bool isCheck);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnLeaderBoard(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onBtnBattle(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void TimeTick(float dt);

    cocos2d::CCProgressTimer* getBloodBar() const { return m_pBlood; }
    cocos2d::CCNode* getDamageZone() const { return damagezone; }
    bool isCheck() const { return m_bCheck; }
    cocos2d::extension::CCBAnimationManager* getBossAnimation() const { return m_pBossAnimation; }
    cocos2d::extension::CCControlButton* getAttackButton() const { return m_pBtnBattle; }
    // "left/allowed" attacks.
    cocos2d::CCLabelTTF* getAttacksLabel() const { return m_pLabelBattleNum; }

protected:
    ZR_LayerUnionBossBattle();
    virtual ~ZR_LayerUnionBossBattle();

    void onAttackReply(SerBuffer* buffer);
    void onAttackPush(SerBuffer* buffer);
    void onDeadPush(SerBuffer* buffer);
    void playBeAttack();

    cocos2d::CCSprite* m_pBloodBar;
    cocos2d::CCLabelTTF* m_pLabelBossBlood;
    cocos2d::CCLabelTTF* m_pLabelBossLevel;
    cocos2d::CCLabelTTF* m_pLabelTime;
    cocos2d::CCLabelTTF* m_pLabelTimeDes;
    cocos2d::extension::CCControlButton* m_pBtnBattle;
    cocos2d::CCLabelTTF* m_pLabelBattleNum;
    cocos2d::CCProgressTimer* m_pBlood;
    cocos2d::CCNode* m_pNodeBoss;
    cocos2d::extension::CCBAnimationManager* m_pBossAnimation;
    cocos2d::CCNode* damagezone;
    cocos2d::CCLabelTTF* m_pLabelTitle;
    bool m_bCheck;
};

// The blood bar's fill for that blood: 0 when the maximum is 0.
float zr_bossBloodPercent(unsigned long long cur, unsigned long long max);
// Where a damage number goes along a zone side of `extent` points, from a
// random value: 0 for a side under one point.
int zr_bossDamageOffset(float extent, int random);

#endif
