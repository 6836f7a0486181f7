/*
 * Builds a scrolling list of the login rewards that follow the current one, one row layer per day.
 * Opening reads the layout, which binds the container and the cell-size node, then takes the daily
 * table and the login state, and makes the table view last because its callbacks rely on all of
 * these. A row number plus the login value gives a position in the daily table, and the entry
 * found there goes to the row, which fills its own slots. A claim goes out through ItemManager;
 * its reply only moves an open tutorial on.
 */
#include "ZR_LayerDailyRewardWill.h"
#include "support/CCPointExtension.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "support/CCPointExtension.h"
#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "Game/Window/ZR_TableView.h"
#include "SocketClient.h"
#include "ZR_DailyRewardRows.h"
#include "ZR_Format.h"
#include "ZR_LayerDailyReward.h"
#include "ZR_ReplyHead.h"
#include "ZR_TutorialManager.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The window's controls: ahead of its list (priority 0).
const int kControlPriority = -1;
const char* const kLayout = "ccbfiles/gui_reward_daily02.ccbi";
const char* const kRowLayout = "ccbfiles/obj_reward_dailyunit_2.ccbi";
const unsigned short kDrawReply = 11006;
const char* const kTomorrow = "明日";

// Entry k names the layout node bound to slot k, so both arrays need kSlots entries in slot order.
const char* const kIconNames[] = {"unit2icon1", "unit2icon2", "unit2icon3"};
const char* const kDescNames[] = {"unit2desc1", "unit2desc2", "unit2desc3"};

}  // namespace

ZR_LayerDailyRewardWill::ZR_LayerDailyRewardWill()
    : m_Value(0)
    , m_IsGet(zr_daily::kNoRecord)
    , m_pContainer(nullptr)
    , m_pTable(nullptr)
    , cellSize(nullptr)
    , m_pState(nullptr)
    , m_pDailyTempletes(nullptr)
{
    // Undone in the destructor, which also runs when create() deletes a window whose init()
    // failed, so the pair stays matched.
    SocketClient::getInstance()->registerResponseObject(
        kDrawReply, callfuncND_selector(ZR_LayerDailyRewardWill::onServerMsgRecv), this);
}

ZR_LayerDailyRewardWill::~ZR_LayerDailyRewardWill()
{
    // The client may be gone before this window at shutdown. While it lives, it must not keep a
    // pointer to a destroyed window.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(cellSize);
    CC_SAFE_RELEASE(m_pState);
}

ZR_LayerDailyRewardWill* ZR_LayerDailyRewardWill::create()
{
    ZR_LayerDailyRewardWill* window = new ZR_LayerDailyRewardWill();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerDailyRewardWill::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // Ahead of the list.
        ZR_RaiseControls(root, kControlPriority);
        addChild(root);
    }
    if (cellSize)
        m_cellSize = cellSize->getContentSize();
    // Needed before onResetWnd(), which takes the first ID from this array when there is no login
    // state.
    m_pDailyTempletes = ItemManager::getInstance()->getDailyRewardTempleteArray();
    onResetWnd();
    if (m_pContainer)
    {
        // Made after the reset because the table asks this object for sizes and cells, which use
        // m_cellSize, m_Value and m_pDailyTempletes. Without a container there is no list, yet
        // init() still succeeds.
        m_pTable = zr_window::makeTable(this, this, m_pContainer->getContentSize(), m_pContainer);
        if (m_pTable)
        {
            m_pTable->reloadData();
        }
    }
    return true;
}

void ZR_LayerDailyRewardWill::onResetWnd()
{
    DailyRewardValue* state = zr_daily::findState(kDailyRewardLogin);
    // Retain comes before release: if findState() returns the object already held, releasing first
    // could destroy it.
    CC_SAFE_RETAIN(state);
    CC_SAFE_RELEASE(m_pState);
    m_pState = state;
    // Without a login record the list counts from the table's first ID and the flag becomes
    // kNoRecord.
    m_Value = state ? state->getValue() : zr_daily::firstID(m_pDailyTempletes);
    m_IsGet = state ? state->getIsGet() : (unsigned char)zr_daily::kNoRecord;
}

int ZR_LayerDailyRewardWill::positionOfRow(unsigned int row) const
{
    // A missing array counts as zero entries. With m_Value 5, row 0 passes 5 to wrapDay() and row
    // 28 passes 33. The sum is an int, so m_Value 255 with row 28 gives 283 instead of wrapping at
    // 256.
    const int count = m_pDailyTempletes ? (int)m_pDailyTempletes->count() : 0;
    return zr_daily::wrapDay((int)row + m_Value, count);
}

