#ifndef __ZR_LAYERVIPINFO_H__
#define __ZR_LAYERVIPINFO_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { namespace extension { class CCScrollView; } }

// What each VIP level grants: one tall layout in a vertical scroll view, the
// part of the role's own VIP level switched visible.
class ZR_LayerVipInfo : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerVipInfo* create();

    // Reads "ccbfiles/gui_main_vip.ccbi", then "ccbfiles/obj_vip_des.ccbi" into the scroll view.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClicked(cocos2d::CCObject* sender);

    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }

protected:
    ZR_LayerVipInfo();
    virtual ~ZR_LayerVipInfo();

    cocos2d::CCNode* m_pVipContainer;
    cocos2d::CCNode* cellSize;
    cocos2d::extension::CCScrollView* m_pScrollView;
    // The role's VIP level as decimal text: the name of the level's node.
    std::string m_VipText;
};

#endif
