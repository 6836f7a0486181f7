#ifndef __ZR_LAYERDAILYGUILDITEM_H__
#define __ZR_LAYERDAILYGUILDITEM_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "Game/Window/ZR_LayerWindow.h"

class RewardTemplete;
namespace cocos2d { class CCLabelTTF; }

// One guild level of the guild reward table ("ccbfiles/obj_reward_familyunit_2.ccbi"):
// the level and its first three rewards.
class ZR_LayerDailyGuildItem : public ZR_LayerWindow, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    enum { kSlots = 3 };

    // Autoreleased; null on failure (or without a row).
    static ZR_LayerDailyGuildItem* create(RewardTemplete* row);

    virtual bool init(RewardTemplete* row);
    virtual void onResetWnd() {}
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    cocos2d::CCLabelTTF* getDay() const { return unit2day; }
    cocos2d::CCNode* getIcon(int k) const { return m_pIcons[k]; }
    cocos2d::CCLabelTTF* getDesc(int k) const { return m_pDescs[k]; }

protected:
    ZR_LayerDailyGuildItem();
    virtual ~ZR_LayerDailyGuildItem();

    cocos2d::CCNode* cellSize;
    cocos2d::CCLabelTTF* unit2day;
    cocos2d::CCNode* m_pIcons[kSlots];
    cocos2d::CCLabelTTF* m_pDescs[kSlots];
};

namespace zr_guild {

// A guild reward's text: a general "%s:%d" with its plain name (" " when
// unknown), an item "%s*%d" with its template's name; false (nothing written)
// for an unknown item template or another kind.
bool dailyRewardText(cocos2d::CCObject* value, std::string& out);
// Puts a reward's icon into `holder` and its text into `label`, showing each
// it fills; an item whose icon cannot be made leaves both hidden. Either may be null.
void placeDailyReward(cocos2d::CCObject* value, cocos2d::CCNode* holder, cocos2d::CCLabelTTF* label);

}  // namespace zr_guild

#endif
