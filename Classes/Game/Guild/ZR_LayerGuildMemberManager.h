/*
 * Declares the pop-up through which one guild member is managed. The target's name and role id are
 * handed to create and kept in the object for the handlers that act on that member. Layout nodes
 * reach the fields through the assigner interface, and button presses reach the handlers through
 * the two resolver interfaces. Replies from the server come back through one receiver.
 */
#ifndef __ZR_LAYERGUILDMEMBERMANAGER_H__
#define __ZR_LAYERGUILDMEMBERMANAGER_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; namespace extension { class CCControlButton; } }

// The member management pop-up: expel, promote, demote, hand over, impeach.
class ZR_LayerGuildMemberManager : public ZR_LayerWindow,
                                   public cocos2d::extension::CCBMemberVariableAssigner,
                                   public cocos2d::extension::CCBSelectorResolver
{
public:
    // The constructor is protected, so outside code obtains a pop-up here, already tied to one
    // member.
    static ZR_LayerGuildMemberManager* create(const char* memberName, unsigned int memberRoleID);
    virtual bool init(const char* memberName, unsigned int memberRoleID);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // Handlers taking just a sender fit the menu item resolver; those that also take a
    // CCControlEvent fit the control resolver. Changing a signature means moving the entry to the
    // other resolver.
    void onCloseClicked(cocos2d::CCObject* sender);
    // Expels the member.
    void onKickClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTurnUpClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTurnDownClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTurnOverClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    // Handing over takes two steps: onTurnOverClicked is the button's handler, and this one
    // answers the confirmation. Cancelling has an empty body.
    void onConfirmTurnOverClicked(cocos2d::CCObject* sender);
    void onCancelTurnOverClicked(cocos2d::CCObject* sender) {}
    // Impeaches the leader.
    void onKickClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LayerGuildMemberManager();
    virtual ~ZR_LayerGuildMemberManager();

private:
    cocos2d::extension::CCControlButton* m_pButtonKick;
    cocos2d::extension::CCControlButton* m_pButtonTurnDown;
    cocos2d::extension::CCControlButton* m_pButtonTurnUp;
    cocos2d::extension::CCControlButton* m_pButtonTurnOver;
    cocos2d::extension::CCControlButton* m_pButtonTurnKick;
    cocos2d::CCLabelTTF* m_pMemberName;
    std::string memberName;
    unsigned int memberRoleID;
};

#endif
