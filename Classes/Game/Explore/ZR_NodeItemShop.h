/*
 * Declares the window that shows one shop's stock and serves as both data source and delegate of
 * its own table. Callers go through create, which needs the shop record up front; the layout then
 * fills the label and panel pointers by name, and the table pulls its rows from the data source
 * methods. After that, server replies, a one-second tick and button clicks change the view. A
 * label or panel the layout lacks stays null, so code using these pointers tests them first.
 */
#ifndef __ZR_NODEITEMSHOP_H__
#define __ZR_NODEITEMSHOP_H__

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

#include <string>

namespace cocos2d { class CCLabelTTF; }
class ZR_ExplorerShop;

// The item shop encounter's window: a list of goods cells, the countdown to
// the stock's close, the refresh tokens, refresh and close.
class ZR_NodeItemShop : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver,
                        public cocos2d::extension::CCTableViewDataSource,
                        public cocos2d::extension::CCTableViewDelegate
{
public:
    // Null without a shop record.
    static ZR_NodeItemShop* create(ZR_ExplorerShop* shop);
    // Takes its own reference to the shop and drops the former one, but redraws nothing.
    void setChapterData(ZR_ExplorerShop* shop);
    ZR_ExplorerShop* getChapterData() { return m_pShop; }
    virtual bool init();
    virtual void onResetWnd();

    // count is one byte, so a single request can ask for 255 at most.
    void cs_shop_buy(unsigned short shop, unsigned short sellID, unsigned char count);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);
    void tickFresh(float dt);
    void onCloseClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
    void onQuickFreeClick(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);

    // "%02d:%02d:%02d" of r seconds, "00:00:00" below 0.
    static std::string countdownText(int seconds);
    // Null when the layout supplied no panel to hold the table.
    cocos2d::extension::CCTableView* getTable() { return m_pTable; }
    cocos2d::CCLabelTTF* getTimeLabel() { return m_pRefreshTime; }
    bool isCounting() const { return m_bCounting; }

    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                  unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    // Touching a row or scrolling needs no reaction here, but the delegate interface requires
    // these methods.
    virtual void tableCellTouched(cocos2d::extension::CCTableView*, cocos2d::extension::CCTableViewCell*) {}
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView*) {}
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView*) {}

    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    // Both buttons, close and refresh, are resolved as CCControl handlers below, so menu items get
    // none.
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject*, const char*)
    {
        return nullptr;
    }
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);

protected:
    ZR_NodeItemShop();
    virtual ~ZR_NodeItemShop();

private:
    void startCountdown();
    void stopCountdown();

    ZR_ExplorerShop* m_pShop;
    cocos2d::CCLabelTTF* m_pRefreshTime;
    cocos2d::CCLabelTTF* m_pFreshCount;
    cocos2d::CCNode* m_pPanel;
    // Stays zero if the measuring cell could not be made in init.
    cocos2d::CCSize m_cellSize;
    cocos2d::extension::CCTableView* m_pTable;
    // Not retained by this pointer; it lives as a child of the window.
    cocos2d::CCNode* m_pRoot;
    // True while tickFresh is scheduled, so false once the stock has run out or while a refresh is
    // pending.
    bool m_bCounting;
};

#endif
