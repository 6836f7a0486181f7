#ifndef __ZR_NODELIMITTIMEGODREWARD_H__
#define __ZR_NODELIMITTIMEGODREWARD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}

// One row of the prayer ranking with the place's reward: the place, the name, the
// score and up to three rewards, on the rank row layouts of the event rankings.
class ZR_NodeLimitTimeGodReward : public ZR_LayerWindow, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    enum
    {
        kRewardSlots = 3
    };

    // Autoreleased; null on failure.
    static ZR_NodeLimitTimeGodReward* create(const p_pray_ranker& entry);
    // The layout of a row of place `rank`.
    static std::string layoutFor(int rank);

    virtual bool init(const p_pray_ranker& entry);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    cocos2d::CCLabelTTF* getRankLabel() { return ranknum; }
    cocos2d::CCLabelTTF* getNameLabel() { return rolename; }
    cocos2d::CCLabelTTF* getMarkLabel() { return mark; }
    cocos2d::CCLabelTTF* getRewardName(int slot) { return slot >= 0 && slot < kRewardSlots ? m_pItemName[slot] : nullptr; }
    const std::string& getLayoutFile() const { return m_layout; }

protected:
    ZR_NodeLimitTimeGodReward();
    virtual ~ZR_NodeLimitTimeGodReward();

private:
    void showSlot(int slot, bool shown);

    p_pray_ranker m_entry;
    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCLabelTTF* ranknum;
    cocos2d::CCLabelTTF* rolename;
    cocos2d::CCLabelTTF* mark;
    cocos2d::CCSprite* m_pItemIcon[kRewardSlots];
    cocos2d::CCLabelTTF* m_pItemName[kRewardSlots];
    cocos2d::CCSprite* m_pFrame[kRewardSlots];
    std::string m_layout;
};

#endif
