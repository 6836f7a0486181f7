#ifndef __ZR_LAYERFRIEND_H__
#define __ZR_LAYERFRIEND_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Social/ZR_FriendRow.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCArray; class CCLabelFX; class CCMenuItemImage; class CCSpriteFrame; }
namespace cocos2d { namespace extension { class CCScrollView; } }

// The friends window: the friend and enemy tabs over a list of player rows,
// each with a mail and a delete button, the count out of 100 and the add button.
class ZR_LayerFriend : public ZR_LayerWindow,
                       public cocos2d::extension::CCBMemberVariableAssigner,
                       public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerFriend* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The tab shown: 1 friends, 2 enemies.
    virtual int getFriendType() const { return m_nFriendType; }
    virtual void setFriendType(int type) { m_nFriendType = type; }
    // The role id of the row whose delete button was pressed last.
    virtual unsigned int getDelRoleID() const { return m_uDelRoleID; }
    virtual void setDelRoleID(unsigned int roleId) { m_uDelRoleID = roleId; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void updateButton();
    // The confirm button of the delete box: asks to delete DelRoleID from the shown list.
    void cs_friend_delete(cocos2d::CCObject* sender = nullptr);

    void onFriendClicked(cocos2d::CCObject* sender);
    void onEnemyClicked(cocos2d::CCObject* sender);
    void onAddClicked(cocos2d::CCObject* sender);
    void onMailClicked(cocos2d::CCObject* sender);
    void onDelClicked(cocos2d::CCObject* sender);

    // The array the shown tab lists.
    cocos2d::CCArray* shownArray() const;
    cocos2d::extension::CCScrollView* getScrollView() const { return m_pScrollView; }
    cocos2d::CCLabelFX* getItemCount() const { return ItemCount; }
    cocos2d::CCNode* getListCmd() const { return listcmd; }

protected:
    ZR_LayerFriend();
    virtual ~ZR_LayerFriend();

    void showTab(int type);
    // The role name of the first shown record with `roleId`; empty when none.
    std::string nameOf(unsigned int roleId) const;

    int m_nFriendType;
    unsigned int m_uDelRoleID;
    cocos2d::extension::CCScrollView* m_pScrollView;
    cocos2d::CCNode* m_pContainer;
    cocos2d::CCMenuItemImage* btFriend;
    cocos2d::CCMenuItemImage* btEnemy;
    cocos2d::CCLabelFX* ItemCount;
    cocos2d::CCNode* listcmd;
    // The friend button's selected and normal frames, the enemy button's selected and normal frames.
    cocos2d::CCSpriteFrame* m_pFrames[4];
    ZR_FriendRow m_row;
    bool m_bReadingRow;
};

#endif
