/*
 * Shows the guild warehouse and keeps it in step with the server. Creating the screen registers
 * its reply handlers, reads the layout, fits the scroll container to the window and puts a table
 * in it. onResetWnd then writes the rice and level texts and recounts the entries, and the table
 * callbacks lay that count out three to a row. Replies arrive in onServerMsgRecv, which marks the
 * window dirty or, after the boss button, swaps this screen for the boss screen. The table
 * callbacks depend on m_CellSize and m_nEntries, so both are set before the first reload.
 */
#include "ZR_LayerUnionStorage.h"

#include <cmath>

#include "CCDirector.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Guild/ZR_GuildRowTexts.h"
#include "Game/Guild/ZR_NodeUnionStorage.h"
#include "Game/Guild/ZR_UnionStorageData.h"
#include "Game/GuildWar/ZR_LayerUnionBoss.h"
#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalitionlist_warehouse.ccbi";
// kBossReply stays out of kReplies because it is registered when the boss button is pressed, not
// for the screen's whole life.
enum { kApplyReply = 13260, kAssignReply = 13262, kUpdatePush = 13263, kBossReply = 14302 };
const unsigned short kReplies[] = {kApplyReply, kAssignReply, kUpdatePush};
const float kBossWait = 30.0f;

}  // namespace

ZR_LayerUnionStorage::ZR_LayerUnionStorage()
    : m_pUnionLevel(nullptr)
    , m_pUnionFood(nullptr)
    , m_pScrollView(nullptr)
    , m_pTip(nullptr)
    , m_pTable(nullptr)
    , m_nEntries(0)
    , m_bBossPending(false)
{
    // Registering here rather than in init keeps the pairing with the destructor intact even when
    // init fails and create deletes the screen.
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerUnionStorage::onServerMsgRecv), this);
}

ZR_LayerUnionStorage::~ZR_LayerUnionStorage()
{
    // The table was given this screen as data source and delegate, so it is detached before the
    // release below, which could free it.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pTable);
    CC_SAFE_RELEASE(m_pUnionLevel);
    CC_SAFE_RELEASE(m_pUnionFood);
    CC_SAFE_RELEASE(m_pScrollView);
    CC_SAFE_RELEASE(m_pTip);
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
        // The screen can close while a boss reply is still awaited, so this id is dropped here as
        // well.
        SocketClient::getInstance()->unregisterResponseObject(kBossReply, this);
    }
}

ZR_LayerUnionStorage* ZR_LayerUnionStorage::create()
{
    ZR_LayerUnionStorage* screen = new ZR_LayerUnionStorage();
    if (screen->init())
    {
        screen->autorelease();
        return screen;
    }
    // The object was not autoreleased yet, so it is deleted directly; the destructor copes with
    // members that were never bound because they start as null.
    delete screen;
    return nullptr;
}

bool ZR_LayerUnionStorage::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout with this object as owner fills the member pointers through
    // onAssignCCBMemberVariable. A node absent from the layout leaves its pointer null, hence the
    // checks further down.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    // A row without an entry is built just to measure the cell. If that fails, m_CellSize keeps
    // its default of zero.
    if (ZR_NodeUnionStorage* probe = ZR_NodeUnionStorage::create(nullptr))
        m_CellSize = probe->getCellSize();
    m_nEntries = ZR_UnionStorageData::getInstance()->getItemList()->count();
    if (m_pScrollView)
    {
        DeviceHelper::convertScollerViewSuitable(m_pScrollView);
        // Shares what the window has beyond 480 points above and below the container.
        if (CCNode* parent = m_pScrollView->getParent())
        {
            // With a 568 point high window, half is 44. In an unscaled parent at the origin d is
            // 44 too, and a container of scale 1 grows by 88.
            const float half = (CCDirector::sharedDirector()->getWinSize().height - 480.0f) / 2.0f;
            const float d = parent->convertToNodeSpace(ccp(0.0f, half)).y;
            const float scaleY = m_pScrollView->getScaleY();
            // A zero scale would divide by zero, and a zero d leaves nothing to adjust.
            if (scaleY != 0.0f && d != 0.0f)
            {
                const CCSize size = m_pScrollView->getContentSize();
                m_pScrollView->setContentSize(CCSize(size.width, size.height + 2.0f * d / scaleY));
                const CCPoint at = m_pScrollView->getPosition();
                // The shift keeps the growth even on both sides whatever the anchor: with d 44 and
                // scale 1, anchor 0 moves the container down 44, 0.5 leaves it in place and 1
                // moves it up 44.
                m_pScrollView->setPosition(
                    ccp(at.x, at.y + (2.0f * m_pScrollView->getAnchorPoint().y - 1.0f) * d / scaleY));
            }
        }
        // Made after the resizing, so that listIn is handed the container at its final size.
        m_pTable = zr_guild::listIn(m_pScrollView, this, this);
        if (m_pTable)
        {
            // This reference is the screen's own and is given back in the destructor.
            m_pTable->retain();
            m_pTable->reloadData();
        }
    }
    onResetWnd();
    return true;
}

