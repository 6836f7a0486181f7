#ifndef __ZR_LAYERROLEINFOHEADER_H__
#define __ZR_LAYERROLEINFOHEADER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The strip at the top of the main hub that shows the role at a glance.
class ZR_LayerRoleInfoHeader : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerRoleInfoHeader* create();

    // Reads "ccbfiles/gui_role_header.ccbi" and fills it from the role data.
    virtual bool init();
    // Writes the role's name and level into their labels.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerRoleInfoHeader();
    virtual ~ZR_LayerRoleInfoHeader();

    cocos2d::CCLabelTTF* roleName;
    cocos2d::CCLabelTTF* roleLevel;
};

#endif
