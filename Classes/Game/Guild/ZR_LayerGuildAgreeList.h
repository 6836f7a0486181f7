/*
 * Declares one layer that is at once the owner of its CCB layout and the data source and delegate
 * of its table. The layout reader binds nodes and handlers through the assigner and resolver
 * interfaces, after which the table pulls its size, count and cells from the same object. Objects
 * come from create, since the constructor is protected and init has to succeed before use.
 */
#ifndef __ZR_LAYERGUILDAGREELIST_H__
#define __ZR_LAYERGUILDAGREELIST_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d { class CCMenuItemImage; class CCSpriteFrame; }

// The member window's join-request tab: the pending requests, earliest first
// until the sort button turns the order round.
class ZR_LayerGuildAgreeList : public ZR_LayerWindow,
                               public cocos2d::extension::CCBMemberVariableAssigner,
                               public cocos2d::extension::CCBSelectorResolver,
                               public cocos2d::extension::CCTableViewDataSource,
                               public cocos2d::extension::CCTableViewDelegate
{
public:
    // Returns an autoreleased layer, or null when init fails; a caller that keeps it must retain
    // it or add it to a parent.
    static ZR_LayerGuildAgreeList* create();
    virtual bool init();

    // The flag is only stored for callers; nothing in this class acts on it.
    virtual bool getHasShowDetail() { return HasShowDetail; }
    virtual void setHasShowDetail(bool shown) { HasShowDetail = shown; }
    cocos2d::extension::CCTableView* getTable() const { return m_pTable; }

    // Can run repeatedly: the table is created once, while count, tabs and sort order are redone.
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
    // Touching a row does nothing, but the delegate interface requires the method, as it does the
    // two scroll callbacks.
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view) {}

    void onMemberCloseClick(cocos2d::CCObject* sender);
    void onGuildMemberClicked(cocos2d::CCObject* sender);
    // Empty because this layer already is the request tab; the layout's button still resolves to a
    // handler.
    void onGuildVerifyClicked(cocos2d::CCObject* sender) {}
    void onActivityGetClicked(cocos2d::CCObject* sender);
    void onActivityGetAllClicked(cocos2d::CCObject* sender);
    void onCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event) {}
    void onGuildOrderClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onGuildRefuseClicked(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_LayerGuildAgreeList();
    virtual ~ZR_LayerGuildAgreeList();

private:
    // Recounts and reloads without sorting, unlike onResetWnd.
    void refreshTable();
    // Takes a vqGuildPage value as an int and replaces this layer with the member screen on that
    // page.
    void handOver(int page);

    zr_guild::MemberTabs m_Tabs;
    // Null until onResetWnd has run for a role with a guild, so it is checked before use.
    cocos2d::extension::CCTableView* m_pTable;
    cocos2d::CCSize m_CellSize;
    // Must match the request array at each reloadData; the table sizes itself by this number.
    unsigned int m_nCellCount;
    bool HasShowDetail;
    // Latest request first, as the member screen's request page sorts.
    bool m_bOrderDown;
};

#endif
