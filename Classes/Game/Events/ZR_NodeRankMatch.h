#ifndef __ZR_NODERANKMATCH_H__
#define __ZR_NODERANKMATCH_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}
class RewardTempleteValue;
class ZR_RankMatchManager;
class ZR_RankMatchUnit;

// One row of a ranking page: the place (list position + 1), the role's name, its
// ranking value and up to two rewards with icon, quality frame and "name*count".
// Places 1 to 4 have layouts "<prefix>01" to "<prefix>04", every other index
// (negative ones too) the fourth; a negative index only measures the row.
class ZR_NodeRankMatch : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // The layout of row `index`: `prefix` followed by "0%d.ccbi".
    static std::string layoutFor(const char* prefix, int index);
    // The frame picture of an item type.
    static const char* frameForItemType(unsigned char itemType);

    // The content size of "m_pNodeSize".
    cocos2d::CCSize getUnitSize();

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeRankMatch();
    virtual ~ZR_NodeRankMatch();

    // Builds the row of list entry `index` of `manager` from the layouts `prefix`.
    bool initRow(int index, ZR_RankMatchManager* manager, const char* prefix);
    // The "mark" text of an entry with a name.
    virtual std::string markOf(ZR_RankMatchUnit* unit) = 0;
    // The "mark" text of an entry without a name.
    virtual const char* unnamedMark() = 0;

private:
    void fillReward(RewardTempleteValue* reward, cocos2d::CCLabelTTF* name, cocos2d::CCSprite* icon,
                    cocos2d::CCSprite* frame);

    cocos2d::CCNode* m_pNodeReward1;
    cocos2d::CCLabelTTF* itemname1;
    cocos2d::CCNode* m_pNodeReward2;
    cocos2d::CCLabelTTF* itemname2;
    cocos2d::CCLabelTTF* rolename;
    cocos2d::CCLabelTTF* mark;
    cocos2d::CCLabelTTF* ranknum;
    cocos2d::CCNode* m_pNodeSize;
    cocos2d::CCSprite* reward_frame1;
    cocos2d::CCSprite* itemIcon1;
    cocos2d::CCSprite* reward_frame2;
    cocos2d::CCSprite* itemIcon2;
};

#endif
