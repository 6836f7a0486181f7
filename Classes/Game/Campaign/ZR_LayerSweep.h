#ifndef __ZR_LAYERSWEEP_H__
#define __ZR_LAYERSWEEP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenu; }
struct p_reward;

// The gains of a sweep, one row per fight shown one after another; at the
// end it says why fewer than ten fights were swept and unlocks its buttons.
class ZR_LayerSweep : public ZR_LayerWindow,
                      public cocos2d::extension::CCBMemberVariableAssigner,
                      public cocos2d::extension::CCBSelectorResolver,
                      public cocos2d::extension::CCScrollViewDelegate
{
public:
    // Takes the malloc'ed array of `count` records (null when 0) and frees it.
    static ZR_LayerSweep* create(p_reward* records, unsigned short count);
    virtual bool init(p_reward* records, unsigned short count);

    void setCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    // Row `row` (its tag is its index) has been shown.
    void showOver(cocos2d::CCNode* row);
    void onCloseClick(cocos2d::CCObject* sender);
    void onOverClick(cocos2d::CCObject* sender, unsigned int event);

    unsigned short getCount() const { return m_nCount; }
    bool isOver() const { return m_bOver; }

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

protected:
    ZR_LayerSweep();
    virtual ~ZR_LayerSweep();

private:
    void showEnd();
    void close();

    cocos2d::extension::CCScrollView* m_pScoller;
    cocos2d::CCLabelTTF* m_pEnergyLow;
    cocos2d::CCNode* m_pOver;
    p_reward* m_pRecords;
    unsigned short m_nCount;
    cocos2d::CCSize m_rowSize;
    cocos2d::CCMenu* m_pNodeMenu;
    cocos2d::CCNode* m_pNodeEnd;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFunc m_pCallback;
    bool m_bOver;
};

#endif
