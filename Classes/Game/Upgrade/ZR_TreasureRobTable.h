#ifndef __ZR_TREASUREROBTABLE_H__
#define __ZR_TREASUREROBTABLE_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Upgrade/ZR_TreasureDelegate.h"
#include "Game/Window/ZR_LayerWindow.h"

class ZR_NodeTreasureUint;
namespace cocos2d {
class CCLabelFX;
class CCMenuItemImage;
class CCSpriteFrame;
}

// The treasure-robbing page of the PvP hub: the robbing page (the compose show
// window) and the battle-report page, the rob attempts with their recovery
// countdown and the unread report badge. Composes, asks for rob targets or
// offers rob attempts for the slot the compose show window hands it.
class ZR_TreasureRobTable : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public ZR_TreasureDelegate
{
public:
    enum { kPageRob = 1, kPageMail = 2 };

    // Autoreleased; null when it cannot be built.
    static ZR_TreasureRobTable* create();
    // The open tab, or null.
    static ZR_TreasureRobTable* getCurrentInstance() { return s_pCurrent; }

    virtual void cs_plunder_get_target_by_compose(unsigned short composeId, bool again);
    virtual bool sc_plunder_get_target_by_compose(SerBuffer* buffer);
    virtual void onControlButtonClicked(ZR_NodeTreasureUint* slot);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual bool init();
    virtual void onEnter();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);

    // Recounts the selected slot and sets the compose show window's buttons after it.
    void updateComposeItem();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void OnClickRob(cocos2d::CCObject* sender);
    void OnClickMail(cocos2d::CCObject* sender);
    void timeTick(float dt);

    int getPage() const { return m_nPage; }
    unsigned short getRequestedComposeID() const { return m_requestedComposeID; }
    ZR_NodeTreasureUint* getSelectedSlot() const { return m_pSelected; }
    cocos2d::CCNode* getContainer() const { return m_pContainer; }
    cocos2d::CCNode* getMailNumNode() const { return m_pNodeMailNum; }
    cocos2d::CCLabelFX* getMailNum() const { return m_pMailNum; }

    // "下一点恢复：MM:SS" for a number of seconds (minutes not limited to two digits).
    static std::string recoveryText(long long seconds);

protected:
    ZR_TreasureRobTable();
    virtual ~ZR_TreasureRobTable();

    void showAttempts();
    void onCollect(SerBuffer* buffer);

    ZR_NodeTreasureUint* m_pSelected;
    cocos2d::CCLabelFX* m_pMailNum;
    cocos2d::CCLabelFX* m_pRecovery;
    cocos2d::CCMenuItemImage* m_pRobMail;
    cocos2d::CCMenuItemImage* m_pTreasureRob;
    cocos2d::CCSpriteFrame* m_pMailSelectedFrame;
    cocos2d::CCSpriteFrame* m_pRobSelectedFrame;
    cocos2d::CCSpriteFrame* m_pMailNormalFrame;
    cocos2d::CCSpriteFrame* m_pRobNormalFrame;
    cocos2d::CCLabelFX* m_pRestCount;
    cocos2d::CCNode* m_pContainer;
    int m_nPage;
    cocos2d::CCNode* m_pNodeMailNum;
    cocos2d::CCLabelFX* m_pOverTimes;
    unsigned short m_requestedComposeID;
    bool m_bTargetsPending;

    static ZR_TreasureRobTable* s_pCurrent;
};

#endif
