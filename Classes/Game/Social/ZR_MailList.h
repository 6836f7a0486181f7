#ifndef __ZR_MAILLIST_H__
#define __ZR_MAILLIST_H__

#include <vector>

#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindowEx.h"

namespace cocos2d { class CCNode; }
class ZR_MailSubItem;
class ZR_MailSelectMore;

// The battle-report list of table 4 or 5: one report row per report, newest
// first, and the load-more row last; rows are reused by report id.
class ZR_MailList : public ZR_LayerWindowEx,
                    public cocos2d::extension::CCTableViewDataSource,
                    public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailList* create();
    // Replaces what `container` shows (when there is one) by the list of `table`; the list, or null.
    static ZR_MailList* showIn(cocos2d::CCNode* container, int table);

    virtual void onInitDidFinish();
    virtual void onResetWnd();
    virtual void visit();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual void onMessage(unsigned int id, cocos2d::CCObject* data);

    virtual int getCurrentTable() const { return m_nTable; }
    // The table shown; marks the list for a redraw.
    virtual void setCurrentTable(int table);

    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                   unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    // The cells' holder (the table view's container); null before the layout is read.
    cocos2d::CCNode* getRows() const;
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }
    cocos2d::CCNode* getLayoutNode() const { return m_pLayout; }
    const std::vector<ZR_MailSubItem*>& getRowCache() const { return m_rowCache; }
    ZR_MailSelectMore* getMoreItem() const { return m_pMoreItem; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MailList();
    virtual ~ZR_MailList();

    ZR_MailSubItem* generateItemInCache(unsigned int index);

    int m_nTable;
    cocos2d::CCNode* m_pLayout;
    cocos2d::extension::CCTableView* m_pTableView;
    std::vector<ZR_MailSubItem*> m_rowCache;
    ZR_MailSelectMore* m_pMoreItem;
    cocos2d::CCSize m_cellSize;
    unsigned int m_drawnRevision;  // of the table when last redrawn
};

#endif
