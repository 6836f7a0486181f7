/*
 * Shows the level gift that can be claimed next above a list of the level gifts, and carries out
 * its claim. init() reads the layouts into members, lets onResetWnd() choose the top gift and its
 * state, then builds the table, whose callbacks make one ZR_LayerLevelRewardUnit per gift. A tap
 * on the button sends the claim and sets m_bClaimSent, and the answer arrives in
 * onServerMsgRecv(), which refreshes the window and pops up the rewards. The top part and the list
 * share m_pGifts, and the choice of the next gift needs that array sorted by rising id.
 */
#include "ZR_LayerLevelReward.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "CCDirector.h"
#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_TableView.h"
#include "SocketClient.h"
#include "ZR_DailyRewardRows.h"
#include "ZR_Format.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_reward_lvup.ccbi";
const char* const kTopLayout = "ccbfiles/obj_reward_lvupunit.ccbi";
const char* const kRowLayout = "ccbfiles/obj_reward_lvupunit_2.ccbi";
// The constructor registers for this reply id and the destructor unregisters the same one.
const unsigned short kDrawReply = 11006;
const float kDesignHeight = 480.0f;

// Entry k of each table names the node for slot k, so the tables must hold kSlots (3) names. The
// top names differ from the row names because init() reads the row layout into this same window:
// with equal names its nodes would replace the top slots.
const char* const kTopIcons[] = {"curIcon1", "curIcon2", "curIcon3"};
const char* const kTopDescs[] = {"curDesc1", "curDesc2", "curDesc3"};
const char* const kRowIcons[] = {"icon1", "icon2", "icon3"};
const char* const kRowDescs[] = {"desc1", "desc2", "desc3"};

}  // namespace

ZR_LayerLevelReward::ZR_LayerLevelReward()
    : m_Value(0)
    , m_IsGet(kLocked)
    , m_pContainer(nullptr)
    , curNode(nullptr)
    , cellSize(nullptr)
    , curLevel(nullptr)
    , nodeGet(nullptr)
    , nodeGetAlready(nullptr)
    , btGet(nullptr)
    , m_pTable(nullptr)
    , m_pState(nullptr)
    , m_pGifts(nullptr)
    , m_pPanel(nullptr)
    , m_bClaimSent(false)
{
    // The slots must be null before a layout is read, since a layout may lack some of them and the
    // destructor passes each slot to CC_SAFE_RELEASE.
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
    }
    SocketClient::getInstance()->registerResponseObject(
        kDrawReply, callfuncND_selector(ZR_LayerLevelReward::onServerMsgRecv), this);
}

ZR_LayerLevelReward::~ZR_LayerLevelReward()
{
    // The registration holds a pointer to this window, so it has to go before the window does;
    // when the client itself is gone there is nothing left to unregister from.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
    }
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(curNode);
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(curLevel);
    CC_SAFE_RELEASE(nodeGet);
    CC_SAFE_RELEASE(nodeGetAlready);
    CC_SAFE_RELEASE(btGet);
    CC_SAFE_RELEASE(m_pState);
    CC_SAFE_RELEASE(m_pPanel);
}

