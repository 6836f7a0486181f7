/*
 * Lists the generals outside the team, lets the player mark some of them, and trades the marked
 * ones with the server for rewards. reloadArray fills m_pGerArray, and the table callbacks turn
 * indexes of that list into rows. A mark is a flag on the GerData record, with m_nSellCount as the
 * running number shown on the label. Committing sends the marked ids through cs_ger_sell; the
 * reply arrives in onServerMsgRecv and goes on to sc_ger_sell, which rebuilds list and table
 * before it shows rewards or an error.
 */
#include "ZR_LayerGerSell.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Game/Window/ZR_LayoutReader.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "GerData.h"
#include "GerTemplete.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_GerManager.h"
#include "ZR_NodeGerUnit.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_generalsale.ccbi";
const unsigned short kSellRequest = 10414;
const unsigned short kSellReply = 10415;
// Reward entries read from one reply at most (the pop-up shows 8).
const unsigned short kMaxRewards = 64;

}  // namespace

ZR_LayerGerSell::ZR_LayerGerSell()
    : m_pText_ger(nullptr)
    , scrollsize(nullptr)
    , m_pTableView(nullptr)
    , m_CellSize(CCSize(0, 0))
    , m_pGerArray(CCArray::create())
    , m_nSellCount(0)
{
    // CCArray::create returns an autoreleased array, so this extra reference keeps the list alive
    // until the destructor gives it back.
    m_pGerArray->retain();
    // The marks sit on the manager's records and not on this screen, so they are cleared here to
    // go with a count that starts at zero.
    ZR_GerManager::getInstance()->clearGerForSell();
    // From here on the client holds a pointer to this object, so the destructor has to unregister
    // it.
    SocketClient::getInstance()->registerResponseObject(
        kSellReply, callfuncND_selector(ZR_LayerGerSell::onServerMsgRecv), this);
}

ZR_LayerGerSell::~ZR_LayerGerSell()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kSellReply, this);
    CC_SAFE_RELEASE(m_pText_ger);
    CC_SAFE_RELEASE(scrollsize);
    CC_SAFE_RELEASE(m_pGerArray);
}

ZR_LayerGerSell* ZR_LayerGerSell::create()
{
    ZR_LayerGerSell* screen = new ZR_LayerGerSell();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

// Succeeds even when the layout cannot be read: the label, the scrollsize node and the table then
// stay null, and the methods that use them check for that.
bool ZR_LayerGerSell::init()
{
    if (!CCLayer::init())
        return false;
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (root)
        addChild(root);

    // This row is made only to learn the row size; if it cannot be made, m_CellSize stays 0 by 0.
    if (ZR_NodeGerUnit* probe = ZR_NodeGerUnit::create((unsigned long long)-1, false))
        m_CellSize = probe->getCellSize();
    if (m_pText_ger)
        m_pText_ger->setString("0");
    // The list has to be filled before the table below is loaded, because the table callbacks read
    // it.
    reloadArray();

    if (scrollsize)
    {
        // Runs before the content size is read on the next line, so the table is made with
        // whatever size this call leaves.
        DeviceHelper::convertScollerViewSuitable(scrollsize);
        m_pTableView = zr_window::makeTable(this, this, scrollsize->getContentSize(), scrollsize);
        m_pTableView->reloadData();
    }
    return true;
}

void ZR_LayerGerSell::reloadArray()
{
    m_pGerArray->removeAllObjects();
    CCArray* roster = ZR_GerManager::getInstance()->getGerDataArray();
    ZR_TeamData* team = ZR_TeamData::getInstance();
    // Walks backwards so that the last general of the roster comes first: with four in the roster
    // and index 2 in the team, the list becomes 3, 1, 0. A null or empty roster starts at -1 and
    // skips the loop; the cast to int comes before the subtraction so that 0 - 1 does not wrap.
    for (int i = roster ? (int)roster->count() - 1 : -1; i >= 0; --i)
    {
        GerData* ger = dynamic_cast<GerData*>(roster->objectAtIndex((unsigned int)i));
        if (ger && !team->checkInTeam(ger))
            m_pGerArray->addObject(ger);
    }
}

void ZR_LayerGerSell::showCount()
{
    if (!m_pText_ger)
        return;
    // An int takes at most 11 characters and a terminator, so 16 bytes are enough for any count.
    char text[16];
    snprintf(text, sizeof(text), "%d", m_nSellCount);
    m_pText_ger->setString(text);
}

void ZR_LayerGerSell::rebuild()
{
    m_nSellCount = 0;
    // Refilled before reloadData, since the table then asks again for the number of cells and
    // their contents.
    reloadArray();
    if (m_pTableView)
        m_pTableView->reloadData();
    if (m_pText_ger)
        m_pText_ger->setString("0");
}

// ---- table -------------------------------------------------------------------

void ZR_LayerGerSell::scrollViewDidScroll(CCScrollView*) {}

void ZR_LayerGerSell::scrollViewDidZoom(CCScrollView*) {}

// A touch on a cell does nothing at table level; marks change through addToSell, removeFromSell
// and onAutoClicked.
void ZR_LayerGerSell::tableCellTouched(CCTableView*, CCTableViewCell*) {}

CCSize ZR_LayerGerSell::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerGerSell::numberOfCellsInTableView(CCTableView*)
{
    return m_pGerArray->count();
}

CCTableViewCell* ZR_LayerGerSell::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table ? table->dequeueCell() : nullptr;
    if (!cell)
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A reused cell still carries the row of the general it showed before, so it is emptied first.
    cell->removeAllChildrenWithCleanup(true);
    if (idx >= m_pGerArray->count())
        return cell;
    // The plain cast holds because reloadArray adds only objects that passed its dynamic_cast to
    // GerData.
    GerData* ger = static_cast<GerData*>(m_pGerArray->objectAtIndex(idx));
    if (ZR_NodeGerUnit* row = ZR_NodeGerUnit::create(ger, false))
    {
        // Places the row at the middle of the cell: in a table 600 wide with rows 100 high, that
        // is (300, 50).
        row->setPosition(ccp((scrollsize ? scrollsize->getContentSize().width : 0) / 2, m_CellSize.height / 2));
        row->setUnitType(ZR_NodeGerUnit::kModeSale);
        cell->addChild(row, 0, kRowTag);
        // The mark lives on the record, so a row built again after scrolling takes its selection
        // from there.
        if (ger->getReadyForSold())
            row->changeSel();
    }
    return cell;
}

