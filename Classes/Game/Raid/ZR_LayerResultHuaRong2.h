#ifndef __ZR_LAYERRESULTHUARONG2_H__
#define __ZR_LAYERRESULTHUARONG2_H__

#include "Game/Raid/ZR_LayerResultHuaRong.h"

// The quick result of a skipped HuaRong stage fight over the stage-run
// screen: won or lost, the stage, the morale earned and up to four rewards.
// Closing it lets the run screen go on.
class ZR_LayerResultHuaRong2 : public ZR_LayerResultHuaRong
{
public:
    static const int kQuickSlots = 4;

    // Takes the fight and the reward (nothing plays them) and frees them.
    static ZR_LayerResultHuaRong2* create(sc_fight* fight, p_reward* reward, int stage);
    virtual bool init(sc_fight* fight, p_reward* reward, int stage);

    void onCloseClick(cocos2d::CCObject* sender);
    void onCommitClicked(cocos2d::CCObject* sender, unsigned int event);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCNode* getWin() const { return m_pWin; }
    cocos2d::CCNode* getLose() const { return m_pLose; }
    cocos2d::CCLabelTTF* getDungeon() const { return m_pDungeon; }

protected:
    ZR_LayerResultHuaRong2();
    virtual ~ZR_LayerResultHuaRong2();

private:
    void close();

    cocos2d::CCNode* m_pWin;
    cocos2d::CCNode* m_pLose;
    cocos2d::CCLabelTTF* m_pDungeon;
    sc_fight* m_pFight;
    p_reward* m_pReward;
    int m_nStage;
};

#endif
