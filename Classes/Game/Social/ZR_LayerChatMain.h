#ifndef __ZR_LAYERCHATMAIN_H__
#define __ZR_LAYERCHATMAIN_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCSprite; }

// The chat button that floats over the main hub ("ccbfiles/obj_chat_btn.ccbi").
class ZR_LayerChatMain : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerChatMain* create();

    // Reads the layout and puts the button in the top right corner of the screen.
    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_LayerChatMain();
    virtual ~ZR_LayerChatMain();

    cocos2d::CCNode* m_pRootNode;
    cocos2d::CCSprite* m_pSprite;
};

#endif
