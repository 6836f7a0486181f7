#ifndef __ZR_ACTIONMANAGER_H__
#define __ZR_ACTIONMANAGER_H__

#include <map>
#include <string>

#include "cocoa/CCGeometry.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
struct p_action;
struct ZR_Action;
class ZR_NodeShow;

// Where an effect goes: 0 stays where it starts, 1 flies to its end.
enum effectPosType
{
    kEffectAt = 0,
    kEffectFly = 1
};

// Plays the actions of one card: the special effect (pausing the fight), the
// card's animation, the effects and sounds, then what the action's flags and
// changes say about the card (stun, anger, hit points with a number, death).
class ZR_ActionManager : public cocos2d::CCObject
{
public:
    ZR_ActionManager(ZR_NodeShow* card, cocos2d::CCNode* scene);
    virtual ~ZR_ActionManager();

    virtual p_action* getList() { return List; }
    virtual void setList(p_action* action) { List = action; }

    void playKillTheAnimation(p_action* action);
    // Plays List on the card; `changes` false leaves out the hit-point and
    // anger steps (a skip has applied them already).
    void goPlay(bool changes = true);
    void goReStart();
    void AttackactionOver(ZR_Action* templete);
    void effect(const char* name, cocos2d::CCPoint& from, cocos2d::CCPoint& to, float startTime, float time,
                int flip, effectPosType type);
    void addReelEffct();
    void delReelEffect();
    void addAngryEffct();
    void delAngryffect();
    static cocos2d::CCNode* buildNode(const char* name);
    static const std::string* readFileNode(const char* name);
    void stopEmit(cocos2d::CCNode* node);
    void removeNodeAndCleanUp(cocos2d::CCNode* node);

    bool isDead() const { return m_bDead; }
    bool isDying() const { return m_bDying; }
    // The card is going away: no more calls into it.
    void detach() { card = nullptr; }

private:
    void specialEffectOver(cocos2d::CCNode* node);
    void placeDeathMarker(cocos2d::CCNode* node);
    cocos2d::CCPoint slotPoint(ZR_NodeShow* which) const;

    ZR_NodeShow* card;
    cocos2d::CCNode* scene;
    bool m_bDead;
    bool m_bDying;
    p_action* List;
    static std::map<std::string, std::string> m_pCCBiCache;
};

#endif
