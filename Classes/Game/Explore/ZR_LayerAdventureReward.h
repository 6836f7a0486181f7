/*
 * Result window for one explore step, filled by setters and driven by the end of its own
 * animation. It takes no button handlers: both resolvers return null, and touches are claimed by
 * the layer itself. The values given to setHasNext and setIsUpdate are kept until onAnimationOver
 * uses them to pick what follows.
 */
#ifndef __ZR_LAYERADVENTUREREWARD_H__
#define __ZR_LAYERADVENTUREREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCBAnimationManager; } }

// What one explore step gave; when its animation ends it closes and opens what
// comes next: the collect pop-up for a levy, the detail node for another
// encounter, the level-up window, or the next automatic step.
class ZR_LayerAdventureReward : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased, or null when the layout cannot be read.
    static ZR_LayerAdventureReward* create();
    virtual bool init();

    void setRoleExp(int value);
    void setGerExp(int value);
    void setConin(int value);
    void setCrit(unsigned char multiple);
    // Besides switching the full notice, this decides whether onAnimationOver opens an encounter.
    void setHasNext(bool found);
    void setIsUpdate(int level, int discoveryTimes, int energy);
    bool getHasNext() const { return m_bHasNext; }

    void onAnimationOver();
    // The nodes returned here and below come from the layout and are null if it does not name
    // them.
    cocos2d::CCNode* getFullNotice() { return m_pNodeFull; }
    cocos2d::CCNode* getCritNode() { return m_pNodeCrit; }
    cocos2d::CCLabelTTF* getCritLabel() { return m_pCrit; }

    virtual void registerWithTouchDispatcher();
    virtual bool ccTouchBegan(cocos2d::CCTouch* pTouch, cocos2d::CCEvent* pEvent);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }

protected:
    ZR_LayerAdventureReward();
    virtual ~ZR_LayerAdventureReward();

private:
    cocos2d::CCLabelTTF* m_pRoleExp;
    cocos2d::CCLabelTTF* m_pGerExp;
    cocos2d::CCLabelTTF* m_pCoin;
    cocos2d::CCLabelTTF* m_pCrit;
    cocos2d::CCNode* m_pNodeFull;
    cocos2d::CCNode* m_pNodeCrit;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    bool m_bHasNext;
    // Level, discovery and energy from before the step; they are handed unchanged to whichever
    // pop-up opens next.
    int m_nLevel;
    int m_nDiscovery;
    int m_nEnergy;
};

#endif