// ---- marks -------------------------------------------------------------------

void ZR_LayerGerSell::addToSell(long long gerID)
{
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID((unsigned long long)gerID);
    // An unknown id or a general already marked changes nothing, so marking one twice adds one to
    // the count, not two.
    if (!ger || ger->getReadyForSold())
        return;
    ger->setReadyForSold(true);
    ++m_nSellCount;
    showCount();
}

void ZR_LayerGerSell::removeFromSell(long long gerID)
{
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID((unsigned long long)gerID);
    // Mirrors addToSell: only a mark that is really taken off lowers the count.
    if (!ger || !ger->getReadyForSold())
        return;
    ger->setReadyForSold(false);
    --m_nSellCount;
    showCount();
}

void ZR_LayerGerSell::onAutoClicked(CCObject*)
{
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    for (unsigned int i = 0; i < m_pGerArray->count(); ++i)
    {
        GerData* ger = static_cast<GerData*>(m_pGerArray->objectAtIndex(i));
        // Skipping marked generals keeps them from being counted twice and their rows from getting
        // a second changeSel.
        if (ger->getReadyForSold())
            continue;
        GerTemplete* templete = manager->getGerTempleteByID(ger->getGerTypeID());
        if (!templete || templete->getGerStar() != 3)
            continue;
        ger->setReadyForSold(true);
        ++m_nSellCount;
        // cellAtIndex gives null for a row that is not on screen; such a general is still marked,
        // and tableCellAtIndex selects its row once it scrolls in.
        CCTableViewCell* cell = m_pTableView ? m_pTableView->cellAtIndex(i) : nullptr;
        if (ZR_NodeGerUnit* row = cell ? dynamic_cast<ZR_NodeGerUnit*>(cell->getChildByTag(kRowTag)) : nullptr)
            row->changeSel();
    }
    showCount();
}

void ZR_LayerGerSell::onCommitClicked(CCObject*)
{
    if (m_nSellCount <= 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("未选择任何武将分解");
        return;
    }
    cs_ger_sell();
}

void ZR_LayerGerSell::onBackClicked(CCObject*)
{
    popLayer(true);
}

