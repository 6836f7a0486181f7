/*
 * Shows who has applied for one warehouse entry. The screen retains the entry it is created with,
 * and onResetWnd looks up its item or general template to fill the header, then reloads the table
 * from the entry's applicants. An update push marks the window dirty, while an assign reply merely
 * clears the messages on display. If the guild or the entry has gone by the time of a refresh, the
 * window closes itself.
 */
#include "ZR_LayerUnionStorageReqestList.h"

#include <cstdio>
#include <string>

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "support/CCPointExtension.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_NodeGer.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_NodeUnionStorageRequest.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_wareapply.ccbi";
enum { kAssignReply = 13262, kUpdatePush = 13263 };
const unsigned short kReplies[] = {kAssignReply, kUpdatePush};
// The tag of the entry's icon in its holder.
const int kIconTag = 4101;

}  // namespace

ZR_LayerUnionStorageReqestList::ZR_LayerUnionStorageReqestList()
    : m_pEntry(nullptr)
    , m_pItemName(nullptr)
    , m_pItemDesc(nullptr)
    , m_pItemIcon(nullptr)
    , m_pRequestList(nullptr)
    , m_pTable(nullptr)
    , m_nRows(0)
{
    // The destructor releases every star slot, so slots the layout never fills must start as null.
    for (int k = 0; k < kStars; ++k)
        m_pStars[k] = nullptr;
    // Done before init runs, so the unregistering in the destructor also matches for a screen
    // whose init failed.
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerUnionStorageReqestList::onServerMsgRecv), this);
}

