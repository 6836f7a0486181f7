/*
 * Runs the item shop window: it lists a shop's offers, counts down to the close of the stock and
 * exchanges requests and replies with the server. create stores the shop record before init, which
 * reads the layout, builds the table and calls onResetWnd to fill the labels and start the
 * countdown. Requests go out through ZR_ExplorerManager under a wait box, and onServerMsgRecv
 * handles the answers. The table and the countdown both read the retained record m_pShop, so a
 * change in it shows only after a reload, a cell update or a tick.
 */
#include "ZR_NodeItemShop.h"

#include <cstdlib>

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_NodeItemForShop.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_shop_itemlist.ccbi";
const unsigned short kBuyNumReply = 10702;
const unsigned short kBuyReply = 10705;
const unsigned short kRefreshReply = 10721;
const unsigned short kRestockPush = 10730;
// Ids heard for the window's whole life. kBuyReply is left out because cs_shop_buy registers it
// for one purchase at a time.
const unsigned short kHeard[] = {kBuyNumReply, kRefreshReply, kRestockPush};
const int kRefreshGold = 10;

}  // namespace

ZR_NodeItemShop::ZR_NodeItemShop()
    : m_pShop(nullptr), m_pRefreshTime(nullptr), m_pFreshCount(nullptr), m_pPanel(nullptr), m_pTable(nullptr),
      m_pRoot(nullptr), m_bCounting(false)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kHeard)
        client->registerResponseObject(id, callfuncND_selector(ZR_NodeItemShop::onServerMsgRecv), this);
}

ZR_NodeItemShop::~ZR_NodeItemShop()
{
    // The client may already be gone at shutdown. kBuyReply is dropped as well, since the window
    // can close with a purchase still pending.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kBuyReply, this);
        for (unsigned short id : kHeard)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pShop);
    CC_SAFE_RELEASE(m_pRefreshTime);
    CC_SAFE_RELEASE(m_pFreshCount);
    CC_SAFE_RELEASE(m_pPanel);
}

ZR_NodeItemShop* ZR_NodeItemShop::create(ZR_ExplorerShop* shop)
{
    if (!shop)
        return nullptr;
    ZR_NodeItemShop* window = new ZR_NodeItemShop();
    // Must come before init, which looks at the shop to decide whether to call cs_shop_buy_num.
    window->setChapterData(shop);
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // Not autoreleased yet, so it is deleted directly; the destructor also undoes the
    // registrations made in the constructor.
    delete window;
    return nullptr;
}

void ZR_NodeItemShop::setChapterData(ZR_ExplorerShop* shop)
{
    // Retaining before releasing keeps the record alive when the same one is set again.
    CC_SAFE_RETAIN(shop);
    CC_SAFE_RELEASE(m_pShop);
    m_pShop = shop;
}

bool ZR_NodeItemShop::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this as the owner lets onAssignCCBMemberVariable fill the labels and m_pPanel during
    // the read, so the code that uses them has to stay below.
    m_pRoot = zr_window::readLayout(kLayout, this);
    if (!m_pRoot)
        return false;
    addChild(m_pRoot, 1);
    // One extra cell gives the size for every row. It is measured before makeTable because the
    // table takes its row size from cellSizeForTable.
    if (ZR_NodeItemForShop* probe = ZR_NodeItemForShop::create())
        m_cellSize = probe->getUnitSize();
    if (m_pPanel)
    {
        DeviceHelper::convertScollerViewSuitable(m_pPanel);
        m_pTable = zr_window::makeTable(this, this, m_pPanel->getContentSize(), m_pPanel);
    }
    // The window does not wait for the answer: it opens with what the record holds now, and reply
    // 10702 later removes the wait box and calls dirty().
    if (m_pShop && !m_pShop->getIsInit())
    {
        ZR_Message::sharedZR_Message()->showMessage("", 60.0f);
        ZR_ExplorerManager::getInstance()->cs_shop_buy_num();
    }
    onResetWnd();
    return true;
}

std::string ZR_NodeItemShop::countdownText(int r)
{
    if (r < 0)
        return "00:00:00";
    // 3725 seconds give 3725 / 3600 = 1, 125 / 60 = 2 and 125 % 60 = 5, so "01:02:05". Hours are
    // not capped: 360000 gives "100:00:00".
    return ZR_Format::fill("%02d:%02d:%02d", {r / 3600, r % 3600 / 60, r % 3600 % 60});
}

void ZR_NodeItemShop::startCountdown()
{
    stopCountdown();
    schedule(schedule_selector(ZR_NodeItemShop::tickFresh), 1.0f);
    // Set before the first tick, because that tick may find the close time passed and clear the
    // flag again through stopCountdown.
    m_bCounting = true;
    // The schedule first fires after a full second, so this call fills the label at once.
    tickFresh(0.0f);
}

void ZR_NodeItemShop::stopCountdown()
{
    unschedule(schedule_selector(ZR_NodeItemShop::tickFresh));
    m_bCounting = false;
}

void ZR_NodeItemShop::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    if (m_pRoot)
        m_pRoot->setVisible(true);
    if (m_pFreshCount)
        m_pFreshCount->setString(
            ZR_Format::fill("%d", {ItemManager::getInstance()->getItemEntityCount(ZR_ExplorerManager::kRefreshTokenItem)})
                .c_str());
    startCountdown();
    if (m_pTable)
        m_pTable->reloadData();
}

