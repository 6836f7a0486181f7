#ifndef __ZR_LAYERFRIENDADD_H__
#define __ZR_LAYERFRIENDADD_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCEditBox/CCEditBox.h"
#include "Game/Social/ZR_FriendRow.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCMenuItemImage; }
namespace cocos2d { namespace extension { class CCScrollView; } }

// The friend search: the recommended players at opening, a search by name,
// and a row per player found with its add button.
class ZR_LayerFriendAdd : public ZR_LayerWindow,
                          public cocos2d::extension::CCBMemberVariableAssigner,
                          public cocos2d::extension::CCBSelectorResolver,
                          public cocos2d::extension::CCEditBoxDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerFriendAdd* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void editBoxEditingDidBegin(cocos2d::extension::CCEditBox*) {}
    // Writes the typed text back without its U+2006.
    virtual void editBoxEditingDidEnd(cocos2d::extension::CCEditBox* editBox);
    virtual void editBoxTextChanged(cocos2d::extension::CCEditBox*, const std::string&) {}
    virtual void editBoxReturn(cocos2d::extension::CCEditBox*) {}

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onCloseClicked(cocos2d::CCObject* sender);
    // A name search, or the recommended players again when the box is empty.
    void onSearchClicked(cocos2d::CCObject* sender);
    // A row's add button: a friend request to the row's player.
    void onInviteClicked(cocos2d::CCObject* sender);

    cocos2d::extension::CCEditBox* getAccountBox() const { return Account; }
    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }

protected:
    ZR_LayerFriendAdd();
    virtual ~ZR_LayerFriendAdd();

    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* m_pContainer;
    cocos2d::extension::CCEditBox* Account;
    cocos2d::CCMenuItemImage* close;
    cocos2d::CCMenuItemImage* search;
    ZR_FriendRow m_row;
    bool m_bReadingRow;
};

#endif
