#ifndef __ZR_LAYERUNIONWAR_H__
#define __ZR_LAYERUNIONWAR_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; class CCMenu; class CCSprite; }
class ZR_GuildMemberTemplete;

// The guild war's status screen: the war's dates and the sign-up before the
// battle, both guilds with their stars, the outcome, the score, the rank
// change and the reports after it. It hands over to the war map when the
// battle begins while it is open.
class ZR_LayerUnionWar : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver
{
public:
    static ZR_LayerUnionWar* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject*,
                                                                                   const char*)
    {
        return nullptr;
    }

    void tickToResult(float dt);
    void goChangeStatus();
    void onCloseClick(cocos2d::CCObject* pSender);
    void onSignClick(cocos2d::CCObject* pSender);
    void onReportClick(cocos2d::CCObject* pSender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The sign-up may be sent now (the menu is enabled).
    bool canSign() const { return m_bCanSign; }
    bool isTicking() const { return m_bTicking; }
    // The bound layout member of that name, or null.
    cocos2d::CCNode* getMember(const char* name) const;

protected:
    ZR_LayerUnionWar();
    virtual ~ZR_LayerUnionWar();
    // The role's member record in the guild's member list as it is now.
    static ZR_GuildMemberTemplete* ownMember();
    static unsigned int memberCount();
    void drawResult();
    void stopTick();

    enum { kLabels = 11, kNodes = 7, kSprites = 3 };
    cocos2d::CCLabelTTF* m_labels[kLabels];
    cocos2d::CCNode* m_nodes[kNodes];
    cocos2d::CCSprite* m_sprites[kSprites];
    cocos2d::CCMenu* m_pNodeSign;
    bool m_bCanSign;
    bool m_bTicking;
};

#endif
