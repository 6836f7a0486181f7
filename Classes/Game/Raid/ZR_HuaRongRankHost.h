#ifndef __ZR_HUARONGRANKHOST_H__
#define __ZR_HUARONGRANKHOST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "Game/Window/ZR_LayerWindow.h"
#include "ccTypes.h"

namespace cocos2d { class CCLabelTTF; class CCMenuItemImage; }
namespace cocos2d { namespace extension { class CCScale9Sprite; } }
class ZR_EventData2;

// A HuaRong screen that carries the trial's rank panel: ten rows of today's or
// yesterday's ranking of one star tier with the tier's rewards, four star tabs
// and the day switch. The panel's layout binds its members and buttons to the
// screen that reads it.
class ZR_HuaRongRankHost : public ZR_LayerWindow,
                           public cocos2d::extension::CCBMemberVariableAssigner,
                           public cocos2d::extension::CCBSelectorResolver
{
public:
    static const int kRankRows = 10;
    static const int kStarTabs = 4;

    // Opens the panel on today's list, or refills the open one (replies 11312, 11314).
    void onEnterLayerRank();
    // Fills the rows, the title, the rewards and the highlighted tab.
    void onResetData();
    // Asks the shown day's list of star tier `tier` (1-4).
    void onGetInfo(unsigned char tier);
    // Releases the panel's members (the reward labels stay until rebound or destroyed).
    void onExitLayerRank();

    void onStarOneListClick(cocos2d::CCObject* sender);
    void onStarTowListClick(cocos2d::CCObject* sender);
    void onStarThreeListClick(cocos2d::CCObject* sender);
    void onStarFourListClick(cocos2d::CCObject* sender);
    void onYesTayMenu(cocos2d::CCObject* sender);
    void onTodayClick(cocos2d::CCObject* sender);
    void onRankCloseClick(cocos2d::CCObject* sender, unsigned int event);

    cocos2d::CCNode* getRankPanel() const { return m_pRankPanel; }
    bool isRankOpen() const { return m_pRankPanel != nullptr; }
    // Whether yesterday's list is shown.
    bool showsYesterday() const;
    ZR_EventData2* getEvent() const { return m_pEvent; }
    cocos2d::extension::CCScale9Sprite* getBoard(int row) const { return m_pBoard[row]; }
    cocos2d::CCLabelTTF* getUserName(int row) const { return m_pUserName[row]; }
    cocos2d::CCLabelTTF* getScore(int row) const { return m_pScore[row]; }
    cocos2d::CCLabelTTF* getRewardLabel(int row) const { return m_pReward[row]; }
    cocos2d::CCMenuItemImage* getStarItem(int tab) const { return m_pStarItem[tab]; }
    cocos2d::CCNode* getYesdayMenu() const { return m_pYesdayMenu; }
    cocos2d::CCNode* getTodayMenu() const { return m_pTodayMenu; }
    cocos2d::CCLabelTTF* getTextList() const { return m_pTextList; }

    // A tier as the panel uses it: 1 to 4.
    static unsigned char clampTier(int tier);

protected:
    ZR_HuaRongRankHost();
    virtual ~ZR_HuaRongRankHost();

    // The panel's members; true when the name is one of them.
    bool bindRankMember(const char* name, cocos2d::CCNode* node);
    cocos2d::SEL_MenuHandler resolveRankMenu(const char* name);
    cocos2d::extension::SEL_CCControlHandler resolveRankControl(const char* name);
    // Opens today's list of the role's own tier behind a wait box of `seconds`.
    void askOwnRank(float seconds);
    // Wait box of a star tab.
    virtual float starWaitSeconds() const = 0;
    // Called on every fill with the today tier and the tier used.
    virtual void onRankFilled(unsigned char curStar, unsigned char tier);

    ZR_EventData2* m_pEvent;

private:
    void highlightTab(unsigned char tier, const char* frame);

    cocos2d::CCNode* m_pRankPanel;
    cocos2d::extension::CCScale9Sprite* m_pBoard[kRankRows];
    cocos2d::CCLabelTTF* m_pUserName[kRankRows];
    cocos2d::CCLabelTTF* m_pScore[kRankRows];
    cocos2d::CCLabelTTF* m_pReward[kRankRows];
    cocos2d::CCMenuItemImage* m_pStarItem[kStarTabs];
    cocos2d::CCNode* m_pYesdayMenu;
    cocos2d::CCNode* m_pTodayMenu;
    cocos2d::CCLabelTTF* m_pTextList;
    cocos2d::ccColor3B m_normalColour;
    cocos2d::ccColor3B m_ownColour;
};

#endif