CCSize ZR_LayerDailyRewardWill::cellSizeForTable(CCTableView*)
{
    return m_cellSize;
}

unsigned int ZR_LayerDailyRewardWill::numberOfCellsInTableView(CCTableView*)
{
    return kDays;
}

CCTableViewCell* ZR_LayerDailyRewardWill::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    // A null day still gets a row: its day label shows, but no rewards.
    RewardTemplete* day = zr_daily::templeteAt(m_pDailyTempletes, positionOfRow(idx));
    if (ZR_LayerDailyRewardUnitWill* row = ZR_LayerDailyRewardUnitWill::create(day, (int)idx))
    {
        row->setPosition(ccp(m_cellSize.width / 2, m_cellSize.height / 2));
        cell->addChild(row);
    }
    return cell;
}

void ZR_LayerDailyRewardWill::onCloseClicked(CCObject*)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
    popLayer(true);
}

void ZR_LayerDailyRewardWill::onCommitClicked(CCObject*)
{
    ItemManager::getInstance()->cs_daily_draw(kDailyRewardLogin);
}

void ZR_LayerDailyRewardWill::onDetailClicked(CCObject*, CCControlEvent)
{
    ZR_LayerDailyReward* daily = ZR_LayerDailyReward::create();
    if (!daily)
        return;
    // replaceLayer() may drop the last other reference while this handler is still running. The
    // extra retain, paid back by autorelease, keeps the window alive until the pool drains.
    retain();
    autorelease();
    replaceLayer(daily, false);
}

void ZR_LayerDailyRewardWill::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // zr_replyBody() fills id, so it must run before the comparison; a null body or another ID is
    // ignored.
    if (!zr_replyBody(data, &id) || id != kDrawReply)
        return;
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    if (tutorial->getIsOpen())
        tutorial->triggerComplete(false);
}

bool ZR_LayerDailyRewardWill::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                        CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    return zr_window::bind(pMemberVariableName, "m_pContainer", pNode, m_pContainer) ||
           zr_window::bind(pMemberVariableName, "cellSize", pNode, cellSize);
}

SEL_MenuHandler ZR_LayerDailyRewardWill::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when the target is this object and the name matches, so the
    // string must equal the one in the layout.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClicked", ZR_LayerDailyRewardWill::onCloseClicked);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerDailyRewardWill::onCommitClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerDailyRewardWill::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                            const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onDetailClicked", ZR_LayerDailyRewardWill::onDetailClicked);
    return nullptr;
}

// ---------------------------------------------------------------- one day

ZR_LayerDailyRewardUnitWill::ZR_LayerDailyRewardUnitWill()
    : m_pTemplete(nullptr)
    , unit2day(nullptr)
    , m_nIndex(0)
{
    // Slots the layout does not bind must hold null, because the destructor runs a safe release on
    // all of them.
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
    }
}

ZR_LayerDailyRewardUnitWill::~ZR_LayerDailyRewardUnitWill()
{
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
    }
    CC_SAFE_RELEASE(unit2day);
}

ZR_LayerDailyRewardUnitWill* ZR_LayerDailyRewardUnitWill::create(RewardTemplete* templete, int index)
{
    ZR_LayerDailyRewardUnitWill* row = new ZR_LayerDailyRewardUnitWill();
    if (row->init(templete, index))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerDailyRewardUnitWill::init(RewardTemplete* templete, int index)
{
    if (!CCLayer::init())
        return false;
    // onResetWnd() reads both values and writes to the bound nodes, so it runs after these
    // assignments and after the layout is read.
    m_pTemplete = templete;
    m_nIndex = index;
    if (CCNode* root = zr_window::readLayout(kRowLayout, this))
        addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerDailyRewardUnitWill::onResetWnd()
{
    zr_daily::fillSlots(m_pTemplete ? m_pTemplete->getValueArray() : nullptr, kSlots, m_pIcons, m_pDescs);
    // Today counts as day 1, so index 1 gives 1 + 2 = "3日" and the last row, index 28, gives
    // "30日". Index 0 would be day 2 and shows the word for tomorrow instead.
    if (unit2day)
        unit2day->setString(m_nIndex == 0 ? kTomorrow : ZR_Format::fill("%d日", {m_nIndex + 2}).c_str());
}

bool ZR_LayerDailyRewardUnitWill::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                            CCNode* pNode)
{
    for (int k = 0; k < kSlots; ++k)
    {
        if (zr_window::bind(pMemberVariableName, kIconNames[k], pNode, m_pIcons[k]) ||
            zr_window::bind(pMemberVariableName, kDescNames[k], pNode, m_pDescs[k]))
            return true;
    }
    return zr_window::bind(pMemberVariableName, "unit2day", pNode, unit2day) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}