void ZR_NodeItemShop::tickFresh(float)
{
    if (!m_pShop)
        return;
    // Both times are widened before subtracting, so a passed close time gives a negative number:
    // close 1000 and server time 1001 give -1.
    const long long r = (long long)m_pShop->getCloseTime() - (long long)SocketClient::getInstance()->getServerTime();
    if (m_pRefreshTime)
        m_pRefreshTime->setString(countdownText((int)r).c_str());
    // At exactly 0 the label reads 00:00:00 and the ticking goes on. The first negative value
    // raises the wait box and stops the schedule, so one countdown raises it once; a restock push
    // for this shop takes it down.
    if (r < 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("", 60.0f);
        stopCountdown();
    }
}

CCSize ZR_NodeItemShop::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_NodeItemShop::numberOfCellsInTableView(CCTableView*)
{
    CCArray* offers = m_pShop ? m_pShop->getShopItems() : nullptr;
    return offers ? offers->count() : 0;
}

CCTableViewCell* ZR_NodeItemShop::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    // Builds a new cell on every call instead of dequeuing a used one, so no cell carries over an
    // earlier offer.
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    CCArray* offers = m_pShop ? m_pShop->getShopItems() : nullptr;
    if (offers && idx < offers->count())
        if (ZR_NodeItemForShop* unit = ZR_NodeItemForShop::create())
        {
            // Places the unit at the middle of the row: a 200 by 100 row puts it at (100, 50).
            unit->setPosition(CCPoint(m_cellSize.width / 2, m_cellSize.height / 2));
            unit->setShopItemData(dynamic_cast<ZR_ExplorerShopItemData*>(offers->objectAtIndex(idx)));
            cell->addChild(unit);
        }
    return cell;
}

void ZR_NodeItemShop::cs_shop_buy(unsigned short shop, unsigned short sellID, unsigned char count)
{
    // Registered before the request goes out, so the reply finds its handler; onServerMsgRecv
    // unregisters it when the reply has come.
    SocketClient::getInstance()->registerResponseObject(kBuyReply,
                                                        callfuncND_selector(ZR_NodeItemShop::onServerMsgRecv), this);
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    ZR_ExplorerManager::getInstance()->cs_shop_buy(shop, sellID, count);
}

void ZR_NodeItemShop::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    unsigned char result = 0;
    switch (id)
    {
    case kBuyNumReply:
        ZR_Message::removeALLMessage();
        dirty();
        break;
    case kBuyReply:
        buffer->ReadUINT8(&result);
        // The wait box goes whatever the result; a refusal shows the manager's box.
        if (result == 1)
        {
            // Updating a cell asks tableCellAtIndex for a new one, which reads the offer's current
            // data.
            if (m_pTable)
                for (unsigned int i = 0; i < numberOfCellsInTableView(m_pTable); ++i)
                    m_pTable->updateCellAtIndex(i);
            // Clearing has to come first; the other way round it would take the success message
            // away too.
            ZR_Message::removeALLMessage();
            ZR_Message::sharedZR_Message()->showMessage("购买成功");
        }
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kBuyReply, this);
        break;
    case kRefreshReply:
        if (buffer->ReadUINT8(&result) && result == 1)
        {
            dirty();
            ZR_Message::removeALLMessage();
        }
        else
        {
            // A refused refresh must not leave the window locked or stopped.
            ZR_Message::removeALLMessage();
            startCountdown();
        }
        break;
    case kRestockPush:
    {
        unsigned short shop = 0;
        // The push names the shop it is about, and one for another shop is ignored: with shop 3
        // open, a push for 5 changes nothing.
        if (buffer->ReadUINT16(&shop) && m_pShop && (int)shop == m_pShop->getShop())
        {
            ZR_Message::removeALLMessage();
            dirty();
        }
        break;
    }
    default:
        break;
    }
}

void ZR_NodeItemShop::onQuickFreeClick(CCObject*, CCControlEvent)
{
    // The token count is read back from the label that onResetWnd wrote; a missing label counts as
    // 0.
    const int tokens = m_pFreshCount && m_pFreshCount->getString() ? atoi(m_pFreshCount->getString()) : 0;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // One token or enough gold of both sorts together will do. With no token, 6 + 3 = 9 is refused
    // and 6 + 4 = 10 goes through. The sum is widened so that two large amounts cannot overflow.
    if (tokens < 1 && (long long)role->getGold() + role->getGoldBoune() < kRefreshGold)
    {
        ZR_Message::sharedZR_Message()->showMessage("元宝和刷新令都不足");
        return;
    }
    if (!m_pShop)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 60.0f);
    ZR_ExplorerManager::getInstance()->cs_shop_refresh((unsigned short)m_pShop->getShop());
    // Keeps a tick from raising the expiry box while the refresh is pending; a refused reply
    // starts the countdown again.
    stopCountdown();
}

void ZR_NodeItemShop::onCloseClick(CCObject*, CCControlEvent)
{
    // The window does not remove itself: it resets the nearest campaign layer above it, and
    // without one the click does nothing.
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(node))
        {
            campaign->onResetWnd();
            return;
        }
}

bool ZR_NodeItemShop::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pRefreshTime", pNode, m_pRefreshTime) ||
           zr_window::bind(name, "m_pFreshCount", pNode, m_pFreshCount) ||
           zr_window::bind(name, "panel", pNode, m_pPanel) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_CCControlHandler ZR_NodeItemShop::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClick", ZR_NodeItemShop::onCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onQuickFreeClick", ZR_NodeItemShop::onQuickFreeClick);
    return nullptr;
}
