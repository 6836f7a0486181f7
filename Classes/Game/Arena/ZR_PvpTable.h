#ifndef __ZR_PVPTABLE_H__
#define __ZR_PVPTABLE_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Arena/ZR_DataPVPManager.h"
#include "Game/Battle/ZR_ReportBoxDelegate.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelFX; }
class SerBuffer;
namespace cocos2d { class CCMenuItemImage; class CCSpriteFrame; }

// The arena page of the PvP hub: the arena tries and the countdown to the next
// try, and three tabs sharing one content area (the ranking list, the arena
// battle reports, the top-eight replays); plays a chosen top-eight replay.
class ZR_PvpTable : public ZR_LayerWindow,
                    public cocos2d::extension::CCBMemberVariableAssigner,
                    public cocos2d::extension::CCBSelectorResolver,
                    public ZR_ReportBoxDelegate
{
public:
    enum { kTabRanking = 0, kTabReports = 1, kTabTop8 = 2 };
    enum { kMaxTries = 15, kBadgeMax = 99 };

    // Null when its layout cannot be read.
    static ZR_PvpTable* create(bool firstIn);
    // The arena tab that exists now, or null.
    static ZR_PvpTable* getCurrentInstance();

    virtual bool init(bool firstIn);
    virtual void onBeatBackClicked(ZR_NodeReportBox* row);
    virtual void onReplayClicked(ZR_NodeReportBox* row);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onEnter();

    // Asks again for the replay of the selected top-eight entry.
    void rePlaySelectTop8Report();
    unsigned long long getSelectReportTop8Uid() const { return m_SelectReportTop8.replayUID; }
    const p_pvp_replay_info& getSelectReportTop8() const { return m_SelectReportTop8; }

    // 10806 behind a 15-second wait box (reply 10807).
    void cs_pvp_get_first_eight_replays();
    // 10809 with a replay id, no wait box (reply 10810).
    void cs_pvp_eight_replay(unsigned long long replayID);

    void OnClickScramble(cocos2d::CCObject* pSender);
    void OnClickReport(cocos2d::CCObject* pSender);
    void onClickReportTop8(cocos2d::CCObject* pSender);

    void timeTick(float dt);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // "剩余次数:%d/15" of the tries left.
    static std::string triesText(unsigned int tries);
    // "下次恢复：%02d:%02d" of minutes (not wrapped at 60) and seconds; 0 below 0.
    static std::string recoveryText(long long seconds);

    int getCurrentTab() const { return m_nTab; }
    cocos2d::CCNode* getContainer() const { return m_pContainer; }
    cocos2d::CCNode* getBadge() const { return m_pNodeMailNum; }
    cocos2d::CCLabelFX* getBadgeNumber() const { return m_pMailNum; }
    cocos2d::CCLabelFX* getTriesLabel() const { return m_pRestCount; }
    cocos2d::CCLabelFX* getRecoveryLabel() const { return m_pRestRecovery; }
    cocos2d::CCMenuItemImage* getTabButton(int tab) const;

protected:
    ZR_PvpTable();
    virtual ~ZR_PvpTable();

private:
    void showTries();
    void sc_pvp_get_first_eight_replays(SerBuffer* buffer);
    void sc_pvp_eight_replay(SerBuffer* buffer);
    void showInContainer(ZR_LayerWindow* list);

    static ZR_PvpTable* s_pCurrent;

    int m_nTab;
    bool m_bListPending;
    bool m_bTop8Registered;
    p_pvp_replay_info m_SelectReportTop8;
    cocos2d::CCMenuItemImage* m_pTabs[3];
    cocos2d::CCSpriteFrame* m_pNormalFrames[3];
    cocos2d::CCSpriteFrame* m_pSelectedFrames[3];
    cocos2d::CCLabelFX* m_pRestCount;
    cocos2d::CCLabelFX* m_pRestRecovery;
    cocos2d::CCNode* m_pContainer;
    cocos2d::CCNode* m_pNodeMailNum;
    cocos2d::CCLabelFX* m_pMailNum;
};

#endif
