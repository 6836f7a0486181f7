/*
 * Builds the events hall: a strip of tab buttons above a sideways scroll area, where one index
 * serves as tab number, page tag and page position. init creates the fixed pages; tabs from
 * m_nFixedCount up belong to the activity list, and their pages are built by moveTable once their
 * units are known. A swipe ends in scrollViewDidScroll, which picks a target for changeSubLayer;
 * that calls moveTable, at once or after the units reply, and updateCell finishes the move.
 * Touches come to the hall first, which shares them between the page area and the current page's
 * own list.
 */
#include "ZR_LayerAllEvent.h"
#include "CCDirector.h"

#include "CCDirector.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "touch_dispatcher/CCTouch.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

#include "Game/Events/ZR_LayerEventBtn.h"
#include "Game/Events/ZR_LayerEventChangeCoin.h"
#include "Game/Events/ZR_LayerEventDetail.h"
#include "Game/Events/ZR_LayerEventEmperor.h"
#include "Game/Events/ZR_LayerEventMonthCard.h"
#include "Game/Events/ZR_LayerEventRecoveryEnergy.h"
#include "Game/Events/ZR_LayerLevelMatch.h"
#include "Game/Events/ZR_LayerOldUserReturn.h"
#include "Game/Events/ZR_LayerPowerMatch.h"
#include "Game/Events/ZR_LevelMatchManager.h"
#include "Game/Events/ZR_MainLayerGiftMoney.h"
#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Events/ZR_PowerMatchManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LayerEventKingTreasure.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGod.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/TimedEvents/ZR_MainLayerFireCracker.h"
#include "Game/Training/ZR_CallGeneralMainView.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "CCDirector.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_event_0.ccbi";
const char* const kDefaultButton = "ccbfiles/obj_event_btn.ccbi";
const unsigned short kListRequest = 11901;
const unsigned short kListReply = 11902;
const unsigned short kUnitsRequest = 11910;
const unsigned short kUnitsReply = 11911;
const unsigned short kCoinReply = 10109;
const unsigned short kGoldReply = 10111;
const unsigned short kBonusGoldReply = 10112;
const unsigned short kReputationReply = 10110;
const unsigned short kEmperorReply = 11946;
const float kUnitsWaitSeconds = 60.0f;
const float kMoveSeconds = 0.2f;

// The constructor and the destructor both walk this list, so a reply id added here is registered
// and unregistered together.
const unsigned short kRegistered[] = {kListReply, kUnitsReply, kCoinReply, kGoldReply,
                                      kBonusGoldReply, kReputationReply, kEmperorReply};

// The fixed tabs of the last hall built, shared by every tab button.
std::vector<std::string>& buttonFiles()
{
    // Entry n belongs to the fixed tab n: init clears both lists and refills them in page order.
    static std::vector<std::string> files;
    return files;
}

std::vector<std::string>& buttonNames()
{
    static std::vector<std::string> names;
    return names;
}

// The page area: a scroll view that tells how far its last move went.
class PageArea : public CCScrollView
{
public:
    static PageArea* create(const CCSize& size)
    {
        PageArea* area = new PageArea();
        if (area->initWithViewSize(size, nullptr))
        {
            area->autorelease();
            return area;
        }
        delete area;
        return nullptr;
    }
    // CCScrollView keeps this distance protected, which is why the page area is a subclass.
    float lastDistanceX() const { return m_tScrollDistance.x; }
};

// Takes a position in the activity list, which is the tab index minus m_nFixedCount. Null when the
// list is missing or has become shorter than the tab count assumed.
ZR_MoneyEevntData* activityAt(int listIndex)
{
    CCArray* list = ZR_MoneyEevntManager::getInstance()->getEventList();
    if (!list || listIndex < 0 || listIndex >= (int)list->count())
        return nullptr;
    return dynamic_cast<ZR_MoneyEevntData*>(list->objectAtIndex(listIndex));
}

int activityCount()
{
    CCArray* list = ZR_MoneyEevntManager::getInstance()->getEventList();
    return list ? (int)list->count() : 0;
}

bool hasUnits(ZR_MoneyEevntData* activity)
{
    return activity && activity->getUnitList() && activity->getUnitList()->count() > 0;
}

}  // namespace

