/*
 * Declares the guild log screen and the row it draws for a record. The screen is layout target,
 * data source and delegate of its own table at once, and makes rows through
 * ZR_NodeGuildLog::create as the table asks for cells. Both types are reference-counted windows
 * obtained from create(), which loads the layout and does the first fill.
 */
#ifndef __ZR_LAYERGUILDLOG_H__
#define __ZR_LAYERGUILDLOG_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCLabelTTF; }
class ZR_GuildLogTemplete;

// The guild's event log, one row per record of the manager's log.
class ZR_LayerGuildLog : public ZR_LayerWindow,
                         public cocos2d::extension::CCBMemberVariableAssigner,
                         public cocos2d::extension::CCBSelectorResolver,
                         public cocos2d::extension::CCTableViewDataSource,
                         public cocos2d::extension::CCTableViewDelegate
{
public:
    static ZR_LayerGuildLog* create();
    virtual bool init();
    // Null until onResetWnd has run with m_pLogTabNode bound.
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

    // May run many times: it renews cell size and count, then reloads the table.
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    // The delegate interface declares these three callbacks as pure virtual, so they need a body
    // even though the list reacts to none of them.
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}

    void onCloseClick(cocos2d::CCObject* sender);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    // Protected so that a screen comes from create(), which deletes it when init fails and
    // autoreleases it otherwise.
    ZR_LayerGuildLog();
    virtual ~ZR_LayerGuildLog();

private:
    // Size of one measured row, given to the table for every cell.
    cocos2d::CCSize m_CellSize;
    // Records counted at the last reset; the manager's list can differ until the next one.
    unsigned int m_nCellCount;
    // Detached in the destructor rather than released there like the bound node below.
    cocos2d::extension::CCTableView* m_pTable;
    // Holds a reference, released in the destructor.
    cocos2d::CCNode* m_pLogTabNode;
};

// One log line: its time and its text.
class ZR_NodeGuildLog : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver
{
public:
    // Null log: an empty row, only for its size. The row holds the log record.
    static ZR_NodeGuildLog* create(ZR_GuildLogTemplete* log);
    // Returns false when the layout cannot be read; create() then deletes the row.
    virtual bool init(ZR_GuildLogTemplete* log);
    // Useful only after init, once the layout has bound nodeSize.
    cocos2d::CCSize get_node_size();

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeGuildLog();
    virtual ~ZR_NodeGuildLog();

private:
    cocos2d::CCLabelTTF* m_pGuildLogTime;
    cocos2d::CCLabelTTF* m_pGuildLogContent;
    // Retained from init until destruction; null in a row made for measuring.
    ZR_GuildLogTemplete* m_pLog;
    // Its content size stands for the size of the whole row.
    cocos2d::CCNode* nodeSize;
};

#endif
