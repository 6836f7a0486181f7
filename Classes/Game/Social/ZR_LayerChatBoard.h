/*
 * Declares a window layer built around one name and one role id, which create and init both take.
 * The layout reader reaches it through three callbacks: one hands over named nodes, the other two
 * turn selector names into handlers. The close handler has the menu item signature while the other
 * four take a control event, so they have to be resolved through different callbacks.
 */
#ifndef __ZR_LAYERCHATBOARD_H__
#define __ZR_LAYERCHATBOARD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }

// The board over the chat window for another speaker: mail, add friend,
// compare lineups, gag, close.
class ZR_LayerChatBoard : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when the layout is missing.
    static ZR_LayerChatBoard* create(const char* name, int roleId);

    virtual bool init(const char* name, int roleId);
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onCloseClick(cocos2d::CCObject* sender);
    void onMailClick(cocos2d::CCObject* sender, unsigned int event);
    void onAddFriendClick(cocos2d::CCObject* sender, unsigned int event);
    void onCompareClick(cocos2d::CCObject* sender, unsigned int event);
    void onGagClick(cocos2d::CCObject* sender, unsigned int event);

    // The reference points into this layer, so copy the name before doing something that may
    // release it.
    const std::string& getName() const { return m_strName; }
    int getRoleId() const { return m_nRoleId; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_pRoleName; }

protected:
    // Outside code can't construct or delete the layer directly; it gets one from create, and the
    // reference count ends its life.
    ZR_LayerChatBoard();
    virtual ~ZR_LayerChatBoard();

    std::string m_strName;
    int m_nRoleId;
    cocos2d::CCLabelTTF* m_pRoleName;
};

#endif
