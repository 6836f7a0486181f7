/*
 * Runs the mailbox window, which shows one of three mail tables at a time in a scrolling list,
 * with an unread badge per tab. A tab click stores the table id, asks the mail data for that table
 * and marks the window dirty; server replies arrive in onServerMsgRecv, and most of them mark it
 * dirty again. onResetWnd does the redraw: it frees the cached rows, then reloads the table view,
 * which calls back for the cell count and the cells. Rows outlive the cells that show them, so the
 * window keeps its own references until it is destroyed.
 */
#include "ZR_MailMainView.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Item/RewardTempleteValue.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailRowCache.h"
#include "Game/Social/ZR_MailEdit.h"
#include "Game/Social/ZR_MailSelectMore.h"
#include "Game/Social/ZR_MailSubItem.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids and the destructor unregisters them, so a new case in
// onServerMsgRecv also needs its id here.
const unsigned short kReplies[] = {11407, 11421, 11402, 11409, 11441, 11431};
const unsigned short kClaimShareType = 10003;

}  // namespace

ZR_MailMainView::ZR_MailMainView()
    : m_pTableView(nullptr)
    , m_pRewardArray(CCArray::create())
    , m_pMoreItem(nullptr)
    , m_nCurrentTable(vqMailsTable_System)
    , m_pPositionSign(nullptr)
{
    // CCArray::create() returns an autoreleased array, so without this retain it would be gone
    // after the current frame.
    m_pRewardArray->retain();
    for (int i = 0; i < 3; ++i)
    {
        m_pNumLabels[i] = nullptr;
        m_pBadges[i] = nullptr;
        m_pTabs[i] = nullptr;
    }
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MailMainView::onServerMsgRecv), this);
}

ZR_MailMainView::~ZR_MailMainView()
{
    // The client was given a plain pointer to this window, so the registrations have to go before
    // the window does; the step is skipped once the client is no longer alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    zr_window::detachTable(m_pTableView);
    CC_SAFE_RELEASE(m_pTableView);
    CC_SAFE_RELEASE(m_pMoreItem);
    // Balances the retain in rowFor. clearCache just resets mail ids, so the rows stay allocated
    // until this point.
    for (ZR_MailSubItem* row : m_itemCache)
        row->release();
    CC_SAFE_RELEASE(m_pRewardArray);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pNumLabels[i]);
        CC_SAFE_RELEASE(m_pBadges[i]);
        CC_SAFE_RELEASE(m_pTabs[i]);
    }
    CC_SAFE_RELEASE(m_pPositionSign);
}

ZR_MailMainView* ZR_MailMainView::create()
{
    ZR_MailMainView* window = new ZR_MailMainView();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // The constructor has already registered with the socket client, and the destructor undoes
    // that when init fails.
    delete window;
    return nullptr;
}

bool ZR_MailMainView::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout("ccbfiles/gui_main_maillist.ccbi", this);
    if (!root)
        return false;
    addChild(root);
    // readLayout has bound the members by now, but a tab that the layout lacks is still null.
    for (CCMenuItemImage* tab : m_pTabs)
    {
        if (tab)
            tab->setIsScale(false);
    }
    // This has to precede onResetWnd, which returns before its list part while there is no table
    // view and relies on the measured cell size.
    onInitDidFinish();
    onResetWnd();
    return true;
}

bool ZR_MailMainView::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this)
        return false;
    using zr_window::bind;
    // Slots 0, 1 and 2 stand for system, person and union, and the getters read slot table - 1, so
    // the order here must match the table ids. The strings must equal the layout's names, spelling
    // included.
    return bind(name, "MailNumSystem", pNode, m_pNumLabels[0]) || bind(name, "MailNumPreson", pNode, m_pNumLabels[1]) ||
           bind(name, "MailNumUnion", pNode, m_pNumLabels[2]) || bind(name, "m_pNodeMailSystem", pNode, m_pBadges[0]) ||
           bind(name, "m_pNodeMailPerson", pNode, m_pBadges[1]) || bind(name, "m_pNodeMailUnion", pNode, m_pBadges[2]) ||
           bind(name, "System", pNode, m_pTabs[0]) || bind(name, "Preson", pNode, m_pTabs[1]) ||
           bind(name, "Union", pNode, m_pTabs[2]) || bind(name, "PositionSign", pNode, m_pPositionSign);
}

