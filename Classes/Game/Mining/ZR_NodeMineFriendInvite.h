/*
 * Declares a list row that either offers an invitation or asks for an answer, as chosen once by
 * the mode given to create. The layout reader fills the node members by name, refreshData stores
 * the role and updates them, and the click handlers use the stored role. The owner of the list
 * learns of a choice through the callback and is expected to set it with SetCallBack.
 */
#ifndef __ZR_NODEMINEFRIENDINVITE_H__
#define __ZR_NODEMINEFRIENDINVITE_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSprite; }
struct ZR_MineFriendData;

// One possible guard (mode 0: invite) or one inviting role (otherwise: agree or decline).
class ZR_NodeMineFriendInvite : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    // Returns an autoreleased row, or null when the layer or its layout cannot be set up.
    static ZR_NodeMineFriendInvite* create(int mode);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Takes the mode, so it is an overload beside the layer's own init without arguments; create
    // calls this one.
    virtual bool init(int mode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    // The target is stored without a retain, so it must stay alive for as long as the row can be
    // tapped.
    void SetCallBack(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    // Copies what it needs from the record and keeps no pointer to it. It may be called again to
    // show another role.
    void refreshData(const ZR_MineFriendData* record);
    void onInviteClicked(cocos2d::CCObject* sender);
    void onAgreeClicked(cocos2d::CCObject* sender);
    void onDeclineClicked(cocos2d::CCObject* sender);

    bool isEmperorShown() const;
    cocos2d::CCLabelTTF* getUnionLabel() const { return m_pUnion; }
    cocos2d::CCLabelTTF* getFriendMark() const { return m_pLabelFriend; }
    cocos2d::CCLabelTTF* getAllianceMark() const { return m_pLabelAlliance; }
    cocos2d::CCMenuItemImage* getInviteButton() const { return m_pBtnInvite; }
    cocos2d::CCMenuItemImage* getAgreeButton() const { return m_pBtnAgree; }

protected:
    ZR_NodeMineFriendInvite();
    virtual ~ZR_NodeMineFriendInvite();

private:
    // Sends the answer for the stored role, then runs the callback.
    void answer(bool agree);
    void callBack();

    // These nodes stay null when the layout lacks them, so code using them has to test first. The
    // destructor releases one reference for each.
    cocos2d::CCSprite* m_pRoleIcon;
    cocos2d::CCLabelTTF* m_pLabelPower;
    cocos2d::CCLabelTTF* m_pLabelLv;
    cocos2d::CCLabelTTF* m_pLabelName;
    cocos2d::CCLabelTTF* m_pLabelAlliance;
    cocos2d::CCLabelTTF* m_pLabelFriend;
    cocos2d::CCLabelTTF* m_pLabelInvite;
    cocos2d::CCLabelTTF* m_pLabelAgree;
    cocos2d::CCLabelTTF* m_pLabelDecline;
    cocos2d::CCLabelTTF* m_pIsEmper;
    cocos2d::CCLabelTTF* m_pUnion;
    cocos2d::CCMenuItemImage* m_pBtnInvite;
    cocos2d::CCMenuItemImage* m_pBtnAgree;
    cocos2d::CCMenuItemImage* m_pBtnDecline;
    // Identify the role in every request this row sends; both are 0 until refreshData.
    int roleID;
    int relation;
    // Snapshot from the last refreshData in mode 0; sending an invitation does not change it.
    bool isGuardFull;
    cocos2d::CCObject* m_pTarget;
    cocos2d::SEL_CallFunc m_pCallback;
    int mode;
};

#endif
