/*
 * Shows the other-items bag straight from ItemManager's array, without a copy of its own, and
 * presents what opened boxes gave. onResetWnd compares the live count with m_nLastRowCount and
 * either refreshes the rows in place or reloads them and corrects the scroll offset. Replies 12002
 * and 12012 share one handler, which splits them by id: the single box takes its reward from
 * ZR_ShopManager, the multiple one parses it from the buffer. Both paths call dirty() first and
 * end by pushing a reward window if one could be made.
 */
#include "ZR_LayerListOther.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

#include "SocketClient.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Item/ZR_LayerMultiBoxShow.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Shop/ZR_ShopManager.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kCellLayout = "ccbfiles/obj_item_unit.ccbi";
const char* const kLayout = "ccbfiles/gui_main_itemlist3.ccbi";
const unsigned short kSingleBoxReply = 12002;
const unsigned short kMultiBoxReply = 12012;
const unsigned short kOtherBagShareType = 10007;
const int kOtherBagCellMode = 2;

// Asks ItemManager each time, so the number can change between two calls; a null list counts as 0.
unsigned int otherCount()
{
    CCArray* list = ItemManager::getInstance()->getOtherArray();
    return list ? list->count() : 0;
}

}  // namespace

ZR_LayerListOther::ZR_LayerListOther()
    : scrollsize(nullptr)
    , ItemCount(nullptr)
    , m_pTableView(nullptr)
    , m_cellSize(CCSizeZero)
    , m_nLastRowCount(0)
{
    // Both replies go to the same method. Each id registered here needs its own unregister call in
    // the destructor.
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kSingleBoxReply, callfuncND_selector(ZR_LayerListOther::onServerMsgRecv), this);
    client->registerResponseObject(kMultiBoxReply, callfuncND_selector(ZR_LayerListOther::onServerMsgRecv), this);
}

ZR_LayerListOther::~ZR_LayerListOther()
{
    // Comes first because the table uses this object as its data source and delegate.
    zr_itemlist::detachTable(m_pTableView);
    CC_SAFE_RELEASE(scrollsize);
    CC_SAFE_RELEASE(ItemCount);
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kSingleBoxReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kMultiBoxReply, this);
    }
}

ZR_LayerListOther* ZR_LayerListOther::create()
{
    ZR_LayerListOther* window = new ZR_LayerListOther();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerListOther::init()
{
    if (!CCLayer::init())
        return false;
    zr_itemlist::readLayout(kCellLayout, this);
    // Set before onResetWnd runs below. With 5 items that call sees 5 == 5 and refreshes the rows
    // in place; with the initial 0 it would take the list as grown by five rows and shift the
    // offset.
    m_nLastRowCount = (int)otherCount();
    if (CCNode* root = zr_itemlist::readLayout(kLayout, this))
        addChild(root);
    DeviceHelper::convertScollerViewSuitable(scrollsize);
    if (scrollsize)
    {
        m_pTableView = zr_itemlist::makeTable(this, this, scrollsize->getContentSize(), scrollsize);
        if (m_pTableView)
            m_pTableView->reloadData();
    }
    onResetWnd();
    return true;
}

bool ZR_LayerListOther::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance at each name; what it accepts never reaches the members
    // below.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this || !pMemberVariableName)
        return false;
    if (std::strcmp(pMemberVariableName, "cellSize") == 0)
    {
        if (pNode)
            m_cellSize = pNode->getContentSize();
        return true;
    }
    // The macro retains the node it stores, which is why the destructor releases scrollsize and
    // ItemCount.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "scrollsize", CCNode*, scrollsize);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "ItemCount", CCLabelFX*, ItemCount);
    return false;
}

SEL_MenuHandler ZR_LayerListOther::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerListOther::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerListOther::refreshCount()
{
    if (!ItemCount)
        return;
    char text[16];
    snprintf(text, sizeof(text), "%d", (int)otherCount());
    ItemCount->setString(text);
}

void ZR_LayerListOther::onResetWnd()
{
    refreshCount();
    if (!m_pTableView)
    {
        // Without a table there is nothing to scroll, but the count is still recorded.
        m_nLastRowCount = (int)otherCount();
        return;
    }
    // Read before reloadData(), because the correction below starts from where the list stood
    // before the change.
    CCPoint offset = m_pTableView->getContentOffset();
    int n = (int)otherCount();
    if (n == m_nLastRowCount)
    {
        // The same number of rows keeps the content height, so the offset can stay as it is and
        // just the cells are rebuilt.
        for (int i = 0; i < n; ++i)
            m_pTableView->updateCellAtIndex((unsigned int)i);
    }
    else
    {
        m_pTableView->reloadData();
        if (n > 0)
        {
            // The content changed by (last - n) rows at its bottom end: moving the offset by as
            // many rows keeps the rows above the change where they were on screen.
            float y = offset.y + (float)(m_nLastRowCount - n) * m_cellSize.height;
            // With a view of 500 and rows of 100, going from 10 rows to 9 at offset -200 gives y =
            // -200 + 100 = -100. The new limit is 500 - 900 = -400, so -100 lies within -400 to 0
            // and is kept.
            float top = m_pTableView->minContainerOffset().y;  // the first row at the top
            // A limit of 0 or more means the rows fit in the view: 4 rows give 500 - 400 = 100,
            // and the list is pinned there. Otherwise y is held between top and 0, so no gap opens
            // above the first row or below the last.
            if (top >= 0.0f || y < top)
                y = top;
            else if (y > 0.0f)
                y = 0.0f;
            m_pTableView->setContentOffset(ccp(offset.x, y), false);
        }
    }
    // Stored last, since the offset above needs the old count.
    m_nLastRowCount = n;
}

