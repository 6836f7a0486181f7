#ifndef __ZR_LAYERGUILDNUMBERITEM_H__
#define __ZR_LAYERGUILDNUMBERITEM_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; class CCSprite; }
class ZR_GuildMemberTemplete;

// One member of the member screen: card, give-energy, lineup and manage buttons.
class ZR_LayerGuildNumberItem : public ZR_LayerWindow,
                                public cocos2d::extension::CCBMemberVariableAssigner,
                                public cocos2d::extension::CCBSelectorResolver
{
public:
    // Null member: an empty row, only for its size. The row holds the member record.
    static ZR_LayerGuildNumberItem* create(ZR_GuildMemberTemplete* member, bool viewerIsOwner);
    virtual bool init(ZR_GuildMemberTemplete* member, bool viewerIsOwner);

    cocos2d::CCSize get_node_size();
    ZR_GuildMemberTemplete* getMember() const { return member; }

    // The management pop-up may open on the row of `target` for a viewer of `ownOffice`.
    static bool mayManage(unsigned char ownOffice, unsigned char targetOffice, bool ownRow);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    void onMemberFunctionClicked(cocos2d::CCObject* sender);
    void onGiveActivityClicked(cocos2d::CCObject* sender);
    void onDetailClicked(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LayerGuildNumberItem();
    virtual ~ZR_LayerGuildNumberItem();

private:
    bool isOwnRow() const;

    zr_guild::MemberCard m_Card;
    bool viewerIsOwner;
    ZR_GuildMemberTemplete* member;
    cocos2d::CCLabelTTF* m_pIsEmper;
    bool m_bWaitingGift;
};

#endif
