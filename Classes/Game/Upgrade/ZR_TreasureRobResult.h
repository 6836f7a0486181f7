#ifndef __ZR_TREASUREROBRESULT_H__
#define __ZR_TREASUREROBRESULT_H__

#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Window/ZR_LayerWindowEx.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCControlButton; } }

// Shown over the battle scene when a robbing fight's replay ends: the outcome
// against whom, whether the fragment was taken, which one, the reputation,
// and fight again, back and compare.
class ZR_TreasureRobResult : public ZR_LayerWindowEx
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_TreasureRobResult* create();

    virtual void onResetWnd();
    virtual void onInitDidFinish();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Copies the result and fills the window; once, right after create.
    void setTreasureRobData(sTreasureRobResult* result);

    void onClickFight(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onClickBack(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onClickCompare(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    const sTreasureRobResult& getResult() const { return m_result; }
    cocos2d::CCLabelTTF* getResultDes() const { return m_pResultDes; }
    cocos2d::CCLabelTTF* getGoods() const { return m_pGoods; }
    cocos2d::CCLabelTTF* getDes() const { return m_pDes; }
    cocos2d::CCLabelTTF* getRepute() const { return m_pRepute; }
    cocos2d::extension::CCControlButton* getFightButton() const { return m_pFight; }

protected:
    ZR_TreasureRobResult();
    virtual ~ZR_TreasureRobResult();

    // Leaves the battle scene once; false when a leaving button was already tapped.
    bool leave();

    sTreasureRobResult m_result;
    cocos2d::CCLabelTTF* m_pResultDes;
    cocos2d::CCLabelTTF* m_pGoods;
    cocos2d::CCLabelTTF* m_pDes;
    cocos2d::CCLabelTTF* m_pRepute;
    cocos2d::extension::CCControlButton* m_pFight;
    bool m_bClicked;
};

#endif