ZR_LayerAllEvent::ZR_LayerAllEvent()
    : m_pNodeNaveigation(nullptr)
    , m_pTableView(nullptr)
    , m_nTabCount(0)
    , m_nLastSelect(0)
    , m_nSelectIndex(0)
    , m_pScrollView(nullptr)
    , m_pNodeShow(nullptr)
    , m_pNodeScroller(nullptr)
    , m_bHorizontal(false)
    , m_bDecided(false)
    , m_pCurPage(nullptr)
    , m_bMoving(false)
    , m_pCoin(nullptr)
    , m_pGold(nullptr)
    , m_pReputation(nullptr)
    , m_subLayerType(kSubLayerNone)
    , m_pNodeEffect(nullptr)
    , m_bShowEmperor(false)
    , m_nFixedCount(0)
    , m_nCoinIndex(0)
{
    ZR_MoneyEevntManager::getInstance();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRegistered)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerAllEvent::onServerMsgRecv), this);
}

ZR_LayerAllEvent::~ZR_LayerAllEvent()
{
    // The table and the scroll view hold plain pointers to the hall as data source or delegate and
    // may outlive it, so they are cut off before the hall goes.
    if (m_pTableView)
        zr_window::detachTable(m_pTableView);
    if (m_pScrollView)
        m_pScrollView->setDelegate(nullptr);
    CC_SAFE_RELEASE(m_pNodeNaveigation);
    CC_SAFE_RELEASE(m_pNodeShow);
    CC_SAFE_RELEASE(m_pNodeScroller);
    CC_SAFE_RELEASE(m_pCoin);
    CC_SAFE_RELEASE(m_pGold);
    CC_SAFE_RELEASE(m_pReputation);
    CC_SAFE_RELEASE(m_pNodeEffect);
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kRegistered)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

ZR_LayerAllEvent* ZR_LayerAllEvent::create(kSubLayerType type)
{
    ZR_LayerAllEvent* hall = new ZR_LayerAllEvent();
    if (hall->init(type))
    {
        hall->autorelease();
        return hall;
    }
    // The constructor has already registered for replies, so a failed init still needs the
    // destructor to unregister them.
    delete hall;
    return nullptr;
}

const char* ZR_LayerAllEvent::getBtnFileByIndex(unsigned char index)
{
    const std::vector<std::string>& files = buttonFiles();
    // Tabs past the fixed ones have no entry and get the default button file. The returned pointer
    // belongs to the shared list and is valid only until the next hall clears it.
    return index < files.size() ? files[index].c_str() : kDefaultButton;
}

const char* ZR_LayerAllEvent::getBtnNameByIndex(unsigned char index)
{
    const std::vector<std::string>& names = buttonNames();
    return index < names.size() ? names[index].c_str() : "";
}

