/*
 * Builds a list of equipment that no general wears and lets the player sell the marked pieces.
 * init reads the layouts, makes the table and calls onResetWnd, which filters ItemManager's
 * equipment into m_pCandidates; the table callbacks then draw from that array. Marks live on the
 * shared ItemData objects, not in the window, so refreshCount counts them there and closing has to
 * clear them. The commit button sends the request through ItemManager, and reply 10608 comes back
 * through onServerMsgRecv to sc_item_sell, which rebuilds the list and pushes a window with the
 * rewards.
 */
#include "ZR_LayerListItemSale.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "SocketClient.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_main_itemsale.ccbi";
const unsigned short kSellReply = 10608;
// Kinds 8 and 9 fill the list in the same way; with another kind onResetWnd leaves it empty.
const int kKindEquip = 8;
const int kKindEquipToo = 9;
// The limit itself is not included: stars 1 and 2 are marked by onAutoClicked, 3 is not.
const unsigned char kAutoStarBelow = 3;
const float kSellWaitSeconds = 15.0f;

// Gives null for a null list, an index past the end or an object that isn't an ItemData, so
// callers need just one null test.
ItemData* itemAt(CCArray* list, unsigned int idx)
{
    return list && idx < list->count() ? dynamic_cast<ItemData*>(list->objectAtIndex(idx)) : nullptr;
}

}  // namespace

ZR_LayerListItemSale::ZR_LayerListItemSale()
    : m_SubType(0)
    , scrollsize(nullptr)
    , m_pTableView(nullptr)
    , m_cellSize(CCSizeZero)
    , SelectCount(nullptr)
    , m_pCandidates(new CCArray())
    , m_nSelected(0)
{
    // The array is held through the reference from new, not autoreleased, and the destructor gives
    // it back. init() must come before the first use because it sets up the storage.
    m_pCandidates->init();
    SocketClient::getInstance()->registerResponseObject(
        kSellReply, callfuncND_selector(ZR_LayerListItemSale::onServerMsgRecv), this);
}

ZR_LayerListItemSale::~ZR_LayerListItemSale()
{
    // The table calls back into this object for its rows, so it is detached before the candidates
    // and nodes are released.
    zr_itemlist::detachTable(m_pTableView);
    CC_SAFE_RELEASE(scrollsize);
    CC_SAFE_RELEASE(SelectCount);
    m_pCandidates->release();
    // getInstance() is called here only while the client still exists, for a window that may be
    // destroyed during shutdown. The registration from the constructor is removed on a failed init
    // too, since create deletes the window then.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kSellReply, this);
}

ZR_LayerListItemSale* ZR_LayerListItemSale::create(int kind)
{
    ZR_LayerListItemSale* window = new ZR_LayerListItemSale();
    if (window->init(kind))
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListItemSale::init(int kind)
{
    if (!CCLayer::init())
        return false;
    setSubType(kind);
    // Both layouts are read before the table is made, because the reader's assignments fill
    // m_cellSize and scrollsize. The node returned for the cell layout is not added to the window.
    zr_itemlist::readLayout(kCellLayout, this);
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    // Runs before getContentSize() below, so that the table is built with whatever size the area
    // has after this call.
    DeviceHelper::convertScollerViewSuitable(scrollsize);
    if (scrollsize)
    {
        m_pTableView = zr_itemlist::makeTable(this, this, scrollsize->getContentSize(), scrollsize);
        if (m_pTableView)
            m_pTableView->reloadData();
    }
    // The candidates are still empty at the reload above; this call fills them and reloads the
    // table again.
    onResetWnd();
    return true;
}

bool ZR_LayerListItemSale::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                     CCNode* pNode)
{
    if (pTarget != this || !pMemberVariableName)
        return false;
    if (std::strcmp(pMemberVariableName, "cellSize") == 0)
    {
        // The size is copied and the node is not kept. A null node leaves the earlier size in
        // place.
        if (pNode)
            m_cellSize = pNode->getContentSize();
    }
    else if (std::strcmp(pMemberVariableName, "scrollsize") == 0)
    {
        if (pNode != scrollsize)
        {
            // The new node is retained before the old one is released, so it survives even if the
            // old node held its last reference. A null node is allowed and clears the member.
            CC_SAFE_RETAIN(pNode);
            CC_SAFE_RELEASE(scrollsize);
            scrollsize = pNode;
        }
    }
    else if (std::strcmp(pMemberVariableName, "SelectCount") == 0)
    {
        // A node of another type becomes null here, which drops the earlier label; refreshCount
        // then just counts and shows nothing.
        CCLabelFX* label = dynamic_cast<CCLabelFX*>(pNode);
        if (label != SelectCount)
        {
            CC_SAFE_RETAIN(label);
            CC_SAFE_RELEASE(SelectCount);
            SelectCount = label;
        }
    }
    // Reached for unknown names as well: once the target is this window, the answer is true
    // whether or not a member was set.
    return true;
}

