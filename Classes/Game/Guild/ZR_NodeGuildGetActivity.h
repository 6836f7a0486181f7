/*
 * Declares a row that leaves its nodes and their drawing to a MemberCard and itself handles layout
 * callbacks and clicks. The member passed to create is both what the card shows and whom the
 * receive click refers to.
 */
#ifndef __ZR_NODEGUILDGETACTIVITY_H__
#define __ZR_NODEGUILDGETACTIVITY_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSprite; }
class ZR_GuildMemberTemplete;

// One energy gift received: the giver's member card and a receive button.
class ZR_NodeGuildGetActivity : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    // Null member: an empty row, only for its size. The row holds the member record.
    static ZR_NodeGuildGetActivity* create(ZR_GuildMemberTemplete* member, bool viewerIsOwner);
    virtual bool init(ZR_GuildMemberTemplete* member, bool viewerIsOwner);
    cocos2d::CCSize get_node_size();

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Empty, yet resolved by name for the layout, so a click on it has no effect.
    void onMemberFunctionClicked(cocos2d::CCObject* sender) {}
    void onGiveActivityClicked(cocos2d::CCObject* sender);
    void onDetailClicked(cocos2d::CCObject* sender) {}

protected:
    // Protected, so outside code has to use create and release the row rather than delete it.
    ZR_NodeGuildGetActivity();
    virtual ~ZR_NodeGuildGetActivity();

private:
    // Held by value, so the card lives exactly as long as the row. This needs its full definition,
    // hence the include instead of a forward declaration.
    zr_guild::MemberCard m_Card;
    bool m_bViewerIsOwner;
    // Retained in init and released in the destructor; null in an empty row.
    ZR_GuildMemberTemplete* m_pMember;
};

#endif
