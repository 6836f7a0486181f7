#ifndef __ZR_NODESHOW_H__
#define __ZR_NODESHOW_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d {
class CCSprite;
class CCSpriteFrame;
class CCProgressTimer;
class CCLabelTTF;
namespace extension { class CCBAnimationManager; }
}
struct p_fighter;
struct p_action;
class ZR_ActionManager;

// The card of one fighter on the battlefield: picture, kingdom, quality frame,
// name, hit-point and anger bars and a details panel. It keeps its own copy of
// the fighter and plays the actions whose actor it is.
class ZR_NodeShow : public cocos2d::CCNode,
                    public cocos2d::extension::CCBSelectorResolver,
                    public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    // side 0 an attacker, 1 a defender; `scene` shows effects and numbers.
    static ZR_NodeShow* createZR_NodeShow(p_fighter* fighter, int side, cocos2d::CCNode* scene);

    virtual bool init(p_fighter* fighter, int side, cocos2d::CCNode* scene);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual ZR_ActionManager* getFightActionManager() { return m_pActionManager; }
    virtual void setFightActionManager(ZR_ActionManager* manager);

    void startAction(p_action* action);
    // Runs a sequence of the card's layout; false when it has none of that name.
    bool callAnimationByName(const char* name);
    p_fighter* getFighter() { return m_pFighter; }
    int getSide() const { return m_nSide; }
    void changeBoold(int delta);
    void changeBooldPercentage(int percent);
    void changeSp(int delta);
    void whenDead();
    cocos2d::CCNode* getDamageNode() { return m_pDamage; }
    void setDetailShow(bool show);
    bool isDetailShow() const { return m_bDetail; }
    void setBoss(bool boss);
    bool getBoss() const { return m_bBoss; }
    void setSpriteFrame(cocos2d::CCSpriteFrame* frame);

    // The bars' percentages as shown (0 with a zero maximum).
    float getHpPercentage() const;
    float getSpPercentage() const;
    const char* getNameText() const;
    cocos2d::CCSprite* getEliteNode() { return m_pElite; }
    cocos2d::CCNode* getDetailNode() { return m_pMoreInfo; }

    // Percentage of hit points, 0 when the maximum is 0.
    static int hpPercent(int hp, unsigned int hpMax);

protected:
    ZR_NodeShow();
    virtual ~ZR_NodeShow();

    p_fighter* m_pFighter;
    int m_nSide;
    cocos2d::extension::CCBAnimationManager* m_pAnimation;
    ZR_ActionManager* m_pActionManager;
    cocos2d::CCProgressTimer* m_pHpBar;
    cocos2d::CCProgressTimer* m_pSpBar;
    bool m_bBoss;
    bool m_bDetail;

    cocos2d::CCSprite* m_pSpriteFace;
    cocos2d::CCSprite* m_pBlood;
    cocos2d::CCSprite* m_pCamp;
    cocos2d::CCSprite* m_pElite;
    cocos2d::CCSprite* m_pCard;
    cocos2d::CCNode* m_pDamage;
    cocos2d::CCLabelTTF* m_pGerName;
    cocos2d::CCSprite* m_pSp;
    cocos2d::CCNode* m_pMoreInfo;
};

// The floating number of a hit-point change: red damage, green healing,
// yellow critical. It removes itself when its animation ends.
class ZR_NodeDamage : public cocos2d::CCNode,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_NodeDamage* create(int value, bool crit);
    virtual bool init(int value, bool crit);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onExit();
    void whenShowOver();
    cocos2d::CCNode* getNumberNode() { return m_pNumber; }

protected:
    ZR_NodeDamage();
    virtual ~ZR_NodeDamage();
    cocos2d::CCNode* m_pNumber;
    cocos2d::extension::CCBAnimationManager* m_pAnimation;
};

#endif