bool ZR_LayerAllEvent::init(kSubLayerType type)
{
    if (!CCLayer::init())
        return false;
    ZR_Message::removeALLMessage();
    // Reading the layout calls onAssignCCBMemberVariable with the named nodes, so the members
    // tested below can be set only after this call.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    if (!m_pNodeNaveigation || !m_pNodeShow || !m_pNodeScroller)
    {
        CCLog("ZR_LayerAllEvent: %s lacks its strip or page nodes", kLayout);
        return false;
    }

    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    m_bShowEmperor = role->getLevel() >= role->getRoleEmperorLimit() &&
                     ZR_MoneyEevntManager::getInstance()->getSignEmperor()->getIsHasEmperor() == 1;
    const bool godActive = ZR_LimitTimeGodData::getInstance()->getIsActive();
    ZR_OldUserReturnData* iback = ZR_OldUserReturnData::getInstance();
    const bool returning = iback->getIsIback() != 0 && iback->IsOpen();
    const bool treasure = ZR_KingTreasuresEventManager::getInstance()->getIsOpen();
    ZR_FireCrackerManager* firecracker = ZR_FireCrackerManager::getInstance();
    const bool crackers = firecracker->getIsOpen();
    const bool levelMatch = ZR_LevelMatchManager::getInstance()->getEndTime() > now;
    const bool powerMatch = ZR_PowerMatchManager::getInstance()->getEndTime() > now;
    ZR_GiftMoneyManager* gift = ZR_GiftMoneyManager::getInstance();
    const bool giftMoney = gift->getIsOpen();
    // Four pages are always placed (generals, month card, energy, coins), and each true flag adds
    // 1: with only levelMatch and giftMoney true the count is 6. The flags must match the
    // conditions on the place calls below, since this number is also the index of the first
    // activity tab.
    m_nFixedCount = 4 + m_bShowEmperor + godActive + returning + treasure + crackers + levelMatch + powerMatch +
                    giftMoney;
    m_nTabCount = m_nFixedCount + activityCount();

    m_showSize = m_pNodeShow->getContentSize();
    // This button is made only to be measured. The table asks for cell size and cell count while
    // it is created and loaded, so m_tabCellSize and m_nTabCount must be set before that.
    if (ZR_LayerEventBtn* measure = ZR_LayerEventBtn::create(0, 3, 2))
        m_tabCellSize = measure->getSize();

    m_pTableView = CCTableView::create(this, m_pNodeNaveigation->getContentSize());
    if (!m_pTableView)
        return false;
    m_pTableView->setDirection(kCCScrollViewDirectionHorizontal);
    m_pTableView->setDelegate(this);
    m_pNodeNaveigation->addChild(m_pTableView);
    m_pTableView->reloadData();

    PageArea* area = PageArea::create(m_pNodeScroller->getContentSize());
    if (!area)
        return false;
    m_pScrollView = area;
    m_pScrollView->setDirection(kCCScrollViewDirectionHorizontal);
    m_pScrollView->setDelegate(this);
    // Without bouncing, a drag cannot pull the container past the first or the last page.
    m_pScrollView->setBounceable(false);
    m_pNodeScroller->addChild(m_pScrollView);
    CCLayer* container = CCLayer::create();
    // The container is as wide as the pages of the activity tabs too, although those pages do not
    // exist yet: 9 tabs of 600 give 5400.
    container->setContentSize(CCSize(m_nTabCount * m_showSize.width, m_showSize.height));
    container->setPosition(CCPointZero);
    m_pScrollView->setContainer(container);

    buttonFiles().clear();
    buttonNames().clear();
    const float y = m_pNodeShow->getPositionY();
    int index = 0;
    int monthIndex = 0;
    int returningIndex = 0;
    // Puts a page at the next free index and records its button file and title at the same index.
    // The tag is what getPage and moveTable search by, so page order, tags and the two button
    // lists have to advance together.
    auto place = [&](CCNode* page, const char* file, const char* title) {
        if (!page)
            return;
        container->addChild(page);
        page->setPosition(CCPoint(index * m_showSize.width, y));
        page->setTag(index);
        buttonFiles().push_back(file ? file : "");
        buttonNames().push_back(title ? title : "");
        ++index;
    };
    place(ZR_CallGeneralMainView::create(), "ccbfiles/obj_event_btn_2.ccbi", "神兵天将");
    if (godActive)
        place(ZR_LayerLimitTimeGod::create(), "ccbfiles/obj_event_btn_12.ccbi", "限时神将");
    // The index depends on the tabs before it: 2 when the page of godActive was placed, otherwise
    // 1. It is noted before place moves the index on.
    monthIndex = index;
    place(ZR_LayerEventMonthCard::create(), "ccbfiles/obj_event_btn_10.ccbi", "月卡");
    if (returning)
    {
        returningIndex = index;
        place(ZR_LayerOldUserReturn::create(), "ccbfiles/obj_event_btn_11.ccbi", "玩家回归");
    }
    if (treasure)
        place(ZR_LayerEventKingTreasure::create(), "ccbfiles/obj_event_btn_6.ccbi", "汉帝宝库");
    if (crackers)
        place(ZR_MainLayerFireCracker::create(), firecracker->getActivityIcon(), firecracker->getActivityName());
    if (levelMatch)
        place(ZR_LayerLevelMatch::create(0), "ccbfiles/obj_event_btn_9.ccbi", "冲级大赛");
    if (powerMatch)
        place(ZR_LayerPowerMatch::create(0), "ccbfiles/obj_event_btn_13.ccbi", "战斗力大赛");
    if (m_bShowEmperor)
        place(ZR_LayerEventEmperor::create(), "ccbfiles/obj_event_btn_5.ccbi", "拜见皇帝");
    place(ZR_LayerEventRecoveryEnergy::create(), "ccbfiles/obj_event_btn_3.ccbi", "补充体力");
    m_nCoinIndex = (unsigned short)index;
    place(ZR_LayerEventChangeCoin::create(), "ccbfiles/obj_event_btn_4.ccbi", "兑换银两");
    // The c_str pointers come from temporary strings that live until the end of this call, which
    // is enough because place copies them.
    if (giftMoney)
        place(ZR_MainLayerGiftMoney::create(), gift->getActivityIcon().c_str(), gift->getActivityName().c_str());

    // The first load ran before the button lists were refilled, so the strip is loaded again to
    // draw the tabs from this hall's files and names.
    m_pTableView->reloadData();
    // The page area takes no touches of its own; the hall passes them on from its touch methods,
    // so that it can choose between a page swipe and a list scroll.
    m_pScrollView->setTouchEnabled(false);
    // Actions run only once the node is on stage, so the list request goes out after the hall has
    // been entered, not from within init.
    runAction(CCCallFunc::create(this, callfunc_selector(ZR_LayerAllEvent::onOpened)));
    setTouchEnabled(true);

    showCoin();
    showReputation();
    showGold();

    m_subLayerType = type;
    // From here m_nCoinIndex means the tab to open at. The coin and silver types keep the coin
    // tab, two others overwrite it, and other types leave the selection at tab 0. The old-user
    // type also ends at tab 0 when that page was not placed.
    bool preselect = true;
    switch (type)
    {
    case kSubLayerEventCoin:
    case kSubLayerEventMakeSilver: break;
    case kSubLayerEventMonthCard: m_nCoinIndex = (unsigned short)monthIndex; break;
    case kSubLayerEventOldUser: m_nCoinIndex = (unsigned short)returningIndex; break;
    default: preselect = false; break;
    }
    if (preselect)
    {
        // Places the container at once, so that the hall opens on the wanted page without sliding
        // past the others: index 3 with a width of 600 gives -1800. The moveTable call below then
        // settles at the same spot.
        container->setPosition(CCPoint(-m_nCoinIndex * m_showSize.width, 0));
        m_nSelectIndex = m_nCoinIndex;
        changeSelectByIndex(0);
    }
    resetAllShowPage();
    moveTable(0);
    return true;
}

