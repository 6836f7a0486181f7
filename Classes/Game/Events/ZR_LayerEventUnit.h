#ifndef __ZR_LAYEREVENTUNIT_H__
#define __ZR_LAYEREVENTUNIT_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayerColor;
class CCMenuItemImage;
}
class SerBuffer;

// One unit of an activity page: what it gives (and, for the exchanges, types 1
// and 5, what it costs), the times left and the draw or exchange button. Every
// row hears 11921 and 11940 and redraws from the manager; only the row whose
// draw the reply answers shows the reward.
class ZR_LayerEventUnit : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kSlots = 4;
    static const int kCovers = 3;

    // Autoreleased; null on failure.
    static ZR_LayerEventUnit* create(int activityType);
    // The row layout of an activity type.
    static std::string layoutFor(int activityType);

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(int activityType);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCSize getUnitSize();
    void setActivityAndUnit(int activityID, int drawID);
    bool addIcon(short templateID, int count, int* slot, int level, int rank, bool isGeneral);
    void onClickCollect(cocos2d::CCObject* sender);
    void cs_activity_draw(unsigned short activityID, unsigned short drawID);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void sc_activity_draw(SerBuffer* reply);

    cocos2d::CCLabelTTF* getCanCollect() { return m_pCancollect; }
    cocos2d::CCLabelTTF* getMoney(int i) { return i >= 0 && i < kSlots ? m_pMoney[i] : nullptr; }
    cocos2d::CCNode* getIconHolder(int i) { return i >= 0 && i < kSlots ? m_pIcon[i] : nullptr; }
    cocos2d::CCLayerColor* getCover(int i) { return i >= 0 && i < kCovers ? m_pNodeCover[i] : nullptr; }
    cocos2d::CCMenuItemImage* getCollectButton() { return m_pCollectBt; }

protected:
    ZR_LayerEventUnit();
    virtual ~ZR_LayerEventUnit();

    bool isExchange() const { return m_activityType == 1 || m_activityType == 5; }
    // The reward pop-up of this row's successful draw, pushed onto the hall.
    void showReward();
    void redraw(bool ownDraw);

private:
    int m_activityType;
    cocos2d::CCLabelTTF* m_pCancollect;
    cocos2d::CCLabelTTF* m_pMutilCollect;
    cocos2d::CCLabelTTF* m_pMoney[kSlots];
    cocos2d::CCNode* m_pIcon[kSlots];
    cocos2d::CCLayerColor* m_pNodeCover[kCovers];
    cocos2d::CCMenuItemImage* m_pCollectBt;
    int m_activityID;
    int m_drawID;
    cocos2d::CCNode* size;
};

#endif
