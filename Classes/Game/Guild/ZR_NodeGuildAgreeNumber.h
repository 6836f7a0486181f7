/*
 * Declares a row that serves as the member assigner and selector resolver for its own layout, so a
 * CocosBuilder reader can hand it nodes and ask it for click handlers. The request record enters
 * through create and init and stays readable through getRequest, which lets a handler find out
 * which request a row stands for.
 */
#ifndef __ZR_NODEGUILDAGREENUMBER_H__
#define __ZR_NODEGUILDAGREENUMBER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class ZR_GuildRequestTemplete;

// One join request: name, level, fight power, request time, and an agree button.
class ZR_NodeGuildAgreeNumber : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    // Null request: an empty row, only for its size. The row holds the request record.
    static ZR_NodeGuildAgreeNumber* create(ZR_GuildRequestTemplete* request);
    virtual bool init(ZR_GuildRequestTemplete* request);
    cocos2d::CCSize get_node_size();
    // Lends the pointer without adding a reference, so a caller that keeps the record beyond the
    // row's life must retain it. It can be null, since an empty row has no request.
    ZR_GuildRequestTemplete* getRequest() const { return m_pRequest; }

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onAgreeClick(cocos2d::CCObject* sender);
    void onLeaveGuildScreens(cocos2d::CCObject* sender);
    // Has the menu handler signature and an empty body, so choosing it changes nothing.
    void onStay(cocos2d::CCObject* sender) {}

protected:
    // Construction and destruction are protected: outside code goes through create and ends a row
    // with release, not delete.
    ZR_NodeGuildAgreeNumber();
    virtual ~ZR_NodeGuildAgreeNumber();

private:
    cocos2d::CCLabelTTF* RoleName;
    cocos2d::CCLabelTTF* RoleLv;
    cocos2d::CCLabelTTF* Power;
    cocos2d::CCLabelTTF* AskJoinTime;
    cocos2d::CCNode* nodeSize;
    ZR_GuildRequestTemplete* m_pRequest;
};

#endif