void ZR_LayerAllEvent::onOpened()
{
    getNewList();
}

void ZR_LayerAllEvent::getNewList()
{
    cs_activity_get_list();
}

void ZR_LayerAllEvent::cs_activity_get_list()
{
    SocketRequest::sendEmpty(kListRequest, kListReply);
}

void ZR_LayerAllEvent::cs_activity_info(unsigned short activityID)
{
    // Units already received are not asked for again; the page can be shown directly.
    if (hasUnits(ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID(activityID)))
    {
        ZR_Message::removeALLMessage();
        moveTable(0);
        return;
    }
    // The waiting message stays until the units reply removes it, or at most for
    // kUnitsWaitSeconds.
    ZR_Message::sharedZR_Message()->showMessage(" ", kUnitsWaitSeconds);
    SocketRequest* request = SocketRequest::begin(kUnitsRequest);
    request->getRequestData()->WriteUINT16(activityID);
    SocketRequest::send(request, kUnitsReply);
}

SEL_MenuHandler ZR_LayerAllEvent::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerAllEvent::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

bool ZR_LayerAllEvent::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    // Names of another owner are refused. The chain stops at the first bind that takes the name,
    // and the base class is asked last.
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pNodeNaveigation", pNode, m_pNodeNaveigation) ||
           bind(name, "m_pNodeShow", pNode, m_pNodeShow) || bind(name, "m_pNodeScroller", pNode, m_pNodeScroller) ||
           bind(name, "m_pCoin", pNode, m_pCoin) || bind(name, "m_pGold", pNode, m_pGold) ||
           bind(name, "m_pReputation", pNode, m_pReputation) || bind(name, "m_pNodeEffect", pNode, m_pNodeEffect) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// ---- strip -------------------------------------------------------------------------

CCSize ZR_LayerAllEvent::cellSizeForTable(CCTableView*)
{
    return m_tabCellSize;
}

unsigned int ZR_LayerAllEvent::numberOfCellsInTableView(CCTableView*)
{
    return (unsigned int)m_nTabCount;
}

