#ifndef __ZR_LAYERRESULTHUARONG_H__
#define __ZR_LAYERRESULTHUARONG_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
struct p_reward;
struct sc_fight;

// The result of a played HuaRong stage fight over the battle scene: won or
// lost, the morale earned and up to five rewards; its button leaves the battle.
class ZR_LayerResultHuaRong : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kSlots = 5;

    // The fight and the reward stay the caller's.
    static ZR_LayerResultHuaRong* create(sc_fight* fight, p_reward* reward);
    virtual bool init(sc_fight* fight, p_reward* reward);

    void onCallGerClick(cocos2d::CCObject* sender);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCLabelTTF* getMorale() const { return m_pMorale; }
    cocos2d::CCLabelTTF* getItemName(int slot) const { return slot >= 0 && slot < kSlots ? m_pItemName[slot] : nullptr; }
    cocos2d::CCNode* getItem(int slot) const { return slot >= 0 && slot < kSlots ? m_pItem[slot] : nullptr; }

protected:
    ZR_LayerResultHuaRong();
    virtual ~ZR_LayerResultHuaRong();
    // The morale text: "+value" for a won fight, else "0".
    void showMorale(const sc_fight* fight, const p_reward* reward);
    // Fills the first `slots` slots in reward order; with hideRest the name
    // labels of slots without an entry are hidden.
    void fillSlots(const p_reward* reward, int slots, bool hideRest);

    cocos2d::CCLabelTTF* m_pMorale;
    cocos2d::CCNode* m_pItem[kSlots];
    cocos2d::CCLabelTTF* m_pItemName[kSlots];

private:
    bool m_bLeaving;
};

#endif