void ZR_LayerUnionStorage::onResetWnd()
{
    // Without a guild there is nothing to show, so the window closes before any guild data is
    // read.
    if (ZR_RoleData::getInstance()->getClan() < 1)
    {
        popLayer(false);
        return;
    }
    // Both are hidden first; the entry count below then decides which one comes back.
    zr_guild::setShown(m_pTip, false);
    zr_guild::setShown(m_pScrollView, false);
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    if (m_pUnionFood)
        m_pUnionFood->setString(ZR_Format::fill("联盟军粮：%llu", {(unsigned long long)guild->getRice()}).c_str());
    if (m_pUnionLevel)
    {
        const int level = guild->getGuildLevel();
        // No experience figure for the next level marks the top level: at level 10, a 0 for level
        // 11 gives the full-level text. The formatted string is a temporary that lives until
        // setString returns.
        m_pUnionLevel->setString(guild->getGuildExperienceByLevel(level + 1) == 0
                                     ? "仓库等级：满级"
                                     : ZR_Format::fill("仓库等级：%d", {level}).c_str());
    }
    // The count is taken once per refresh, and the row count and cell building both rely on it
    // until the next one.
    m_nEntries = ZR_UnionStorageData::getInstance()->getItemList()->count();
    if (m_nEntries > 0)
    {
        zr_guild::setShown(m_pScrollView, true);
        if (m_pTable)
            m_pTable->reloadData();
    }
    else
        zr_guild::setShown(m_pTip, true);
}

CCSize ZR_LayerUnionStorage::cellSizeForTable(CCTableView*)
{
    return m_CellSize;
}

unsigned int ZR_LayerUnionStorage::numberOfCellsInTableView(CCTableView*)
{
    // Rounds up so that a partly filled row still counts: 7 entries give 3 rows, 6 give 2 and 0
    // give none.
    return (unsigned int)std::ceil(m_nEntries / (float)kPerRow);
}

CCTableViewCell* ZR_LayerUnionStorage::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    // A recycled cell still carries the rows of its former index, so it is emptied before being
    // filled again.
    CCTableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    const float width = m_pScrollView ? m_pScrollView->getContentSize().width : m_CellSize.width;
    // The centres of three equal columns: a width of 600 gives 100, 300 and 500.
    const float xs[kPerRow] = {width / 6, width / 2, 5 * width / 6};
    ZR_UnionStorageData* storage = ZR_UnionStorageData::getInstance();
    for (int k = 0; k < kPerRow; ++k)
    {
        // Row 2, column 1 is entry 3 * 2 + 1 = 7.
        const unsigned int at = kPerRow * idx + k;
        // Ends the last row early: with 7 entries, row 2 holds entry 6 alone.
        if (at >= m_nEntries)
            break;
        ZR_UnionStorageTemplete* entry = storage->getUnionStorageTemplete((int)at);
        // An entry the store does not return leaves its column empty while the others keep their
        // places.
        if (!entry)
            continue;
        if (ZR_NodeUnionStorage* row = ZR_NodeUnionStorage::create(entry))
        {
            row->setPosition(ccp(xs[k], m_CellSize.height / 2));
            cell->addChild(row);
        }
    }
    return cell;
}

void ZR_LayerUnionStorage::onCloseClicked(CCObject*, CCControlEvent)
{
    popLayer(true);
}

void ZR_LayerUnionStorage::onUnionFightClicked(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kBossWait);
    // The handler and the pending flag are in place before the request goes out, so the reply
    // finds both ready.
    SocketClient::getInstance()->registerResponseObject(
        kBossReply, callfuncND_selector(ZR_LayerUnionStorage::onServerMsgRecv), this);
    m_bBossPending = true;
    ZR_UnionBossData::getInstance()->cs_familyBoss_base_info();
}

void ZR_LayerUnionStorage::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kApplyReply:
    case kUpdatePush:
        ZR_Message::removeALLMessage();
        dirty();
        break;
    case kAssignReply:
        dirty();
        break;
    case kBossReply:
    {
        // Unregistered before anything else, so every way out of this case leaves the id released.
        SocketClient::getInstance()->unregisterResponseObject(kBossReply, this);
        // Without a request pending, the reply must not replace the screen.
        if (!m_bBossPending)
            break;
        m_bBossPending = false;
        ZR_Message::removeALLMessage();
        unsigned char result = 0;
        // A body too short to hold the result byte is treated like a refusal.
        if (!buffer->ReadUINT8(&result) || result != 1)
        {
            ZR_Message::sharedZR_Message()->showMessage("不在联盟");
            break;
        }
        ZR_LayerUnionBoss* boss = ZR_LayerUnionBoss::create();
        if (!boss)
        {
            ZR_Message::showNotOpen();
            break;
        }
        // replaceLayer may drop the last reference to this screen while this method is still
        // running. The extra reference goes to the autorelease pool, which postpones the
        // destruction until the pool is drained.
        retain();
        autorelease();
        replaceLayer(boss, false);
        break;
    }
    default:
        break;
    }
}

bool ZR_LayerUnionStorage::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // The chain stops at the first name that matches; names unknown here go on to the base window.
    return zr_window::bind(name, "m_pUnionLevel", pNode, m_pUnionLevel) ||
           zr_window::bind(name, "m_pUnionFood", pNode, m_pUnionFood) ||
           zr_window::bind(name, "m_pScrollView", pNode, m_pScrollView) ||
           zr_window::bind(name, "m_pTip", pNode, m_pTip) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_CCControlHandler ZR_LayerUnionStorage::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns from the method when target and name match, so the null below is reached
    // for unknown selectors.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onCloseClicked", ZR_LayerUnionStorage::onCloseClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUnionFightClicked", ZR_LayerUnionStorage::onUnionFightClicked);
    return nullptr;
}