CCTableViewCell* ZR_LayerAllEvent::tableCellAtIndex(CCTableView* table, unsigned int idx)
{
    CCTableViewCell* cell = table->dequeueCell();
    // A reused cell still carries the button of another tab, so it is emptied before the new
    // button goes in.
    if (cell)
        cell->removeAllChildrenWithCleanup(true);
    else
    {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    if (ZR_LayerEventBtn* button = ZR_LayerEventBtn::create((int)idx, m_nFixedCount, 0))
    {
        button->setPosition(CCPoint(m_tabCellSize.width / 2, m_tabCellSize.height / 2));
        cell->addChild(button, 0, kButtonTag);
        // changeSelectByIndex reaches only cells that exist at that moment; a selected tab that
        // scrolls back into view gets its highlight here.
        if ((int)idx == m_nSelectIndex)
            button->setSelect(true);
    }
    return cell;
}

void ZR_LayerAllEvent::tableCellTouched(CCTableView*, CCTableViewCell*) {}

// Ignores its argument and works from m_nLastSelect and m_nSelectIndex. The old tab is cleared
// before the new one is set, so the tab stays lit when both are the same. Tabs without a cell are
// skipped.
void ZR_LayerAllEvent::changeSelectByIndex(int)
{
    if (CCTableViewCell* cell = m_pTableView ? m_pTableView->cellAtIndex(m_nLastSelect) : nullptr)
        if (ZR_LayerEventBtn* button = dynamic_cast<ZR_LayerEventBtn*>(cell->getChildByTag(kButtonTag)))
            button->setSelect(false);
    if (CCTableViewCell* cell = m_pTableView ? m_pTableView->cellAtIndex(m_nSelectIndex) : nullptr)
        if (ZR_LayerEventBtn* button = dynamic_cast<ZR_LayerEventBtn*>(cell->getChildByTag(kButtonTag)))
            button->setSelect(true);
    m_nLastSelect = m_nSelectIndex;
}

void ZR_LayerAllEvent::refreshSelectByIndex(int)
{
    if (CCTableViewCell* cell = m_pTableView ? m_pTableView->cellAtIndex(m_nSelectIndex) : nullptr)
        if (ZR_LayerEventBtn* button = dynamic_cast<ZR_LayerEventBtn*>(cell->getChildByTag(kButtonTag)))
            button->dirty();
}

// Finds the strip offset that keeps the selected tab second from the left, or the strip at its
// right end when fewer than `visible` tabs remain from the selected one on. With 5 visible, 12
// tabs and a cell width of 100, tab 4 gives (1 - 4) * 100 = -300 and tab 9 gives (5 - 12) * 100 =
// -700. A strip that fits whole stays at 0.
float ZR_LayerAllEvent::stripOffsetFor(int visible, int count, int selected, float cellWidth)
{
    if (count - selected < visible)
        return visible < count ? (visible - count) * cellWidth : 0.0f;
    return selected < 1 ? 0.0f : (1 - selected) * cellWidth;
}

// Chooses the page for a released drag. With width 600 and page 2 selected, the container rests at
// -1200. Left of -1320 a fast swipe goes to page 3, a slow one only from -1500 on; right of -1080
// a fast swipe goes to page 1, a slow one only from -900 on. In between the page stays. A swipe
// moves by one page at most.
int ZR_LayerAllEvent::swipeTarget(float x, int selected, int count, float width, bool fast)
{
    const float s = (float)selected;
    int target = selected;
    if (x < -(s + 0.2f) * width)
    {
        if (fast || x <= -(s + 0.5f) * width)
            target = selected + 1;
    }
    else if (x > -(s - 0.2f) * width)
    {
        if (fast || x >= -(s - 0.5f) * width)
            target = selected - 1;
    }
    // The upper limit is applied first, so a count of 0 gives -1 here and is then lifted to 0.
    if (target > count - 1)
        target = count - 1;
    if (target < 0)
        target = 0;
    return target;
}

// ---- pages -------------------------------------------------------------------------

CCNode* ZR_LayerAllEvent::getPage(int index)
{
    CCNode* container = m_pScrollView ? m_pScrollView->getContainer() : nullptr;
    return container ? container->getChildByTag(index) : nullptr;
}

void ZR_LayerAllEvent::changeSubLayer(int index)
{
    CCNode* container = m_pScrollView ? m_pScrollView->getContainer() : nullptr;
    if (!container)
        return;
    // A swipe that did not get far enough ends here: the container goes straight back to its page,
    // without the animation or updateCell.
    if (index == m_nSelectIndex)
    {
        container->setPosition(CCPoint(-index * m_showSize.width, 0));
        return;
    }
    // A window opened over the old page does not survive a change of tab.
    if (getChildByTag(kTimedWindowTag))
        removeChildByTag(kTimedWindowTag, true);
    if (index < m_nFixedCount)
    {
        m_nSelectIndex = index;
        moveTable(0);
        return;
    }
    ZR_MoneyEevntData* activity = activityAt(index - m_nFixedCount);
    // The list no longer has this tab's activity, so the hall is marked for a redraw and the
    // selection is left as it was.
    if (!activity)
    {
        dirty();
        return;
    }
    // Set before the request goes out, because the units reply calls moveTable, which shows
    // whatever tab is selected by then. Until that reply the container is not moved to the new
    // page.
    m_nSelectIndex = index;
    if (hasUnits(activity))
    {
        ZR_Message::removeALLMessage();
        moveTable(0);
    }
    else
    {
        cs_activity_info(activity->getActivityID());
    }
}

// Ignores its argument and slides both the strip and the container to m_nSelectIndex. For an
// activity tab without a page it first builds one, provided the units are there; without them the
// move still happens, and a later call can add the page.
void ZR_LayerAllEvent::moveTable(int)
{
    CCNode* container = m_pScrollView ? m_pScrollView->getContainer() : nullptr;
    if (!container)
        return;
    const int s = m_nSelectIndex;
    if (!container->getChildByTag(s) && s >= m_nFixedCount)
    {
        ZR_MoneyEevntData* activity = activityAt(s - m_nFixedCount);
        if (hasUnits(activity))
        {
            // The tagged layer is only a holder at height 0; the detail view is its first child,
            // which is how updateCell finds it.
            CCLayer* page = CCLayer::create();
            page->setTag(s);
            page->setPosition(CCPoint(s * m_showSize.width, 0));
            container->addChild(page);
            if (ZR_LayerEventDetail* detail = ZR_LayerEventDetail::create(activity->getActivityID()))
            {
                detail->setPosition(CCPoint(0, m_pNodeShow->getPositionY()));
                page->addChild(detail);
            }
        }
    }
    // While this is set scrollViewDidScroll does nothing. With m_pCurPage cleared, a touch that
    // begins during the move finds no inner list and counts as a page swipe.
    m_bMoving = true;
    m_pCurPage = nullptr;

    // A cell width of 0 would divide by zero. Only whole cells count as visible: a view of 640
    // with cells of 150 gives 4.
    if (m_pTableView && m_tabCellSize.width > 0)
    {
        const int visible = (int)(m_pTableView->getViewSize().width / m_tabCellSize.width);
        m_pTableView->setContentOffsetInDuration(
            CCPoint(stripOffsetFor(visible, m_nTabCount, s, m_tabCellSize.width), 0), kMoveSeconds);
    }
    // Stopping the earlier move also drops its pending updateCell call, so only the newest move
    // finishes.
    container->stopAllActions();
    container->runAction(CCSequence::create(CCMoveTo::create(kMoveSeconds, CCPoint(-s * m_showSize.width, 0)),
                                            CCCallFunc::create(this, callfunc_selector(ZR_LayerAllEvent::updateCell)),
                                            nullptr));
    changeSelectByIndex(0);
    resetAllShowPage();
}

// Runs at the end of the slide: stops leftover scrolling, sets the exact page offset and works out
// which page has an inner list for the touch methods.
void ZR_LayerAllEvent::updateCell()
{
    m_bMoving = false;
    m_pScrollView->unscheduleAllSelectors();
    CCNode* container = m_pScrollView->getContainer();
    container->stopAllActions();
    // setContentOffset calls scrollViewDidScroll, and m_bMoving is already false, so the delegate
    // is taken off to keep this correction from being read as a swipe.
    m_pScrollView->setDelegate(nullptr);
    m_pScrollView->setContentOffset(CCPoint(-m_showSize.width * m_nSelectIndex, container->getPositionY()), false);
    CCNode* page = container->getChildByTag(m_nSelectIndex);
    m_pCurPage = nullptr;
    // These two fixed pages have a list of their own and are kept directly. For an activity tab
    // the detail view inside the holder is kept. Other pages leave m_pCurPage null, so their drags
    // go to the page area.
    if (dynamic_cast<ZR_MainLayerGiftMoney*>(page) || dynamic_cast<ZR_LayerOldUserReturn*>(page))
        m_pCurPage = page;
    else if (m_nSelectIndex >= m_nFixedCount && page && page->getChildrenCount() > 0)
        m_pCurPage = dynamic_cast<CCNode*>(page->getChildren()->objectAtIndex(0));
    m_pScrollView->setDelegate(this);
    resetAllShowPage();
}

// Shows the selected page and its direct neighbours, since a drag can bring a neighbour into view:
// with page 4 selected, pages 3 to 5 are shown. Tags without a page are skipped.
void ZR_LayerAllEvent::resetAllShowPage()
{
    CCNode* container = m_pScrollView ? m_pScrollView->getContainer() : nullptr;
    if (!container)
        return;
    const int s = m_nSelectIndex;
    const int count = (int)container->getChildrenCount();
    for (int i = 0; i < count; ++i)
        if (CCNode* page = container->getChildByTag(i))
            page->setVisible(s - 1 <= i && i <= s + 1);
}

// Rebuilds the hall around a changed activity list. The fixed pages stay; activity pages are
// dropped because their tags may now stand for other activities, and moveTable builds them again
// when they are visited.
void ZR_LayerAllEvent::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    m_nTabCount = m_nFixedCount + activityCount();
    CCNode* container = m_pScrollView ? m_pScrollView->getContainer() : nullptr;
    if (!container)
        return;
    // The pages are collected first, as removing them inside the loop would change the array being
    // walked.
    std::vector<CCNode*> gone;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(container->getChildren(), object)
    {
        CCNode* page = dynamic_cast<CCNode*>(object);
        if (page && page->getTag() >= m_nFixedCount)
            gone.push_back(page);
    }
    for (CCNode* page : gone)
        page->removeFromParentAndCleanup(true);
    m_pCurPage = nullptr;
    // Reset before the strip is reloaded, because tableCellAtIndex lights the button whose index
    // equals the selection.
    m_nSelectIndex = 0;
    m_pTableView->reloadData();
    container->setContentSize(CCSize(m_nTabCount * m_showSize.width, m_showSize.height));
    container->setPosition(CCPointZero);
    moveTable(0);
}