ZR_LayerUnionStorageReqestList::~ZR_LayerUnionStorageReqestList()
{
    // Must precede the release: the table calls back into this screen, and the release may free
    // the table.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pTable);
    CC_SAFE_RELEASE(m_pEntry);
    CC_SAFE_RELEASE(m_pItemName);
    CC_SAFE_RELEASE(m_pItemDesc);
    CC_SAFE_RELEASE(m_pItemIcon);
    CC_SAFE_RELEASE(m_pRequestList);
    for (int k = 0; k < kStars; ++k)
        CC_SAFE_RELEASE(m_pStars[k]);
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerUnionStorageReqestList* ZR_LayerUnionStorageReqestList::create(ZR_UnionStorageTemplete* entry)
{
    ZR_LayerUnionStorageReqestList* screen = new ZR_LayerUnionStorageReqestList();
    if (screen->init(entry))
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

bool ZR_LayerUnionStorageReqestList::init(ZR_UnionStorageTemplete* entry)
{
    if (!CCLayer::init())
        return false;
    // Retained and stored together before the layout is read, so that a later failure still gives
    // the reference back through the destructor. A null entry is accepted and leaves the screen
    // unfilled.
    CC_SAFE_RETAIN(entry);
    m_pEntry = entry;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // A blank row serves to learn the cell size, which the table needs before its first reload.
    if (ZR_NodeUnionStorageRequest* probe = ZR_NodeUnionStorageRequest::create(nullptr, nullptr))
        m_CellSize = probe->getCellSize();
    if (m_pRequestList)
    {
        DeviceHelper::convertScollerViewSuitable(m_pRequestList);
        m_pTable = zr_guild::listIn(m_pRequestList, this, this);
        CC_SAFE_RETAIN(m_pTable);
    }
    // Besides filling the header, this call does the first reload that init itself asks for.
    onResetWnd();
    return true;
}

std::string ZR_LayerUnionStorageReqestList::shownDescription(const std::string& text)
{
    // "a\rb\rc" gives "\rc", as the search runs from the end; text without a carriage return comes
    // back unchanged.
    const size_t at = text.rfind('\r');
    return at == std::string::npos ? text : text.substr(at);
}

void ZR_LayerUnionStorageReqestList::onResetWnd()
{
    // Clears a message still on display, before the checks below can close the window.
    ZR_Message::removeALLMessage();
    if (!m_pEntry)
        return;
    if (ZR_RoleData::getInstance()->getClan() < 1 ||
        !ZR_UnionStorageData::getInstance()->findByUID(m_pEntry->getItemUID()))
    {
        popLayer(false);
        return;
    }
    // Taken before the reload at the end, which asks for this number of rows.
    m_nRows = m_pEntry->applicantCount();

    CCNode* icon = nullptr;
    const char* name = nullptr;
    const char* description = nullptr;
    int stars = 0;
    bool found = false;
    // The type decides which manager is asked, since the same type ID is looked up in separate
    // item and general tables.
    if (m_pEntry->getType() == kStorageTypeItem)
    {
        if (ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(m_pEntry->getItemTypeID()))
        {
            found = true;
            icon = ZR_NodeItem::create(m_pEntry->getItemTypeID());
            name = templete->getItemName();
            stars = templete->getItemStar();
            description = templete->getItemDesc();
        }
    }
    else if (m_pEntry->getType() == kStorageTypeGeneral)
    {
        if (GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(m_pEntry->getItemTypeID()))
        {
            found = true;
            icon = ZR_NodeGer::create(m_pEntry->getItemTypeID(), 0, 0);
            name = templete->getGerName();
            stars = templete->getGerStar();
            description = templete->getGerDescription();
        }
    }
    // An unknown type or a missing template leaves the header as it was; the applicants below are
    // listed all the same.
    if (found)
    {
        if (m_pItemIcon)
        {
            // The tag finds the icon of the previous refresh; without the removal the icons would
            // pile up in the holder.
            m_pItemIcon->removeChildByTag(kIconTag, true);
            if (icon)
            {
                const CCSize size = m_pItemIcon->getContentSize();
                icon->setPosition(ccp(size.width / 2, size.height / 2));
                m_pItemIcon->addChild(icon, 1, kIconTag);
            }
        }
        if (m_pItemName)
            m_pItemName->setString(name ? name : "");
        // With 3 stars, indices 3 and 4 are hidden. Stars are not shown again here, which holds
        // because the screen keeps the same entry for life.
        for (int k = 0; k < kStars; ++k)
            if (m_pStars[k] && k >= stars)
                m_pStars[k]->setVisible(false);
        if (m_pItemDesc)
            m_pItemDesc->setString(shownDescription(description ? description : "").c_str());
    }
    if (m_pTable)
        m_pTable->reloadData();
}

CCSize ZR_LayerUnionStorageReqestList::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerUnionStorageReqestList::numberOfCellsInTableView(CCTableView*)
{
    return m_nRows;
}

CCTableViewCell* ZR_LayerUnionStorageReqestList::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    // Reused cells keep their old children, so they are cleared; a new cell is autoreleased and
    // lives on through the table's own reference.
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A push may have shortened the list since the row count was taken.
    CCArray* applicants = m_pEntry ? m_pEntry->getRoleIDList() : nullptr;
    // Both bounds are tested: the count from the last refresh and the live list. If 5 rows were
    // counted and 3 applicants remain, rows 3 and 4 come back as empty cells.
    if (idx < m_nRows && applicants && idx < applicants->count())
    {
        ZR_UnionStorageRequireTemplete* applicant =
            static_cast<ZR_UnionStorageRequireTemplete*>(applicants->objectAtIndex(idx));
        // The row receives the entry along with the applicant, as an applicant alone does not tell
        // which goods are meant.
        if (ZR_NodeUnionStorageRequest* row = ZR_NodeUnionStorageRequest::create(applicant, m_pEntry))
        {
            row->setPosition(ccp(m_CellSize.width / 2, m_CellSize.height / 2));
            cell->addChild(row);
        }
    }
    return cell;
}

void ZR_LayerUnionStorageReqestList::onCloseClicked(CCObject*, CCControlEvent)
{
    ZR_Message::removeALLMessage();
    popLayer(true);
}

void ZR_LayerUnionStorageReqestList::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // The reply's content is not read here; the list is redrawn on the update push instead.
    if (id == kAssignReply)
        ZR_Message::removeALLMessage();
    else if (id == kUpdatePush)
        dirty();
}

bool ZR_LayerUnionStorageReqestList::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // The position in this table is the star's index, so "m_pStar1" lands in m_pStars[0]. Hiding
    // the surplus stars relies on that order.
    static const char* const kStarNames[kStars] = {"m_pStar1", "m_pStar2", "m_pStar3", "m_pStar4", "m_pStar5"};
    for (int k = 0; k < kStars; ++k)
        if (zr_window::bind(name, kStarNames[k], pNode, m_pStars[k]))
            return true;
    return zr_window::bind(name, "m_pItemName", pNode, m_pItemName) ||
           zr_window::bind(name, "m_pItemDesc", pNode, m_pItemDesc) ||
           zr_window::bind(name, "m_pItemIcon", pNode, m_pItemIcon) ||
           zr_window::bind(name, "m_pRequestList", pNode, m_pRequestList) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_CCControlHandler ZR_LayerUnionStorageReqestList::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                                 const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClicked", ZR_LayerUnionStorageReqestList::onCloseClicked);
    return nullptr;
}
