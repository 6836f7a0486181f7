/*
 * Declares a window that gets its nodes and button handlers from a layout by name, through the two
 * reader interfaces it implements. A click handler sends a request, onServerMsgRecv takes the
 * reply, and a pair of protected methods plays the result: runStart with onStartEnded for a
 * divination or a change, CollectAnimStart with CollectAnimCallBack for a collect. The second of
 * each pair requests the divining info again.
 */
#ifndef __ZR_LAYERDIVINING_H__
#define __ZR_LAYERDIVINING_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
namespace extension { class CCBAnimationManager; }
}

// The divining screen: divine, change the waiting divination's fate for gold,
// collect its star soul, each answered with an animation; the counters are
// redrawn from the divining data after every reply.
class ZR_LayerDivining : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerDivining* create();

    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool init();
    // Works from the divining data alone, so it can be called at any time; init() calls it once
    // itself.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Detaches the timeline callback, which would otherwise keep the screen alive.
    virtual void cleanup();

    void onDetailClicked(cocos2d::CCObject* sender);
    void onChaneLifeClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onDivineClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onCollectClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // True while the "start" timeline runs.
    bool isBusy() const { return m_bBusy; }
    // The text of the last change, or empty; it stays after being shown, until the next accepted
    // start reply or any change reply.
    const std::string& getPendingNotice() const { return m_strNotice; }
    // These getters return the screen's own pointers without an extra reference; each is null if
    // the layout has no such node.
    cocos2d::CCLabelTTF* getStarTotal() { return m_pStarGerNum; }
    cocos2d::CCLabelTTF* getStarSoul() { return m_pGetStarGerNum; }
    cocos2d::CCLabelTTF* getDiveTime() { return m_pDiveTime; }
    cocos2d::CCLabelTTF* getChangeCost() { return m_pChangeCost; }
    cocos2d::CCNode* getNodeFail() { return m_pNodeFail; }
    cocos2d::CCNode* getNodeSuccess() { return m_pNodeSuccess; }
    cocos2d::CCNode* getNodeChange() { return m_pNodeChange; }
    cocos2d::CCNode* getNodeDivine() { return m_pNodeDivine; }
    cocos2d::CCNode* getNodeCollect() { return m_pNodeCollect; }
    cocos2d::CCSprite* getFlyingStar() { return m_pSpriteAnimStar; }

protected:
    // Protected, so that outside code goes through create().
    ZR_LayerDivining();
    virtual ~ZR_LayerDivining();

    void runStart();
    void onStartEnded();
    void CollectAnimStart();
    void CollectAnimCallBack();

    // Bound while the layout is read, and released in the destructor.
    cocos2d::CCLabelTTF* m_pStarGerNum;
    cocos2d::CCLabelTTF* m_pGetStarGerNum;
    cocos2d::CCLabelTTF* m_pDiveTime;
    cocos2d::CCLabelTTF* m_pChangeCost;
    cocos2d::CCNode* m_pNodeFail;
    cocos2d::CCNode* m_pNodeSuccess;
    cocos2d::CCNode* m_pNodeChange;
    cocos2d::CCNode* m_pNodeDivine;
    cocos2d::CCNode* m_pNodeCollect;
    cocos2d::CCSprite* m_pSpriteAnimStar;
    cocos2d::CCNode* m_pNodeStarEndPos;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
    // Layout positions of the star's flight, stored by init().
    cocos2d::CCPoint m_starEnd;
    cocos2d::CCPoint m_starStart;
    bool m_bBusy;
    std::string m_strNotice;
    // Star soul at the moment of the collect click.
    int m_nCollected;
};

#endif