// ---- sale --------------------------------------------------------------------

void ZR_LayerGerSell::cs_ger_sell()
{
    // Marked generals the roster still holds, in list order: a general that a
    // push removed meanwhile is not offered.
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    std::vector<unsigned long long> ids;
    for (unsigned int i = 0; i < m_pGerArray->count(); ++i)
    {
        GerData* ger = static_cast<GerData*>(m_pGerArray->objectAtIndex(i));
        // The list keeps its own reference to each record, so one that has left the roster can
        // still be read here. Comparing pointers also leaves out a record that was replaced by a
        // new object with the same id.
        if (ger->getReadyForSold() && manager->getGerDataByUID(ger->getGerID()) == ger)
            ids.push_back(ger->getGerID());
    }
    if (ids.empty())
    {
        ZR_Message::sharedZR_Message()->showMessage("未选择任何武将分解");
        return;
    }
    // Stays up while the reply is awaited; sc_ger_sell takes it down on each of its paths.
    ZR_Message::sharedZR_Message()->showMessage("出售中", 600.0f);
    SocketRequest* request = new SocketRequest();
    SerBuffer* buffer = request->getRequestData();
    buffer->WriteBegin();
    // The fields go out in a fixed order: a zero byte, the request id, the number of ids, then the
    // ids at 64 bits each. Two marked generals give 0, 10414, 2 and the two ids.
    buffer->WriteUINT8(0);
    buffer->WriteUINT16(kSellRequest);
    buffer->WriteUINT16((unsigned short)ids.size());
    for (unsigned long long id : ids)
        buffer->WriteUINT64(id);
    buffer->WriteEnd();
    request->setTag(kSellReply);
    SocketClient::getInstance()->Send(request);
    // Gives up the reference that new created; this comes after Send because the request may be
    // destroyed here.
    request->release();
}

void ZR_LayerGerSell::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kSellReply)
        sc_ger_sell(buffer);
}

void ZR_LayerGerSell::sc_ger_sell(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        // Nothing to go on: end the wait and show the roster as the manager has it.
        ZR_Message::removeALLMessage();
        rebuild();
        return;
    }
    if (result == 1)
    {
        ZR_Message::removeALLMessage();
        rebuild();
        CCArray* rewards = CCArray::create();
        unsigned short count = 0;
        if (buffer->ReadUINT16(&count))
        {
            // Reading stops at the cap or at the first entry that is cut short, and the entries
            // read so far are still shown. A count of 70 reads 64 entries.
            for (unsigned short i = 0; i < count && i < kMaxRewards; ++i)
            {
                unsigned char type = 0;
                unsigned short valueID = 0;
                unsigned int number = 0;
                if (!buffer->ReadUINT8(&type) || !buffer->ReadUINT16(&valueID) || !buffer->ReadUINT32(&number))
                    break;
                rewards->addObject(RewardTempleteValue::create(type, valueID, number));
            }
        }
        if (ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards))
            pushLayer(popup, false);
        return;
    }
    // The waiting message goes first; clearing messages after the error box was shown would remove
    // the box as well.
    ZR_Message::removeALLMessage();
    rebuild();
    std::string body;
    switch (result)
    {
    case 2: body = ZR_TextMgr::getText("50000101"); break;
    case 3: body = ZR_TextMgr::getText("50000102"); break;
    case 4: body = ZR_TextMgr::getText("50000103"); break;
    case 5: body = ZR_TextMgr::getText("50000104"); break;
    case 11: body = "有称号的武将不能被分解！"; break;
    // A result without a text of its own ends the wait and refreshes the list but opens no box.
    default: return;
    }
    std::string title = ZR_TextMgr::getText("10000162");
    std::string button = ZR_TextMgr::getText("10000014");
    ZR_Message::sharedZR_Message()->showMessage(title.c_str(), body.c_str(), button.c_str());
}

bool ZR_LayerGerSell::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // On a matching name the macro stores the node, retains it and returns true, which is why the
    // destructor releases both members.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pText_ger", CCLabelFX*, m_pText_ger);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "scrollsize", CCNode*, scrollsize);
    return false;
}

SEL_MenuHandler ZR_LayerGerSell::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBackClicked", ZR_LayerGerSell::onBackClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerGerSell::onCommitClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onAutoClicked", ZR_LayerGerSell::onAutoClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerGerSell::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
