/*
 * Declares a layer that serves as data source and delegate for its own log table and also answers
 * the CCB reader while its layout is read. The reader hands over nodes through
 * onAssignCCBMemberVariable and asks the two resolvers for button handlers by name. The table
 * later pulls its content through numberOfCellsInTableView, cellSizeForTable and tableCellAtIndex,
 * so the log state has to be in place before a reload. Socket replies arrive through
 * onServerMsgRecv, and option taps through six control handlers beside one method that takes the
 * option as a number.
 */
#ifndef __ZR_LAYERGUILDCONTRIBUTION_H__
#define __ZR_LAYERGUILDCONTRIBUTION_H__

#include <string>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class ScrollViewEX;
class ZR_GuildContributionLogTemplete;
class ZR_GuildContributionTemplete;

// The guild building screen: the guild's level and experience, the six
// building options with their price and gains, and the building log.
class ZR_LayerGuildContribution : public ZR_LayerWindow,
                                  public cocos2d::extension::CCBMemberVariableAssigner,
                                  public cocos2d::extension::CCBSelectorResolver,
                                  public cocos2d::extension::CCTableViewDataSource,
                                  public cocos2d::extension::CCTableViewDelegate
{
public:
    // kOptionCount sizes the five label arrays below, so their index runs from 0 to 5. Numbers
    // counted up from kFirstOption run from 1001 to 1006, and subtracting it gives such an index:
    // 1003 - 1001 = 2.
    enum { kOptionCount = 6, kFirstOption = 1001 };

    // Autoreleased; null when it cannot be built.
    static ZR_LayerGuildContribution* create();

    virtual bool init();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    // Has the parameters of a callfuncND selector, the form in which the socket client takes its
    // response callbacks.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void onContributionClicked(int type);
    // These handlers must keep the exact SEL_CCControlHandler parameters: the resolver macros cast
    // the method pointer, so the compiler would not report a mismatch.
    void onCloseClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onLowContributionClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onMediumContributionClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onHighContributionClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onHighContribution1Clicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onHighContribution2Clicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onHighContribution3Clicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // The rich-text line of one building log entry: the level-up line, or the
    // language template "50000121" (braces as markup) filled with the escaped
    // name, the cost and the option's gains.
    static std::string logLine(ZR_GuildContributionLogTemplete* entry, ZR_GuildContributionTemplete* option);

    cocos2d::extension::CCTableView* getLogTable() const { return m_pLogTable; }
    cocos2d::CCLabelTTF* getGuildContributionLabel() const { return m_pGuildContribution; }
    ScrollViewEX* getOptionsView() const { return m_pOptions; }

protected:
    // Protected, so outside code obtains a window through create() and lets go of it by reference
    // count, not by delete.
    ZR_LayerGuildContribution();
    virtual ~ZR_LayerGuildContribution();

    void writeLevel();
    void reloadLog();
    bool leftTheGuild();

    cocos2d::CCLabelTTF* m_pGuildLevel;
    cocos2d::CCLabelTTF* m_pGuildContribution;
    cocos2d::CCLabelTTF* m_pMoney[kOptionCount];
    cocos2d::CCLabelTTF* m_pReputation[kOptionCount];
    cocos2d::CCLabelTTF* m_pContribution[kOptionCount];
    cocos2d::CCLabelTTF* m_pRice[kOptionCount];
    cocos2d::CCLabelTTF* m_pMility[kOptionCount];
    cocos2d::CCNode* m_pScrolledCommand;
    cocos2d::CCNode* cellSize;
    cocos2d::CCNode* m_pScrolledMessage;
    ScrollViewEX* m_pOptions;
    // CCTableView keeps plain pointers to its data source and delegate, so it must not call back
    // once this window is gone.
    cocos2d::extension::CCTableView* m_pLogTable;
    cocos2d::CCSize m_LogCellSize;
    // Unsigned like the counts and indexes the table exchanges with its data source, so
    // subtracting from 0 would wrap to a huge number.
    unsigned int m_nLogRows;
};

#endif