SEL_MenuHandler ZR_MailMainView::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClose", ZR_MailMainView::OnClose);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnSelectSystem", ZR_MailMainView::OnSelectSystem);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnSelectPreson", ZR_MailMainView::OnSelectPreson);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnSelectUnion", ZR_MailMainView::OnSelectUnion);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnWriteNewMail", ZR_MailMainView::OnWriteNewMail);
    return nullptr;
}

SEL_CCControlHandler ZR_MailMainView::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_MailMainView::onInitDidFinish()
{
    // This row serves as a measure and is left to the autorelease pool. If it cannot be built, the
    // cell size is (0, 0).
    m_cellSize = zr_mail::cellSizeOf(ZR_MailSubItem::create());
    m_pMoreItem = ZR_MailSelectMore::create();
    // The load-more row moves from cell to cell across reloads, so it needs a reference that does
    // not depend on a parent.
    CC_SAFE_RETAIN(m_pMoreItem);
    if (m_pMoreItem)
        m_pMoreItem->setCurrentTable(m_nCurrentTable);
    if (!m_pPositionSign)
        return;
    // The placeholder is stretched first because its content size becomes the size of the table on
    // the next line.
    DeviceHelper::convertScollerViewSuitable(m_pPositionSign);
    m_pTableView = zr_window::makeTable(this, this, m_pPositionSign->getContentSize(), m_pPositionSign);
    if (!m_pTableView)
        return;
    m_pTableView->retain();
    // The minimum offset is view size minus content size, which lines up the top edges: a 300-high
    // view over 500 of content gives y = -200.
    m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
    OnRequestMails();
}

// Table ids start at 1, so table 2 reads slot 1, while 0 or 4 gives null. Callers must also expect
// null for a node the layout did not bind; the two getters below work alike.
CCNode* ZR_MailMainView::getBadge(int table) const
{
    return table >= 1 && table <= 3 ? m_pBadges[table - 1] : nullptr;
}

CCLabelFX* ZR_MailMainView::getBadgeLabel(int table) const
{
    return table >= 1 && table <= 3 ? m_pNumLabels[table - 1] : nullptr;
}

CCMenuItemImage* ZR_MailMainView::getTab(int table) const
{
    return table >= 1 && table <= 3 ? m_pTabs[table - 1] : nullptr;
}

// Reads m_nCurrentTable, so the tab handlers set it first. Marking the window dirty here lets the
// tab change show without waiting for the reply.
void ZR_MailMainView::OnRequestMails()
{
    ZR_MailData::getInstance()->cs_mail_info(m_nCurrentTable);
    dirty();
}

void ZR_MailMainView::OnClose(CCObject*)
{
    popLayer(false);
}

void ZR_MailMainView::OnSelectSystem(CCObject*)
{
    m_nCurrentTable = vqMailsTable_System;
    OnRequestMails();
}

void ZR_MailMainView::OnSelectPreson(CCObject*)
{
    m_nCurrentTable = vqMailsTable_Person;
    OnRequestMails();
}

void ZR_MailMainView::OnSelectUnion(CCObject*)
{
    m_nCurrentTable = vqMailsTable_Union;
    OnRequestMails();
}

void ZR_MailMainView::OnWriteNewMail(CCObject*)
{
    if (ZR_MailEdit* edit = ZR_MailEdit::create())
        pushLayer(edit, true);
}

void ZR_MailMainView::onMessage(unsigned int, CCObject*)
{
    dirty();
}

void ZR_MailMainView::showBadges()
{
    static const int kOrder[] = {vqMailsTable_Person, vqMailsTable_System, vqMailsTable_Union};
    ZR_MailData* data = ZR_MailData::getInstance();
    for (int table : kOrder)
    {
        const int unread = data->queryMailUnRead(table);
        CCNode* badge = getBadge(table);
        CCLabelFX* label = getBadgeLabel(table);
        if (badge)
            badge->setVisible(unread >= 1);
        // With no unread mail the badge is hidden and the label keeps its old text; with 3 unread
        // it reads "3".
        if (unread >= 1 && label)
            label->setString(ZR_Format::fill("%d", {unread}).c_str());
    }
}

void ZR_MailMainView::clearCache()
{
    zr_mail::freeRows(m_itemCache);
}

