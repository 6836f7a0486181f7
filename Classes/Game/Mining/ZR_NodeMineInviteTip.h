#ifndef __ZR_NODEMINEINVITETIP_H__
#define __ZR_NODEMINEINVITETIP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; }

// The tag it carries among its parent's children.
enum { kZRNodeMineInviteTipTag = 1001 };

// The main screen's mine-guard invitation badge (tag 1001): shown while
// invitations wait; a tap asks for the list, one request at a time.
class ZR_NodeMineInviteTip : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_NodeMineInviteTip* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onMineInviteClick(cocos2d::CCObject* sender);
    void RefreshMessageCallback(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    bool mayRequest() const { return mayRequestList; }

protected:
    ZR_NodeMineInviteTip();
    virtual ~ZR_NodeMineInviteTip();

private:
    cocos2d::CCNode* m_pNodeNum;
    cocos2d::CCLabelFX* m_pInviteNum;
    bool mayRequestList;
};

#endif
