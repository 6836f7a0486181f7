/*
 * Declares a window that is its own layout binder and selector resolver, so one object receives
 * the nodes and the taps of its layout. Creation goes through create(), as the constructor is
 * protected; after that onResetWnd brings the buttons in line with the current guild data.
 * Handlers taking a CCControlEvent serve control buttons, while those with a sender alone serve
 * menu items or the answers of a question box.
 */
#ifndef __ZR_LAYERGUILDMANAGER_H__
#define __ZR_LAYERGUILDMANAGER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { namespace extension { class CCControlButton; } }

// The guild management pop-up: rank, member verification, leaving, disbanding.
class ZR_LayerGuildManager : public ZR_LayerWindow,
                             public cocos2d::extension::CCBMemberVariableAssigner,
                             public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerGuildManager* create();
    virtual bool init();

    // The question the leave button asks.
    static const char* leaveText();

    // Can be repeated at will: it derives the button states from the current data and closes the
    // window if the role has no guild.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);
    void onTeamRankClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTeamCodeClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onTeamNumberClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onCannelFamily(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void outGuild(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onConfirmLeave(cocos2d::CCObject* sender);
    void onLeaveGuildScreens(cocos2d::CCObject* sender);
    // The No answer of the questions; dismissing the box needs no further step.
    void onNo(cocos2d::CCObject* sender) {}
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data) {}

protected:
    ZR_LayerGuildManager();
    virtual ~ZR_LayerGuildManager();

private:
    // Null until the layout binds them; the destructor releases them.
    cocos2d::extension::CCControlButton* m_pNodeGuildRank;
    cocos2d::extension::CCControlButton* m_pNodeGuildVerify;
    // Shown with the right to accept members, enabled when the role's office is above 0.
    cocos2d::extension::CCControlButton* m_pNodeGuildMemberVerify;
    cocos2d::extension::CCControlButton* m_pNodeGuildLeave;
    // Shown with the right to disband the guild.
    cocos2d::extension::CCControlButton* m_pNodeGuildBreakOut;
};

#endif
