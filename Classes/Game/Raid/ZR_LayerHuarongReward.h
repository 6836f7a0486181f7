#ifndef __ZR_LAYERHUARONGREWARD_H__
#define __ZR_LAYERHUARONGREWARD_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }
class ZR_NodeHuarongCard;

// The HuaRong pass reward: three cards, one turned by the player, the claim
// 11370/11371, the reward pop-up, then the other two cards.
class ZR_LayerHuarongReward : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerHuarongReward* create();
    // Adds a new screen to the running scene at `zOrder` unless one is on it already;
    // the screen added, else null.
    static ZR_LayerHuarongReward* showOnce(int zOrder);
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Shows the next pass-reward stage count from xml/huarong_pass_reward.xml, or "暂无".
    void getNexNum();
    // The chosen card has turned: the confirm button, then the reward pop-up.
    void turnAllFront();
    // After the reward pop-up: the other two cards turn.
    void onTurnCallback(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // The card of column 0-2, or null.
    ZR_NodeHuarongCard* cardAt(int column);
    // RewardTempleteValue entries of the last claim.
    cocos2d::CCArray* getRewardList() { return m_pRewardList; }

protected:
    ZR_LayerHuarongReward();
    virtual ~ZR_LayerHuarongReward();
    // Starts the flip of the two cards that were not tapped.
    void turnOthers();

    cocos2d::CCNode* m_pNodeCommit;
    cocos2d::CCLabelTTF* m_pNextRewardLevel;
    cocos2d::CCNode* m_pRewardItem1;
    cocos2d::CCNode* m_pRewardItem2;
    cocos2d::CCNode* m_pRewardItem3;
    cocos2d::CCArray* m_pRewardList;
};

#endif
