#ifndef __ZR_NODEBLESSONCE_H__
#define __ZR_NODEBLESSONCE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
}
class ZR_RewardData;
struct p_items;

// One set-off's card in the results window: "第%d次祈福" and up to four rewards.
class ZR_NodeBlessOnce : public ZR_LayerWindow, public cocos2d::extension::CCBMemberVariableAssigner
{
public:
    enum
    {
        kSlots = 4
    };
    struct Slot
    {
        cocos2d::CCNode* root;
        cocos2d::CCNode* holder;
        cocos2d::CCSprite* fragment;
        cocos2d::CCLabelTTF* name;
    };

    // Autoreleased; null on failure.
    static ZR_NodeBlessOnce* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual unsigned short getBlessTimes() const { return m_nBlessTimes; }

    // Takes (retains) the set-off's bundle and its number, 1 for the first, and redraws.
    void setRewardData(ZR_RewardData* reward, unsigned short times);
    // The content size of "size".
    cocos2d::CCSize getNodeSize();
    const Slot& getSlot(int i) const { return m_slots[i]; }
    cocos2d::CCLabelTTF* getTitle() { return m_pTitle; }

protected:
    ZR_NodeBlessOnce();
    virtual ~ZR_NodeBlessOnce();

    void initOneItem(Slot& slot, const p_items& entry);

private:
    Slot m_slots[kSlots];
    ZR_RewardData* m_pReward;
    cocos2d::CCLabelTTF* m_pTitle;
    cocos2d::CCNode* m_pSize;
    unsigned short m_nBlessTimes;
};

#endif