SEL_MenuHandler ZR_LayerListItemSale::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerListItemSale::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAutoClicked", ZR_LayerListItemSale::onAutoClicked);
    // The layout's name for the button differs from the method: onCommitClicked leads to
    // onSaleClicked.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerListItemSale::onSaleClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListItemSale::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerListItemSale::onResetWnd()
{
    m_pCandidates->removeAllObjects();
    if (m_SubType == kKindEquip || m_SubType == kKindEquipToo)
    {
        CCArray* equips = ItemManager::getInstance()->getEquipArray();
        for (unsigned int i = 0; equips && i < equips->count(); ++i)
        {
            ItemData* item = itemAt(equips, i);
            // A general's id of 0 means that nobody wears the piece. The array retains what it is
            // given, so a listed item stays valid until the next rebuild.
            if (item && item->getItemGerID() == 0)
                m_pCandidates->addObject(item);
        }
    }
    refreshCount();
    if (m_pTableView)
        m_pTableView->reloadData();
}

void ZR_LayerListItemSale::refreshCount()
{
    // Counts from zero each time instead of adjusting the old number, so it doesn't matter which
    // code changed the flags.
    m_nSelected = 0;
    for (unsigned int i = 0; i < m_pCandidates->count(); ++i)
        if (ItemData* item = itemAt(m_pCandidates, i))
            if (item->getReadyForSell())
                ++m_nSelected;
    if (SelectCount)
    {
        char text[16];
        snprintf(text, sizeof(text), "%d", m_nSelected);
        SelectCount->setString(text);
    }
}

void ZR_LayerListItemSale::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListItemSale::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListItemSale::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListItemSale::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerListItemSale::numberOfCellsInTableView(CCTableView*)
{
    return m_pCandidates->count();
}

CCTableViewCell* ZR_LayerListItemSale::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell)
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    ItemData* item = itemAt(m_pCandidates, idx);
    if (!item)
        return cell;
    ZR_NodeItemUnit* unit = nullptr;
    // A recycled cell carries its unit as child 0. That unit is bound to the new item, which saves
    // building another; a cell without one gets a new unit below.
    if (cell->getChildrenCount() > 0)
        unit = dynamic_cast<ZR_NodeItemUnit*>(static_cast<CCNode*>(cell->getChildren()->objectAtIndex(0)));
    if (unit)
    {
        unit->onResetData(m_SubType, item);
    }
    else
    {
        cell->removeAllChildrenWithCleanup(true);
        unit = ZR_NodeItemUnit::create(m_SubType, item);
        if (unit)
        {
            // Puts the unit at the middle of the cell: a cell of 600 x 120 gives (300, 60).
            unit->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(unit);
        }
    }
    return cell;
}

void ZR_LayerListItemSale::onAutoClicked(CCObject*)
{
    ItemManager* manager = ItemManager::getInstance();
    for (unsigned int i = 0; i < m_pCandidates->count(); ++i)
    {
        ItemData* item = itemAt(m_pCandidates, i);
        ItemTemplete* templete = item ? manager->getItemTempleteByID(item->getItemID()) : nullptr;
        // Marks are only added here. A piece with more stars that was marked before stays marked,
        // and an item without a template is passed over.
        if (templete && templete->getItemStar() < kAutoStarBelow)
            item->setReadyForSell(true);
    }
    dirty();
}

void ZR_LayerListItemSale::onSaleClicked(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage("", kSellWaitSeconds);
    // Takes no list: the choice travels in the ReadyForSell flags of the items. The wait message
    // is already up by then, and a successful reply removes it.
    ItemManager::getInstance()->cs_item_sell();
}

void ZR_LayerListItemSale::onCloseClicked(CCObject*)
{
    // The flags would outlive this window on the shared items, and the pieces would still be
    // marked when the list is opened again. They are cleared while the candidate array is still at
    // hand.
    for (unsigned int i = 0; i < m_pCandidates->count(); ++i)
        if (ItemData* item = itemAt(m_pCandidates, i))
            item->setReadyForSell(false);
    popLayer(true);
}

void ZR_LayerListItemSale::onServerMsgRecv(CCNode*, void* data)
{
    SerBuffer* buffer = nullptr;
    if (zr_itemlist::replyId(data, &buffer) != kSellReply)
        return;
    sc_item_sell(buffer);
}

void ZR_LayerListItemSale::sc_item_sell(SerBuffer* buffer)
{
    unsigned char result = 0;
    // Only a result of 1 goes on; otherwise the list and the rewards are left alone.
    if (!buffer || !buffer->ReadUINT8(&result) || result != 1)
        return;
    onResetWnd();
    ZR_Message::removeALLMessage();
    CCArray* rewards = CCArray::create();
    unsigned short count = 0;
    if (buffer->ReadUINT16(&count))
    {
        for (unsigned int i = 0; i < count; ++i)
        {
            unsigned char type = 0;
            unsigned short valueID = 0;
            unsigned int number = 0;
            // Each entry is 1 + 2 + 4 = 7 bytes, so two entries take 14 bytes after the count.
            // Every read moves the buffer on, so the order must stay as it is. A short reply ends
            // the loop and keeps the entries read so far.
            if (!buffer->ReadUINT8(&type) || !buffer->ReadUINT16(&valueID) || !buffer->ReadUINT32(&number))
                break;
            rewards->addObject(RewardTempleteValue::create(type, valueID, number));
        }
    }
    // The reward window is asked for even when the array is empty, as it is for a count of 0.
    if (ZR_LayerRewardMore* popUp = ZR_LayerRewardMore::create(rewards))
        pushLayer(popUp, false);
}