void ZR_LayerListOther::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerListOther::scrollViewDidZoom(CCScrollView*) {}

void ZR_LayerListOther::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerListOther::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerListOther::numberOfCellsInTableView(CCTableView*)
{
    return otherCount();
}

CCTableViewCell* ZR_LayerListOther::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (cell)
    {
        // A recycled cell still holds the unit of another row. It is emptied, and a new unit is
        // built below from the item's UID.
        cell->removeAllChildrenWithCleanup(true);
    }
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    CCArray* list = ItemManager::getInstance()->getOtherArray();
    ItemData* item = list && idx < list->count() ? dynamic_cast<ItemData*>(list->objectAtIndex(idx)) : nullptr;
    if (item)
    {
        if (ZR_NodeItemUnit* unit = ZR_NodeItemUnit::create(kOtherBagCellMode, item->getItemUID()))
        {
            unit->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
            cell->addChild(unit);
        }
    }
    return cell;
}

void ZR_LayerListOther::onServerMsgRecv(CCNode*, void* data)
{
    SerBuffer* buffer = nullptr;
    unsigned short id = zr_itemlist::replyId(data, &buffer);
    if (id == kSingleBoxReply)
        onSingleBox();
    else if (id == kMultiBoxReply)
        onMultiBox(buffer);
}

void ZR_LayerListOther::onSingleBox()
{
    // The buffer isn't passed in: the reward comes from ZR_ShopManager. If it has no entry,
    // nothing is pushed.
    dirty();
    RewardTempleteValue* entry = ZR_ShopManager::getInstance()->showRewardFromArray();
    if (!entry)
        return;
    ZR_LayerRewardOne* popUp = ZR_LayerRewardOne::create(entry->getType(), entry->getValueID(), entry->getNumber());
    if (!popUp)
        return;
    popUp->setShareType(kOtherBagShareType);
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    // Reached only once the reward window exists, so the early returns above leave the tutorial
    // step open.
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    pushLayer(popUp, true);
}

// Reads a 16-bit count, then 5 bytes per entry (kind 1, value 4), then the box id and number with
// 2 bytes each. Three entries make 2 + 15 + 4 = 21 bytes. The buffer must not be null. On false,
// entries already added stay in the array.
bool ZR_LayerListOther::readMultiBoxRewards(SerBuffer* buffer, CCArray* entries, unsigned short* box,
                                            unsigned short* number)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned char kind = 0;
        unsigned int value = 0;
        if (!buffer->ReadUINT8(&kind) || !buffer->ReadUINT32(&value))
            return false;
        RewardTempleteValue* entry = ZR_ShopManager::boxReward(kind, value);
        if (!entry)
        {
            // The width of what follows is unknown: keep the entries read so far.
            CCLog("zr_log_ ZR_LayerListOther: box reward of unknown kind %d", (int)kind);
            return false;
        }
        entries->addObject(entry);
    }
    // The box id comes before the number in the reply, and && keeps that order.
    return buffer->ReadUINT16(box) && buffer->ReadUINT16(number);
}

void ZR_LayerListOther::onMultiBox(SerBuffer* buffer)
{
    dirty();
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result))
    {
        // An unreadable reply still ends the wait.
        ZR_Message::removeALLMessage();
        return;
    }
    if (result == 1)
    {
        CCArray* entries = new CCArray();
        entries->init();
        unsigned short box = 0;
        unsigned short number = 0;
        // The opened boxes are taken from the bag only if the whole reply was read, since box and
        // number stand at its end. After a partial read the rewards found so far are still shown.
        if (readMultiBoxRewards(buffer, entries, &box, &number))
            ItemManager::getInstance()->removeItemByTypeID(box, number);
        dirty();
        // From here to the end of the block, result is the reward window and hides the reply byte
        // of the same name.
        ZR_LayerMultiBoxShow* result = ZR_LayerMultiBoxShow::create(entries);  // takes the array
        ZR_Message::removeALLMessage();
        if (result)
            pushLayer(result, true);
        return;
    }
    // The wait message goes first; clearing after showMessage would take the new text away too.
    // Result 2 tells the player that there aren't enough items, other values give the general
    // failure text.
    ZR_Message::removeALLMessage();
    ZR_Message::sharedZR_Message()->showMessage(result == 2 ? "开启失败,道具不足." : "开启失败.!");
}