// ---- role labels -------------------------------------------------------------------

void ZR_LayerAllEvent::showCoin()
{
    if (m_pCoin)
        m_pCoin->setString(ZR_RoleData::getInstance()->getNumChangeShow((int)ZR_RoleData::getInstance()->getCoin()));
}

void ZR_LayerAllEvent::showGold()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // One label shows both kinds of gold together, 120 and 30 as 150, which is why either gold
    // reply redraws it.
    if (m_pGold)
        m_pGold->setString(ZR_Format::fill("%d", {role->getGold() + role->getGoldBoune()}).c_str());
}

void ZR_LayerAllEvent::showReputation()
{
    if (m_pReputation)
        m_pReputation->setString(ZR_Format::fill("%d", {ZR_RoleData::getInstance()->getReputation()}).c_str());
}

void ZR_LayerAllEvent::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    switch (id)
    {
    case kListReply:
        // The hall parses nothing from the list reply; it asks the manager whether the list
        // changed, and leaves the page and selection alone when it did not.
        if (ZR_MoneyEevntManager::getInstance()->gethasChange())
            dirty();
        break;
    case kUnitsReply:
        ZR_Message::removeALLMessage();
        if (buffer)
        {
            unsigned short activityID = 0;
            buffer->ReadUINT16(&activityID);
        }
        // The page to show follows from the current selection, so a player who has moved to
        // another tab meanwhile is not pulled back.
        moveTable(0);
        break;
    case kCoinReply: showCoin(); break;
    case kReputationReply: showReputation(); break;
    case kGoldReply:
    case kBonusGoldReply: showGold(); break;
    // The set of fixed tabs is decided only in init, so the hub, found among the parents, is told
    // to enter the hall again.
    case kEmperorReply:
        for (CCNode* node = getParent(); node; node = node->getParent())
            if (ZR_SceneMain* hub = dynamic_cast<ZR_SceneMain*>(node))
            {
                hub->enterLayer(kMainLayerAllEvent, kSubLayerEventHall, false);
                break;
            }
        break;
    default: break;
    }
}

