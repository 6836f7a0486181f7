#ifndef __ZR_LAYERWEBCHATINVITE_H__
#define __ZR_LAYERWEBCHATINVITE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The invitation picture: the login background, the app version, the
// player's invite code and a line naming the game server. It is rendered off
// screen, never shown.
class ZR_LayerWebChatInvite : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when its layout can't be read.
    static ZR_LayerWebChatInvite* create();

    virtual bool init();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void setInviteCode(const char* code);
    void setTextDetail(const char* text);

    cocos2d::CCLabelTTF* getLabelDetail() { return m_pLabelDetail; }
    cocos2d::CCLabelTTF* getInviteCodeLabel() { return m_pInviteCode; }
    cocos2d::CCLabelTTF* getLabelVersion() { return m_pLabelVersion; }
    cocos2d::CCNode* getFileNode() { return m_pFile; }

protected:
    ZR_LayerWebChatInvite();
    virtual ~ZR_LayerWebChatInvite();

    cocos2d::CCLabelTTF* m_pLabelDetail;
    cocos2d::CCLabelTTF* m_pInviteCode;
    cocos2d::CCLabelTTF* m_pLabelVersion;
    cocos2d::CCNode* m_pFile;
};

#endif