void ZR_MailMainView::onResetWnd()
{
    showBadges();
    for (int table = 1; table <= 3; ++table)
    {
        if (CCMenuItemImage* tab = getTab(table))
        {
            // CCMenu unselects an item when the touch ends, before its handler runs, so the
            // current tab has to be selected again on redraw.
            if (table == m_nCurrentTable)
                tab->selected();
            else
                tab->unselected();
        }
    }
    if (!m_pTableView)
        return;
    if (m_pMoreItem)
        m_pMoreItem->setCurrentTable(m_nCurrentTable);
    // Must come before reloadData. Rows that still held their old mail ids would not count as
    // free, and the cache would grow with each table shown.
    clearCache();
    m_pTableView->reloadData();
    m_pTableView->setContentOffset(m_pTableView->minContainerOffset(), false);
}

CCSize ZR_MailMainView::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_MailMainView::numberOfCellsInTableView(CCTableView*)
{
    // The extra cell is the load-more row: 5 mails give 6 cells, with index 5 as the last, and an
    // empty table still gives one.
    return (unsigned int)ZR_MailData::getInstance()->getMails(m_nCurrentTable).size() + 1;
}

// The index must be below the mail count, which tableCellAtIndex checks. Between redraws no row is
// freed, so scrolling to further mails adds rows: with 4 cached and in use, a fifth mail creates
// another.
ZR_MailSubItem* ZR_MailMainView::generateItemInCache(unsigned int index)
{
    const unsigned long long uid = ZR_MailData::getInstance()->getMails(m_nCurrentTable)[index]->mailUid;
    return zr_mail::rowFor(m_itemCache, uid, [] { return ZR_MailSubItem::create(); });
}

CCTableViewCell* ZR_MailMainView::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // Cells are plain holders made anew on each call; the costly part, the row, comes from the
    // cache.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    const unsigned int count = (unsigned int)ZR_MailData::getInstance()->getMails(m_nCurrentTable).size();
    if (idx < count)
    {
        if (ZR_MailSubItem* row = generateItemInCache(idx))
        {
            // A reused row has just received a new mail id and still shows the previous mail until
            // it redraws.
            row->dirty();
            zr_mail::moveIntoCell(cell, row, m_cellSize);
        }
    }
    else if (m_pMoreItem)
    {
        m_pMoreItem->setCurrentTable(m_nCurrentTable);
        m_pMoreItem->dirty();
        zr_mail::moveIntoCell(cell, m_pMoreItem, m_cellSize);
    }
    return cell;
}

void ZR_MailMainView::tableCellTouched(CCTableView*, CCTableViewCell*)
{
}

void ZR_MailMainView::scrollViewDidScroll(CCScrollView*)
{
}

void ZR_MailMainView::scrollViewDidZoom(CCScrollView*)
{
}

void ZR_MailMainView::showClaimRewards()
{
    // Chooses by the number of rewards: none marks the window dirty, one opens the single-reward
    // popup, and two or more open the list popup.
    const unsigned int count = m_pRewardArray->count();
    if (count == 0)
    {
        dirty();
        return;
    }
    // Redraws at once instead of marking the window dirty, so the list is up to date before a
    // popup is pushed over it.
    onResetWnd();
    if (count == 1)
    {
        // The cast is unchecked, so the array must hold nothing but RewardTempleteValue objects.
        RewardTempleteValue* reward = static_cast<RewardTempleteValue*>(m_pRewardArray->objectAtIndex(0));
        ZR_LayerRewardOne* popup =
            ZR_LayerRewardOne::create(reward->getType(), reward->getValueID(), reward->getNumber());
        if (popup)
        {
            popup->setShareType(kClaimShareType);
            pushLayer(popup, false);
        }
        return;
    }
    if (ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(m_pRewardArray))
        pushLayer(popup, false);
}

void ZR_MailMainView::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    // Refreshes the badges without reloading the list, which keeps the scroll position.
    case 11421:
        showBadges();
        break;
    case 11407:
    {
        unsigned char result = 0;
        // The first body byte is the result. A failed read or a value other than 1 leaves the
        // window as it is.
        if (buffer->ReadUINT8(&result) && result == 1)
            showClaimRewards();
        break;
    }
    // The remaining registered ids (11402, 11409, 11441 and 11431) carry nothing that is read
    // here; they just mark the window dirty.
    default:
        dirty();
        break;
    }
}
