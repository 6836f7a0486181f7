#ifndef __ZR_NODEHULAODAMAGE_H__
#define __ZR_NODEHULAODAMAGE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "base_nodes/CCNode.h"

namespace cocos2d {
class CCLabelTTF;
namespace extension { class CCBAnimationManager; }
}

// One hit on a boss: the damage in red digit images after a minus sign and the
// attacker's name; plays its layout's timeline once and then removes itself.
class ZR_NodeHulaoDamage : public cocos2d::CCNode,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when its layout cannot be read. The caller places and adds it.
    static ZR_NodeHulaoDamage* create(int damage, const char* name);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The timeline's completion call holds the widget only while it is on the stage.
    virtual void onEnter();
    virtual void onExit();

    // The timeline has ended.
    void whenShowOver();

    cocos2d::CCNode* getNumber() const { return m_pNumber; }
    cocos2d::CCLabelTTF* getAttackName() const { return m_pAttackName; }

protected:
    ZR_NodeHulaoDamage();
    virtual ~ZR_NodeHulaoDamage();
    bool init(int damage, const char* name);

    cocos2d::CCNode* m_pNumber;
    cocos2d::CCLabelTTF* m_pAttackName;
    cocos2d::extension::CCBAnimationManager* m_pAnimation;
};

#endif
