#ifndef __ZR_MAILLIST_H__
#define __ZR_MAILLIST_H__

#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCNode; }

// The battle-report list of one mail table: one row per report, newest first,
// rebuilt from the mail data on every redraw and when a history reply arrives.
class ZR_MailList : public ZR_LayerWindow
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailList* create();
    // Replaces what `container` shows (when there is one) by the list of `table`; the list, or null.
    static ZR_MailList* showIn(cocos2d::CCNode* container, int table);

    virtual bool init();
    virtual void onResetWnd();

    // The table shown; marks the list for a redraw.
    void setCurrentTable(int table);
    int getCurrentTable() const { return m_nTable; }

    // The rows' holder: one child per report shown.
    cocos2d::CCNode* getRows() const { return m_pRows; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MailList();
    virtual ~ZR_MailList();

private:
    int m_nTable;
    cocos2d::CCNode* m_pRows;
};

#endif
