/*
 * Pop-up layer that sends its own collect request after it is shown and closes through a single
 * commit path. The caller creates it from an encounter, sets the three Pre values and adds it to
 * the scene, in that order. The layout reader fills the node members and finds the button handler
 * through the two CCB interfaces. Two flags let the automatic commit wait for both the reply and
 * the animation.
 */
#ifndef __ZR_LAYERADVENTURECOLLECTREWARD_H__
#define __ZR_LAYERADVENTURECOLLECTREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCBAnimationManager; } }
class SerBuffer;
class ZR_ExplorerData;

// A levy an explore step has just found: collects it at once (10514) and, on
// the player's confirm or with auto-explore, hands over to the level-up window
// or the next step.
class ZR_LayerAdventureCollectReward : public ZR_LayerWindow,
                                       public cocos2d::extension::CCBMemberVariableAssigner,
                                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Returns an autoreleased layer, or null when the encounter is null or the layout cannot be
    // read.
    static ZR_LayerAdventureCollectReward* create(ZR_ExplorerData* encounter);
    virtual bool init(ZR_ExplorerData* encounter);

    // The role's state from before the explore step. Left at its initial 0, the level would count
    // as a gain on commit and open the level-up window.
    CC_SYNTHESIZE(int, m_PreLevel, PreLevel);
    CC_SYNTHESIZE(int, m_PreDis, PreDis);
    CC_SYNTHESIZE(int, m_PreEnergy, PreEnergy);

    void initFinish();
    void cs_explore_collect(unsigned short id);
    void sc_explore_scollect(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void animationOver();
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    virtual void onExit();

    bool isAnimationDone() const { return m_bAnimationDone; }
    bool isReplyReceived() const { return m_bReplyReceived; }
    unsigned short getChapterId() const { return m_nChapterId; }
    cocos2d::CCLabelTTF* getNameLabel() { return m_pName; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerAdventureCollectReward();
    virtual ~ZR_LayerAdventureCollectReward();

private:
    void commitSoon();
    void commitNow();

    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    // Set when the animation ends without committing at once; the reply handler reads it.
    bool m_bAnimationDone;
    bool m_bReplyReceived;
    bool m_bListening;
    cocos2d::CCNode* m_pCard;
    cocos2d::CCLabelTTF* m_pChapterName;
    cocos2d::CCLabelTTF* m_pName;
    // The encounter being collected; replies that carry another id are ignored.
    unsigned short m_nChapterId;
};

#endif