// ---- touches -----------------------------------------------------------------------

void ZR_LayerAllEvent::registerWithTouchDispatcher()
{
    // The touch is not swallowed, so buttons and other controls on the page can still receive it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, 0, false);
}

// Returns the scrollable list inside the current page, or null when there is none or a slide is
// still running.
CCScrollView* ZR_LayerAllEvent::getInnerList()
{
    if (ZR_MainLayerGiftMoney* gift = dynamic_cast<ZR_MainLayerGiftMoney*>(m_pCurPage))
        return gift->getScrollow();
    if (ZR_LayerEventDetail* detail = dynamic_cast<ZR_LayerEventDetail*>(m_pCurPage))
        return detail->getTable();
    if (ZR_LayerOldUserReturn* iback = dynamic_cast<ZR_LayerOldUserReturn*>(m_pCurPage))
        return iback->getTable();
    return nullptr;
}

bool ZR_LayerAllEvent::ccTouchBegan(CCTouch* touch, CCEvent* event)
{
    if (!m_pNodeShow || !m_pScrollView)
        return false;
    const CCPoint at = m_pNodeShow->convertToNodeSpace(touch->getLocation());
    const CCSize& size = m_pNodeShow->getContentSize();
    if (!(at.x > 0 && at.x < size.width && at.y > 0 && at.y < size.height))
        return false;
    // The direction is not known yet, so the page area and the inner list both get the start of
    // the touch; one of them is let go at the first move. Without an inner list the touch is
    // horizontal from the start.
    m_pScrollView->ccTouchBegan(touch, event);
    m_bHorizontal = false;
    m_bDecided = false;
    if (CCScrollView* list = getInnerList())
    {
        list->ccTouchBegan(touch, event);
        return true;
    }
    m_bHorizontal = true;
    return true;
}