ZR_LayerLevelReward* ZR_LayerLevelReward::create()
{
    ZR_LayerLevelReward* window = new ZR_LayerLevelReward();
    if (window->init())
    {
        // The object starts with one reference, which autorelease() hands to the pool, so a caller
        // that wants to keep the window must add it to a parent or retain it.
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerLevelReward::init()
{
    if (!CCLayer::init())
        return false;
    m_pGifts = ItemManager::getInstance()->getLevelRewardTempleteArray();
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    if (CCNode* top = zr_window::readLayout(kTopLayout, this))
    {
        if (curNode)
            curNode->addChild(top);
        else
            addChild(top);
    }
    // Read only for the row height.
    zr_window::readLayout(kRowLayout, this);
    // The row layout itself is dropped, but cellSize stays usable because the window keeps its own
    // reference to the bound node. A missing node gives 0 for its side of the size.
    m_rowSize = CCSize(m_pContainer ? m_pContainer->getContentSize().width : 0,
                       cellSize ? cellSize->getContentSize().height : 0);
    onResetWnd();

    // Extra height over the 480 design units: a window size of 568 gives 88, and a height of
    // exactly 480 skips the move.
    const float extra = CCDirector::sharedDirector()->getWinSize().height - kDesignHeight;
    if (curNode && curNode->getParent() && extra != 0)
    {
        // Converting two points and subtracting them cancels the parent's position and leaves its
        // scale. With a parent scaled by 2, an extra of 88 moves curNode up by 44 in the parent's
        // own units.
        CCNode* parent = curNode->getParent();
        const float dy = parent->convertToNodeSpace(ccp(0, extra)).y - parent->convertToNodeSpace(ccp(0, 0)).y;
        curNode->setPositionY(curNode->getPositionY() + dy);
    }
    DeviceHelper::convertScollerViewSuitable(m_pContainer);
    // The panel behind the list grows with it.
    DeviceHelper::convertScollerViewSuitable(m_pPanel);

    if (m_pContainer)
    {
        // Must follow the adjustment of m_pContainer above, because the table takes over the
        // container's size as it is now.
        m_pTable = zr_window::makeTable(this, this, m_pContainer->getContentSize(), m_pContainer);
        if (m_pTable)
        {
            m_pTable->reloadData();
        }
    }
    return true;
}

void ZR_LayerLevelReward::onResetWnd()
{
    DailyRewardValue* state = zr_daily::findState(kDailyRewardLevel);
    // Retain comes before release because findState() may return the object already held;
    // releasing first could free it.
    CC_SAFE_RETAIN(state);
    CC_SAFE_RELEASE(m_pState);
    m_pState = state;
    if (nodeGet)
        nodeGet->setVisible(false);
    if (nodeGetAlready)
        nodeGetAlready->setVisible(false);
    // Without a state from the server the window starts from the first gift as locked, and the
    // loop below unlocks it if the role's level is high enough.
    m_Value = state ? state->getValue() : zr_daily::firstID(m_pGifts);
    m_IsGet = state ? state->getIsGet() : (unsigned char)kLocked;

    const int roleLevel = ZR_RoleData::getInstance()->getLevel();
    // Turns the stored state into the gift to show. With gifts 5, 10 and 20 and gift 5 claimed, a
    // role at level 12 gets gift 10 as claimable, while a role at level 8 gets gift 10 as locked.
    // If gift 20 is the claimed one, no larger id exists and the state stays claimed. A state that
    // is already claimable passes through unchanged.
    for (unsigned int i = 0; m_pGifts && i < m_pGifts->count(); ++i)
    {
        RewardTemplete* gift = dynamic_cast<RewardTemplete*>(m_pGifts->objectAtIndex(i));
        if (!gift)
            continue;
        const int id = gift->getID();
        if (m_IsGet == kLocked && id == m_Value && id <= roleLevel)
        {
            m_IsGet = kClaimable;
            break;
        }
        // The first larger id is taken as the next gift, which is why the array has to be in
        // rising order.
        if (m_IsGet == kClaimed && id > m_Value)
        {
            m_Value = (unsigned char)id;
            m_IsGet = id <= roleLevel ? kClaimable : kLocked;
            break;
        }
    }

    // An id that matches no gift falls back to the first entry, so the top is empty only when that
    // lookup fails too.
    RewardTemplete* top = zr_daily::templeteByID(m_pGifts, m_Value);
    if (!top)
        top = zr_daily::templeteAt(m_pGifts, 0);
    // Without any gift there is nothing to claim.
    const unsigned char shown = top ? m_IsGet : (unsigned char)kLocked;
    if (shown == kClaimed)
    {
        if (nodeGetAlready)
            nodeGetAlready->setVisible(true);
    }
    else if (nodeGet)
    {
        nodeGet->setVisible(true);
    }
    // A locked gift shows the same nodeGet as a claimable one; the disabled button is what tells
    // them apart.
    if (btGet)
        btGet->setEnabled(shown == kClaimable);
    zr_daily::fillSlots(top ? top->getValueArray() : nullptr, kSlots, m_pIcons, m_pDescs);
    if (curLevel)
        curLevel->setString(top ? ZR_Format::fill("%d", {(int)top->getID()}).c_str() : "");
}

CCSize ZR_LayerLevelReward::cellSizeForTable(CCTableView*)
{
    return m_rowSize;
}

unsigned int ZR_LayerLevelReward::numberOfCellsInTableView(CCTableView*)
{
    return m_pGifts ? m_pGifts->count() : 0;
}

CCTableViewCell* ZR_LayerLevelReward::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    // A missing gift still yields an empty cell, as the table expects a cell for each index it
    // asks for. Cells are built anew on each call, not taken from the table's reuse queue.
    RewardTemplete* gift = zr_daily::templeteAt(m_pGifts, (int)idx);
    if (ZR_LayerLevelRewardUnit* row = gift ? ZR_LayerLevelRewardUnit::create(gift) : nullptr)
    {
        row->setPosition(ccp(m_rowSize.width / 2, m_rowSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerLevelReward::onCloseClicked(CCObject*)
{
    popLayer(true);
}

void ZR_LayerLevelReward::onCommitClicked(CCObject*)
{
    ItemManager::getInstance()->cs_daily_draw(kDailyRewardLevel);
    // Lets onServerMsgRecv() tell the answer to this tap from a draw reply that was not asked for
    // here.
    m_bClaimSent = true;
}

void ZR_LayerLevelReward::onServerMsgRecv(CCNode*, void* data)
{
    unsigned char result = 0;
    if (!zr_daily::drawResult(data, &result))
        return;
    // The flag is cleared before the result is checked, so a refused claim also ends the wait and
    // a later reply cannot be taken for this one.
    const bool own = m_bClaimSent;
    m_bClaimSent = false;
    if (result != 1)
        return;
    dirty();
    // A successful draw that this window did not ask for refreshes it but opens no pop-up.
    if (!own || m_IsGet != kClaimable)
        return;
    RewardTemplete* gift = zr_daily::templeteByID(m_pGifts, m_Value);
    ZR_LayerRewardMore* popup = gift ? ZR_LayerRewardMore::create(gift->getValueArray()) : nullptr;
    if (popup)
        pushLayer(popup, true);
}

bool ZR_LayerLevelReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    for (int k = 0; k < kSlots; ++k)
    {
        // The base class has had its turn by now; the first matching name ends the search, and the
        // result false means that the name belongs to no member here.
        if (zr_window::bind(pMemberVariableName, kTopIcons[k], pNode, m_pIcons[k]) ||
            zr_window::bind(pMemberVariableName, kTopDescs[k], pNode, m_pDescs[k]))
            return true;
    }
    return zr_window::bind(pMemberVariableName, "m_pContainer", pNode, m_pContainer) ||
           zr_window::bind(pMemberVariableName, "curNode", pNode, curNode) ||
           zr_window::bind(pMemberVariableName, "cellSize", pNode, cellSize) ||
           zr_window::bind(pMemberVariableName, "curLevel", pNode, curLevel) ||
           zr_window::bind(pMemberVariableName, "nodeGet", pNode, nodeGet) ||
           zr_window::bind(pMemberVariableName, "nodeGetAlready", pNode, nodeGetAlready) ||
           zr_window::bind(pMemberVariableName, "btGet", pNode, btGet) ||
           zr_window::bind(pMemberVariableName, "panelBg", pNode, m_pPanel);
}

SEL_MenuHandler ZR_LayerLevelReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns from this method when both target and name match, so null is reached only
    // for other selectors.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerLevelReward::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerLevelReward::onCommitClicked);
    return nullptr;
}

// ---------------------------------------------------------------- one gift

ZR_LayerLevelRewardUnit::ZR_LayerLevelRewardUnit()
    : m_pGift(nullptr)
    , level(nullptr)
{
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
    }
}

ZR_LayerLevelRewardUnit::~ZR_LayerLevelRewardUnit()
{
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
    }
    CC_SAFE_RELEASE(level);
}

ZR_LayerLevelRewardUnit* ZR_LayerLevelRewardUnit::create(RewardTemplete* gift)
{
    ZR_LayerLevelRewardUnit* row = new ZR_LayerLevelRewardUnit();
    if (row->init(gift))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerLevelRewardUnit::init(RewardTemplete* gift)
{
    if (!CCLayer::init())
        return false;
    // Set before onResetWnd() below, which takes the texts and icons from it. A row whose layout
    // could not be read still succeeds, but has nothing to draw.
    m_pGift = gift;
    if (CCNode* root = zr_window::readLayout(kRowLayout, this))
        addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerLevelRewardUnit::onResetWnd()
{
    // Fills the same kind of slots as the window's top, through the same helper; without a gift
    // the level text is emptied.
    zr_daily::fillSlots(m_pGift ? m_pGift->getValueArray() : nullptr, kSlots, m_pIcons, m_pDescs);
    if (level)
        level->setString(m_pGift ? ZR_Format::fill("%d", {(int)m_pGift->getID()}).c_str() : "");
}

bool ZR_LayerLevelRewardUnit::onAssignCCBMemberVariable(CCObject*, const char* pMemberVariableName, CCNode* pNode)
{
    for (int k = 0; k < kSlots; ++k)
    {
        if (zr_window::bind(pMemberVariableName, kRowIcons[k], pNode, m_pIcons[k]) ||
            zr_window::bind(pMemberVariableName, kRowDescs[k], pNode, m_pDescs[k]))
            return true;
    }
    return zr_window::bind(pMemberVariableName, "level", pNode, level);
}
