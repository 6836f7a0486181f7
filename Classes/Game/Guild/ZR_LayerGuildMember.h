/*
 * Declares a window that doubles as the data source and delegate of its own tables, besides
 * binding its layout's nodes and handlers. The page picks the list to show, and onResetWnd
 * prepares the row count and cell size that the table methods later hand out unchanged. Those two
 * values describe one page at a time, so a table other than the current page's must not be
 * reloaded with them.
 */
#ifndef __ZR_LAYERGUILDMEMBER_H__
#define __ZR_LAYERGUILDMEMBER_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_LayerGuild.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCMenuItemImage; class CCSpriteFrame; }

// The guild's member screen: members, join requests and received energy gifts.
class ZR_LayerGuildMember : public ZR_LayerWindow,
                            public cocos2d::extension::CCBMemberVariableAssigner,
                            public cocos2d::extension::CCBSelectorResolver,
                            public cocos2d::extension::CCTableViewDataSource,
                            public cocos2d::extension::CCTableViewDelegate
{
public:
    // The page chooses the list shown first. Returns an autoreleased screen, or null when the
    // layout cannot be read.
    static ZR_LayerGuildMember* create(vqGuildPage page);
    virtual bool init(vqGuildPage page);

    vqGuildPage getPage() const { return page; }
    // The table of the current page; can be null.
    cocos2d::extension::CCTableView* getTable() const;

    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    // One size for the whole table, measured from a sample row in onResetWnd.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    // The delegate interfaces require these three; taps are handled by the rows' own controls, and
    // scrolling needs no reaction here.
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}

    void onMemberCloseClick(cocos2d::CCObject* sender);
    void onGuildMemberClicked(cocos2d::CCObject* sender);
    void onGuildVerifyClicked(cocos2d::CCObject* sender);
    void onActivityGetClicked(cocos2d::CCObject* sender);
    void onActivityGetAllClicked(cocos2d::CCObject* sender);
    // Redraws once the manager's receive-all has emptied the gift list.
    void watchReceiveAll(float dt);
    void onCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGuildOrderClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGuildRefuseClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LayerGuildMember();
    virtual ~ZR_LayerGuildMember();

private:
    // Both helpers take the member pointer by reference, so creating or dropping a table updates
    // the field itself.
    cocos2d::extension::CCTableView* showTable(cocos2d::extension::CCTableView*& table, cocos2d::CCNode* container);
    void dropTable(cocos2d::extension::CCTableView*& table);

    zr_guild::MemberTabs m_Tabs;
    // Null while a page has no table. The destructor detaches them but does not release them.
    cocos2d::extension::CCTableView* memberTable;
    cocos2d::extension::CCTableView* requestTable;
    cocos2d::extension::CCTableView* giftTable;
    cocos2d::CCSize cellSize;
    // The record count at the last redraw; the manager's list may have changed since, so index
    // lookups check their bounds.
    unsigned int rowCount;
    vqGuildPage page;
    // False sorts requests by time upwards, true downwards; kept while other pages are shown.
    bool requestOrderDown;
};

#endif