// The first move settles the direction for the rest of the touch, and later moves go only to the
// side chosen. When the touch already began as horizontal, the first move just marks it as decided
// and is not passed on.
void ZR_LayerAllEvent::ccTouchMoved(CCTouch* touch, CCEvent* event)
{
    CCScrollView* list = getInnerList();
    if (m_bDecided)
    {
        if (m_bHorizontal)
            m_pScrollView->ccTouchMoved(touch, event);
        else if (list)
            list->ccTouchMoved(touch, event);
        return;
    }
    if (!m_bHorizontal)
    {
        const CCPoint d = touch->getDelta();
        // Fractions are cut off before the comparison, and a tie goes to the list: (5, 3) is a
        // page swipe, while (4, 4) and (0.9, 0.4) scroll the list.
        const int dx = (int)d.x;
        const int dy = (int)d.y;
        if (std::abs(dy) < std::abs(dx))
        {
            m_bHorizontal = true;
            m_pScrollView->ccTouchMoved(touch, event);
            if (list)
                list->ccTouchEnded(touch, event);
        }
        else
        {
            // The page area lets go of the touch; m_bHorizontal stays false, so
            // scrollViewDidScroll will not take this as a swipe.
            m_pScrollView->ccTouchEnded(touch, event);
        }
    }
    m_bDecided = true;
}

void ZR_LayerAllEvent::ccTouchEnded(CCTouch* touch, CCEvent* event)
{
    CCScrollView* list = getInnerList();
    if (m_bDecided)
    {
        if (m_bHorizontal)
        {
            // scrollViewDidScroll removes the delegate after choosing a page, and when the same
            // page is kept updateCell does not run to restore it. Without this line the next
            // release would choose no page.
            m_pScrollView->setDelegate(this);
            m_pScrollView->ccTouchEnded(touch, event);
        }
        else if (list)
        {
            list->ccTouchEnded(touch, event);
        }
        return;
    }
    // No move came, so this was a tap: the inner list gets the release as well and can handle it
    // as a tap on a row.
    m_pScrollView->setDelegate(this);
    m_pScrollView->ccTouchEnded(touch, event);
    if (!m_bHorizontal && list)
        list->ccTouchEnded(touch, event);
}

// A touch the system takes away: the page area lets go of it as at a release
// (a page moved part way settles on a page), the inner list without a tap.
void ZR_LayerAllEvent::ccTouchCancelled(CCTouch* touch, CCEvent* event)
{
    if (!m_pScrollView)
        return;
    m_pScrollView->setDelegate(this);
    m_pScrollView->ccTouchEnded(touch, event);
    if (CCScrollView* list = getInnerList())
        list->ccTouchCancelled(touch, event);
}

// Turns the first scroll step after a release into a page choice. Steps during a drag, during the
// hall's own slide or in a touch given to the inner list are ignored. The strip reports here too,
// and the first test keeps it away from the PageArea cast below.
void ZR_LayerAllEvent::scrollViewDidScroll(CCScrollView* view)
{
    if (view != m_pScrollView || view->isTouchMoved() || view->isDragging() || m_bMoving || !m_bHorizontal)
        return;
    const float x = view->getContainer()->getPositionX();
    // The swipe counts as fast when the last scroll distance is at least one whole unit either
    // way: -3.2 is fast, 0.8 is cut to 0 and is not.
    const bool fast = (int)static_cast<PageArea*>(view)->lastDistanceX() != 0;
    const int target = swipeTarget(x, m_nSelectIndex, m_nTabCount, m_showSize.width, fast);
    view->unscheduleAllSelectors();
    view->getContainer()->stopAllActions();
    // With the scroll view's own glide stopped and the delegate off, one release leads to a single
    // page choice.
    view->setDelegate(nullptr);
    changeSubLayer(target);
}

void ZR_LayerAllEvent::scrollViewDidZoom(CCScrollView*) {}
