#ifndef __ZR_LAYERREWARDMORE_H__
#define __ZR_LAYERREWARDMORE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "ZR_LayerWindow.h"
#include "ZR_RewardRows.h"

namespace cocos2d { class CCArray; class CCLabelTTF; }

// The pop-up listing up to eight rewards (RewardTempleteValue) with icons, names and counts.
class ZR_LayerRewardMore : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    enum { kRows = 8 };

    // The rewards are copied; null or empty shows no row. Autoreleased; null on failure.
    static ZR_LayerRewardMore* create(cocos2d::CCArray* rewards);

    virtual bool init(cocos2d::CCArray* rewards);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Called on confirm with the pressed control as argument; not retained.
    void setCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // Font size of every bound name label.
    void setLabelFontSize(int size);
    // The layout read at creation.
    const char* getLayoutFile() const { return m_pLayout; }

    void onCommitClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

protected:
    ZR_LayerRewardMore();
    virtual ~ZR_LayerRewardMore();

    // "node1".."node8", "name1".."name8", "icon1".."icon8".
    ZR_RewardRows m_rows;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFuncO m_pSelector;
    cocos2d::CCArray* m_pRewards;
    const char* m_pLayout;
};

#endif
