/*
 * Declares the mailbox window, which is its own table's data source and delegate and also answers
 * the layout reader's lookups of members and handlers. Mail rows reach it by walking up their
 * parents. A row being claimed fills the reward array held here before it sends its request, and a
 * row being answered pushes the mail editor onto this window.
 */
#ifndef __ZR_MAILMAINVIEW_H__
#define __ZR_MAILMAINVIEW_H__

#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBSelectorResolver.h"
#include "GUI/CCScrollView/CCTableView.h"
#include "Game/Window/ZR_LayerWindow.h"

namespace cocos2d {
class CCArray;
class CCLabelFX;
class CCMenuItemImage;
}
// Only pointers to the rows are held here, so forward declarations are enough.
class ZR_MailSubItem;
class ZR_MailSelectMore;

// The mailbox: the mails of the system, person or union table under three tabs
// with their unread badges, a button to write a mail, and the reward pop-ups
// after a claim.
class ZR_MailMainView : public ZR_LayerWindow,
                        public cocos2d::extension::CCBMemberVariableAssigner,
                        public cocos2d::extension::CCBSelectorResolver,
                        public cocos2d::extension::CCTableViewDataSource,
                        public cocos2d::extension::CCTableViewDelegate
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailMainView* create();

    virtual bool init();
    virtual void onInitDidFinish();
    virtual void onResetWnd();
    virtual bool onAssignCCBMemberVariable(cocos2d::CCObject* pTarget, const char* pMemberVariableName,
                                           cocos2d::CCNode* pNode);
    virtual cocos2d::SEL_MenuHandler onResolveCCBCCMenuItemSelector(cocos2d::CCObject* pTarget,
                                                                    const char* pSelectorName);
    virtual cocos2d::extension::SEL_CCControlHandler onResolveCCBCCControlSelector(cocos2d::CCObject* pTarget,
                                                                                   const char* pSelectorName);
    virtual void onMessage(unsigned int id, cocos2d::CCObject* data);

    // No index is passed, so one size has to serve the whole table.
    virtual cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table);
    virtual cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                                   unsigned int idx);
    virtual unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table);
    virtual void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell);
    // Both scroll callbacks are pure virtual in CCScrollViewDelegate, the base of
    // CCTableViewDelegate, so the class cannot be instantiated without them.
    virtual void scrollViewDidScroll(cocos2d::extension::CCScrollView* view);
    virtual void scrollViewDidZoom(cocos2d::extension::CCScrollView* view);

    // The rewards of the mail being claimed (RewardTempleteValue records).
    cocos2d::CCArray* getRewardArray() const { return m_pRewardArray; }
    int getCurrentTable() const { return m_nCurrentTable; }
    cocos2d::extension::CCTableView* getTableView() const { return m_pTableView; }
    const std::vector<ZR_MailSubItem*>& getItemCache() const { return m_itemCache; }
    ZR_MailSelectMore* getMoreItem() const { return m_pMoreItem; }
    // Badge node and label of table 1 to 3, null otherwise.
    cocos2d::CCNode* getBadge(int table) const;
    cocos2d::CCLabelFX* getBadgeLabel(int table) const;
    cocos2d::CCMenuItemImage* getTab(int table) const;

    // These handlers take a single CCObject pointer because that is the SEL_MenuHandler signature
    // a menu item calls.
    void OnClose(cocos2d::CCObject* sender);
    void OnSelectSystem(cocos2d::CCObject* sender);
    void OnSelectPreson(cocos2d::CCObject* sender);
    void OnSelectUnion(cocos2d::CCObject* sender);
    void OnWriteNewMail(cocos2d::CCObject* sender);

    // The payload arrives untyped, so a cast here must match the type the sender passed.
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MailMainView();
    virtual ~ZR_MailMainView();

    void OnRequestMails();
    void showBadges();
    void clearCache();
    ZR_MailSubItem* generateItemInCache(unsigned int index);
    void showClaimRewards();

    cocos2d::extension::CCTableView* m_pTableView;
    // ZR_MailSubItem::OnClickTake empties and refills this, so it describes the last row tapped.
    // While it is null, the row skips the filling but still sends its request.
    cocos2d::CCArray* m_pRewardArray;
    // Raw pointers hold no reference by themselves. A row survives leaving its cell only through
    // an explicit retain, such as the one zr_mail::rowFor takes when it appends.
    std::vector<ZR_MailSubItem*> m_itemCache;
    ZR_MailSelectMore* m_pMoreItem;
    int m_nCurrentTable;
    cocos2d::CCSize m_cellSize;

    // Each array has indices 0 to 2 while the tables count from 1 to 3, so table 3 used directly
    // as an index would run past the end.
    cocos2d::CCLabelFX* m_pNumLabels[3];
    cocos2d::CCNode* m_pBadges[3];
    cocos2d::CCMenuItemImage* m_pTabs[3];
    cocos2d::CCNode* m_pPositionSign;
};

#endif
