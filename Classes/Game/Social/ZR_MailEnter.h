/*
 * Declares the mail button of the main screen, a small window with its own layout. The layout
 * reader fills the label and nodes by name and looks up the tap handler, after which onResetWnd()
 * sets the number and shows or hides the nodes. Messages lead back to that same redraw.
 */
#ifndef __ZR_MAILENTER_H__
#define __ZR_MAILENTER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCLabelFX;
namespace extension { class CCBAnimationManager; }
}

// The main screen's mail button: the unread count of tables 1 to 3, and the
// mailbox in the main screen's place when tapped.
class ZR_MailEnter : public ZR_LayerWindow,
                     public cocos2d::extension::CCBMemberVariableAssigner,
                     public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailEnter* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    // Gives null for any name, since the tap is handled as a menu item.
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // Neither argument is looked at: whatever the message, the count is redrawn.
    virtual void onMessage(unsigned int id, cocos2d::CCObject* data);

    void OnClickOpenMail(cocos2d::CCObject* sender);

    cocos2d::CCLabelFX* getNumLabel() const { return m_pMailNum; }
    cocos2d::CCNode* getNumNode() const { return m_pNodeNum; }
    cocos2d::CCNode* getEffectNode() const { return m_pNodeEffect; }

protected:
    ZR_MailEnter();
    virtual ~ZR_MailEnter();

    // This and the three pointers below each hold a reference that the destructor releases, and
    // may be null when the layout lacks the node.
    cocos2d::CCLabelFX* m_pMailNum;
    cocos2d::CCNode* m_pNodeNum;
    cocos2d::CCNode* m_pNodeEffect;
    cocos2d::extension::CCBAnimationManager* m_pAnimationManager;
};

#endif
