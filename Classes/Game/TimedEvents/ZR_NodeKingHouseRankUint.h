#ifndef __ZR_NODEKINGHOUSERANKUINT_H__
#define __ZR_NODEKINGHOUSERANKUINT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}
class p_treaHouse_ranker;

// One row of an event ranking: the place, the role's name, its mark and up to three
// rewards of the place ("name*count" with icon and frame). Places 1 to 3 have layouts
// of their own, every other place the fourth.
class ZR_NodeKingHouseRankUint : public ZR_LayerWindow, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    enum
    {
        kRewardSlots = 3
    };

    // Autoreleased; null on failure.
    static ZR_NodeKingHouseRankUint* create(const p_treaHouse_ranker* ranker);
    // The layout of a row of place `rank`.
    static std::string layoutFor(unsigned int rank);

    virtual bool init(const p_treaHouse_ranker* ranker);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // The content size of "m_pNodeSize".
    cocos2d::CCSize getNodeSize();

    cocos2d::CCLabelTTF* getRankLabel() { return m_pRank; }
    cocos2d::CCLabelTTF* getNameLabel() { return m_pRoleName; }
    cocos2d::CCLabelTTF* getMarkLabel() { return m_pMark; }
    // Reward slot 0 to 2.
    cocos2d::CCLabelTTF* getRewardName(int slot) { return slot >= 0 && slot < kRewardSlots ? m_pItemName[slot] : nullptr; }
    cocos2d::CCSprite* getRewardIcon(int slot) { return slot >= 0 && slot < kRewardSlots ? m_pItemIcon[slot] : nullptr; }
    cocos2d::CCSprite* getRewardFrame(int slot) { return slot >= 0 && slot < kRewardSlots ? m_pFrame[slot] : nullptr; }
    // The layout this row was built from.
    const std::string& getLayoutFile() const { return m_layout; }

protected:
    ZR_NodeKingHouseRankUint();
    virtual ~ZR_NodeKingHouseRankUint();

private:
    void showSlot(int slot, bool shown);

    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCLabelTTF* m_pRank;
    cocos2d::CCLabelTTF* m_pRoleName;
    cocos2d::CCLabelTTF* m_pMark;
    cocos2d::CCLabelTTF* m_pItemName[kRewardSlots];
    cocos2d::CCSprite* m_pItemIcon[kRewardSlots];
    cocos2d::CCSprite* m_pFrame[kRewardSlots];
    p_treaHouse_ranker* m_pRanker;
    std::string m_layout;
};

#endif
