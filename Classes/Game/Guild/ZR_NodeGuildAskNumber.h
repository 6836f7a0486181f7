#ifndef __ZR_NODEGUILDASKNUMBER_H__
#define __ZR_NODEGUILDASKNUMBER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class ZR_GuildTemplete;

// One guild of the guild list: its name, level, rank, leader, members and
// notice, with the button to ask to join it or to withdraw the request.
class ZR_NodeGuildAskNumber : public ZR_LayerWindow,
                              public cocos2d::extension::CCBMemberVariableAssigner,
                              public cocos2d::extension::CCBSelectorResolver
{
public:
    // Autoreleased; null when it cannot be built. `withButton` false (the
    // sample row that gives the row size) never shows a button.
    static ZR_NodeGuildAskNumber* create(ZR_GuildTemplete* guild, bool withButton);

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual bool init(ZR_GuildTemplete* guild, bool withButton);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

    cocos2d::CCSize get_node_size();

    void onJoinClick(cocos2d::CCObject* sender);
    void onCannelJoinClick(cocos2d::CCObject* sender);
    void on_go_new_guild(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    cocos2d::CCNode* getJoinButton() const { return AskJoin; }
    cocos2d::CCNode* getCancelButton() const { return CannelAskJoin; }

protected:
    ZR_NodeGuildAskNumber();
    virtual ~ZR_NodeGuildAskNumber();

private:
    cocos2d::CCLabelTTF* TeamName;
    cocos2d::CCLabelTTF* TeamLv;
    cocos2d::CCLabelTTF* TeamSay;
    cocos2d::CCLabelTTF* TeamRank;
    cocos2d::CCLabelTTF* TeamBossName;
    cocos2d::CCLabelTTF* TeamNumber;
    cocos2d::CCNode* AskJoin;
    cocos2d::CCNode* CannelAskJoin;
    ZR_GuildTemplete* m_pGuild;
    cocos2d::CCNode* nodeSize;
    bool m_bButton;
};

#endif
