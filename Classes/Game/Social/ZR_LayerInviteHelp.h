#ifndef __ZR_LAYERINVITEHELP_H__
#define __ZR_LAYERINVITEHELP_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "Game/Window/ZR_MessageEditDeleate.h"

namespace cocos2d { class CCArray; class CCLabelFX; class CCLabelTTF; }
class SerBuffer;

// One player the role has invited.
class inviteData : public cocos2d::CCObject
{
public:
    // Autoreleased, every number 0, not male, not paid, no name.
    static inviteData* create();

    const char* getRoleName() const { return m_roleName.c_str(); }
    void setRoleName(char const* name) { m_roleName = name ? name : ""; }
    virtual int getRoleID() const { return m_roleID; }
    virtual void setRoleID(int id) { m_roleID = id; }
    virtual bool getisMale() const { return m_isMale; }
    virtual void setisMale(bool male) { m_isMale = male; }
    virtual unsigned char getlevel() const { return m_level; }
    virtual void setlevel(unsigned char level) { m_level = level; }
    virtual unsigned char getTitle() const { return m_title; }
    virtual void setTitle(unsigned char title) { m_title = title; }
    virtual bool getIspay() const { return m_isPay; }
    virtual void setIspay(bool paid) { m_isPay = paid; }

private:
    std::string m_roleName;
    int m_roleID = 0;
    bool m_isMale = false;
    unsigned char m_level = 0;
    unsigned char m_title = 0;
    bool m_isPay = false;
};

// The invitation window: the own invite code, the number of players invited,
// the inviter, the code entry, the share buttons and the invited players' list.
class ZR_LayerInviteHelp : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver,
                           public ZR_MessageEditDeleate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_LayerInviteHelp* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // The text-entry box's text: the inviter's code.
    virtual void setString(const char* text);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    // The six-character invite code of a role id, least significant digit first, padded with "z".
    static std::string selfCode(unsigned int roleId);
    // The own code and a terminating zero into `out` (7 bytes).
    void getSelfCode(char* out) const;
    // Refuses an empty or the own code, else sends it (11820); true when sent.
    bool cs_invite_input_invite_code(const char* code);
    // Asks for the invited players (11830).
    void cs_invite_list();
    void sc_invite_input_invite_code(SerBuffer* buffer);
    void sc_invite_list(SerBuffer* buffer);
    // A counted list of invited players, read up to the first record cut short.
    static cocos2d::CCArray* parseInviteList(SerBuffer* buffer, unsigned short* count = nullptr);
    // The share text of a template variant (0 or 1), kept as the window's share text.
    const std::string& makeShareText(int variant);
    const std::string& getShareText() const { return m_strShareText; }
    // The share box's send button: the share text to the WeChat timeline.
    void onShowMessage(cocos2d::CCObject* sender = nullptr);

    void onCloseClicked(cocos2d::CCObject* sender);
    void onWeiBoSendClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onInputCodeClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onInvateRecordClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onSMSSendClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onWeiChatClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onWebChatFriendClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onWebChatGroupClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    cocos2d::CCLabelFX* getCodeLabel() const { return m_pFXCode; }
    cocos2d::CCLabelTTF* getInviteNumLabel() const { return m_pHasInviteNum; }
    cocos2d::CCLabelFX* getInviterLabel() const { return m_pFXInviter; }
    cocos2d::CCNode* getInvite1() const { return m_pNodeInvite1; }
    cocos2d::CCNode* getInvite2() const { return m_pNodeInvite2; }
    cocos2d::CCNode* getIsGetNode() const { return m_pNodeISGet; }

protected:
    ZR_LayerInviteHelp();
    virtual ~ZR_LayerInviteHelp();

    void writeInviteNum();
    std::string ownCode() const;

    std::string m_strShareText;
    cocos2d::CCNode* m_pScrollView;
    cocos2d::CCNode* cellSize;
    cocos2d::CCLabelFX* m_pFXCode;
    cocos2d::CCLabelTTF* m_pHasInviteNum;
    cocos2d::CCNode* m_pNodeInvite1;
    cocos2d::CCNode* m_pNodeInvite2;
    cocos2d::CCLabelFX* m_pFXInviter;
    cocos2d::CCNode* m_pNodeISGet;
    cocos2d::CCNode* m_pNodeWebChat;
    cocos2d::CCLabelTTF* m_pIsGet;
};

#endif
