/*
 * Declares a display card that is made through create() and filled once by init() from a type, a
 * quality and a dead flag. The card is its own layout owner: the reader binds nodes through the
 * assigner interface, and both selector resolvers give null.
 */
#ifndef __ZR_NODEREPLAYGERUNITE_H__
#define __ZR_NODEREPLAYGERUNITE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; class CCLabelFX; }

// A small general card of the replay result: face, quality frame and colour,
// elite badge, name and the dead mark. It shows no level.
class ZR_NodeReplayGerUnite : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // The result is autoreleased, so a caller that keeps it must retain it or add it to a parent.
    // Null means the layer or its layout could not be set up.
    static ZR_NodeReplayGerUnite* create(unsigned short typeId, unsigned short quality, unsigned short level,
                                         bool dead);

    virtual bool init(unsigned short typeId, unsigned short quality, unsigned short level, bool dead);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The getters lend the card's own pointers without retaining them; a result is null when the
    // layout had no such node.
    cocos2d::CCSprite* getQualitySprite() const { return sprite_quality; }
    cocos2d::CCSprite* getEliteSprite() const { return sprite_elite; }
    cocos2d::CCLabelFX* getNameLabel() const { return name; }
    cocos2d::CCLabelFX* getLevelLabel() const { return level; }
    cocos2d::CCNode* getDeadMark() const { return m_pNodeIsDead; }

protected:
    // Protected, so that cards come from create() and go away through release().
    ZR_NodeReplayGerUnite();
    virtual ~ZR_NodeReplayGerUnite();

    cocos2d::CCSprite* sprite_face;
    cocos2d::CCSprite* sprite_quality;
    cocos2d::CCSprite* sprite_elite;
    cocos2d::CCLabelFX* name;
    cocos2d::CCLabelFX* level;
    cocos2d::CCNode* m_pNodeIsDead;
};

#endif
