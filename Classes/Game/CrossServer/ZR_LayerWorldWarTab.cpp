/*
 * Carries what the ladder tabs share: header texts, tab bar, bottom buttons, reply dispatch and an
 * optional table. A derived tab passes its id and button name to the constructor, then calls
 * initTab or initRecordTab from its init, and supplies rows through listCount and createRow.
 * Replies enter at onServerMsgRecv, which keeps the awaited record reply for switching tabs and
 * passes the rest to onReply. Switching to a record tab waits for its data, while the main and
 * rank tabs are opened at once.
 */
#include "ZR_LayerWorldWarTab.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

#include <string>

#include "CCDirector.h"
#include "Game/CrossServer/ZR_LayerWorldGuess.h"
#include "Game/CrossServer/ZR_LayerWorldWarBuy.h"
#include "Game/CrossServer/ZR_LayerWorldWarComboRank.h"
#include "Game/CrossServer/ZR_LayerWorldWarHelp.h"
#include "Game/CrossServer/ZR_LayerWorldWarMain.h"
#include "Game/CrossServer/ZR_LayerWorldWarRank.h"
#include "Game/CrossServer/ZR_LayerWorldWarReport.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_TableView.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "actions/CCActionInstant.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "support/CCPointExtension.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const float kSwitchWait = 20.0f;
const float kRankWait = 2.0f;

}  // namespace

ZR_LayerWorldWarTab::ZR_LayerWorldWarTab(Tab tab, const char* tabButton)
    : m_pContainer(nullptr), m_pSelfContainer(nullptr), m_rowSize(CCSizeZero), m_tab(tab),
      m_tabButtonName(tabButton), m_LayerType(0), m_pendingReply(0), m_rowCount(0), m_pChangeCost(nullptr),
      m_pLeftTime(nullptr), m_pNextGetTime(nullptr), m_pTabButton(nullptr), m_pNormalFrame(nullptr),
      m_pPressedFrame(nullptr), m_pTable(nullptr)
{
}

ZR_LayerWorldWarTab::~ZR_LayerWorldWarTab()
{
    unschedule(schedule_selector(ZR_LayerWorldWarTab::timeTick));
    // The table has this object as its data source and delegate, so it is detached before the
    // members go.
    zr_window::detachTable(m_pTable);
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(m_pSelfContainer);
    CC_SAFE_RELEASE(m_pChangeCost);
    CC_SAFE_RELEASE(m_pLeftTime);
    CC_SAFE_RELEASE(m_pNextGetTime);
    CC_SAFE_RELEASE(m_pTabButton);
    CC_SAFE_RELEASE(m_pNormalFrame);
    CC_SAFE_RELEASE(m_pPressedFrame);
    // Every reply id of the ladder tabs; ids not registered are ignored.
    static const unsigned short kIds[] = {14602, 14605, 14608, 14618, 14620, 14624, 14626, 14629, 14634, 14638, 14641};
    if (SocketClient::isAlive())
        for (unsigned short id : kIds)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// Whatever the id, the reply arrives in onServerMsgRecv, which sorts them by id.
void ZR_LayerWorldWarTab::listen(unsigned short id)
{
    SocketClient::getInstance()->registerResponseObject(id, callfuncND_selector(ZR_LayerWorldWarTab::onServerMsgRecv),
                                                        this);
}

void ZR_LayerWorldWarTab::stopListening(unsigned short id)
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(id, this);
}

// Must be called from init and not from a constructor: buildList uses the virtual listCount and
// createRow, which would not reach the derived tab while its base is still being constructed.
bool ZR_LayerWorldWarTab::initTab(const char* layout, bool withList)
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(layout, this))
        addChild(root);
    // The button is bound while the layout is read, so its frames can be fetched only now. The
    // pressed frame is then used for both states, which marks this tab as the current one.
    zr_worldwar::keepFrames(m_pTabButton, m_pNormalFrame, m_pPressedFrame);
    zr_worldwar::showFrames(m_pTabButton, m_pPressedFrame, m_pPressedFrame);
    if (withList)
        buildList();
    schedule(schedule_selector(ZR_LayerWorldWarTab::timeTick), 1.0f);
    return true;
}

bool ZR_LayerWorldWarTab::initRecordTab()
{
    // The list is left out at first because the row size is known only after the second layout has
    // been read.
    if (!initTab("ccbfiles/gui_main_killsger04.ccbi", false))
        return false;
    // The streak-record row's cellSize sizes the rows of both record tabs.
    zr_window::readLayout("ccbfiles/obj_killsger_lx01.ccbi", this);
    buildList();
    onResetWnd();
    return true;
}

// Catches the "cellSize" node and keeps only its size, not the node. It reports true for every
// name, even for one that the base class did not bind.
bool ZR_LayerWorldWarTab::assignRecordMember(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget == this && name && std::string(name) == "cellSize")
    {
        if (pNode)
            m_rowSize = pNode->getContentSize();
        return true;
    }
    ZR_LayerWorldWarTab::onAssignCCBMemberVariable(pTarget, name, pNode);
    return true;
}

void ZR_LayerWorldWarTab::buildList()
{
    // Does nothing without a container, and a second call keeps the existing table.
    if (!m_pContainer || m_pTable)
        return;
    // The container is adjusted before its content size is read for the table. The row count is
    // set before the table exists, because the table gets its number of cells from m_rowCount.
    DeviceHelper::convertScollerViewSuitable(m_pContainer);
    m_rowCount = listCount();
    m_pTable = zr_window::makeTable(this, this, m_pContainer->getContentSize(), m_pContainer);
    if (m_pTable)
        m_pTable->reloadData();
}

void ZR_LayerWorldWarTab::updateHeader()
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    zr_worldwar::setText(m_pChangeCost, ZR_Format::fill("剩余挑战次数:%d", {(int)ladder->getLeftTimes()}));
    timeTick(0);
}

void ZR_LayerWorldWarTab::onResetWnd()
{
    updateHeader();
    if (m_pTable)
    {
        // Count and reload belong together: the table works with this stored number, so a list
        // that has changed in the ladder data shows up only after both steps.
        m_rowCount = listCount();
        m_pTable->reloadData();
    }
    ZR_LayerWindow::onResetWnd();
}

// Works out both countdowns afresh from the ladder data rather than counting down a stored value,
// so a late tick adds no error. updateHeader calls it too, which saves waiting up to a second for
// correct texts.
void ZR_LayerWorldWarTab::timeTick(float)
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    zr_worldwar::setText(m_pNextGetTime, zr_worldwar::clockText("下次回复:%02d:%02d:%02d",
                                                                zr_worldwar::secondsUntil(ladder->getRecoveryTime())));
    zr_worldwar::setText(m_pLeftTime, zr_worldwar::clockText("结束剩余时间:%02d:%02d:%02d",
                                                             zr_worldwar::secondsUntil(ladder->getWorldWarCountDown())));
}

// ---- tab bar ------------------------------------------------------------------

void ZR_LayerWorldWarTab::onMainClick(CCObject*)
{
    if (m_tab == kTabMain)
        return;
    if (ZR_LayerWorldWarMain* main = ZR_LayerWorldWarMain::create())
        replaceLayer(main, false);
}

// On the rank tab this button leads back to the main tab. The main tab overrides it to switch its
// slots instead, and the selector reaches that override because the method is virtual.
void ZR_LayerWorldWarTab::onBtnRankClick(CCObject* sender)
{
    onMainClick(sender);
}

void ZR_LayerWorldWarTab::onRankClick(CCObject*)
{
    if (m_tab == kTabRank)
        return;
    // The request goes out before the new tab exists. That tab registers for 14608 in its
    // constructor and marks itself dirty when it arrives, so it can open with the list it finds
    // now.
    ZR_WorldWarData::getInstance()->cs_alien_kill_num_rank(0, 50);
    ZR_Message::sharedZR_Message()->showMessage("", kRankWait);
    if (ZR_LayerWorldWarRank* rank = ZR_LayerWorldWarRank::create())
        replaceLayer(rank, false);
}

// Only one switch can be pending. If the streak rank is pressed and then the report, 14626 is
// unregistered and 14624 takes its place, so the last press wins. Pressing the same button again
// keeps the id and sends the request once more.
void ZR_LayerWorldWarTab::askSwitch(unsigned short reply)
{
    if (m_pendingReply && m_pendingReply != reply)
        stopListening(m_pendingReply);
    m_pendingReply = reply;
    listen(reply);
    if (reply == 14626)
        ZR_WorldWarData::getInstance()->cs_alien_record(0, 50);
    else
        ZR_WorldWarData::getInstance()->cs_alien_self_record(0, 50);
    ZR_Message::sharedZR_Message()->showMessage("", kSwitchWait);
}

void ZR_LayerWorldWarTab::onComboRankClick(CCObject*)
{
    if (m_tab != kTabComboRank)
        askSwitch(14626);
}

void ZR_LayerWorldWarTab::onReportClick(CCObject*)
{
    if (m_tab != kTabReport)
        askSwitch(14624);
}

// Opens the tab stored in m_LayerType. kTabNone only closes the wait message, whereas a value not
// listed returns before that and leaves the message up.
void ZR_LayerWorldWarTab::changeLayer()
{
    ZR_LayerWindow* next = nullptr;
    switch (m_LayerType)
    {
    case kTabRank: next = ZR_LayerWorldWarRank::create(); break;
    case kTabReport: next = ZR_LayerWorldWarReport::create(); break;
    case kTabComboRank: next = ZR_LayerWorldWarComboRank::create(); break;
    case kTabNone: break;
    default: return;
    }
    ZR_Message::removeALLMessage();
    if (next)
        replaceLayer(next, false);
}

// ---- bottom buttons -----------------------------------------------------------

void ZR_LayerWorldWarTab::onBtnDetailClick(CCObject*)
{
    if (ZR_LayerWorldWarHelp* help = ZR_LayerWorldWarHelp::create())
        pushLayer(help, true);
}

void ZR_LayerWorldWarTab::onBtnResetClick(CCObject*, CCControlEvent)
{
    CCLog("zr_log_ ladder: onBtnResetClick");
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    ZR_Message* message = ZR_Message::sharedZR_Message();
    // The main tab refuses spectators and words the early press its own way.
    if (m_tab == kTabMain && !ladder->getSelfInfo())
    {
        message->showMessage("您处于观战状态");
        return;
    }
    // A recovery time still ahead refuses the reset. Otherwise the player is first told the price,
    // and the request is sent only from onResetConfirm.
    if (zr_worldwar::secondsUntil(ladder->getRecoveryTime()) > 0)
    {
        message->showMessage(m_tab == kTabMain ? "还未到恢复时间" : "还未到回复时间");
        return;
    }
    message->showMessage(
        "温馨提示",
        ZR_Format::fill("战术重置将会花费%d元宝把最新的队形同步到战场中并回满血量，是否使用战术重置?",
                        {(int)ladder->getRecoveryGold()})
            .c_str(),
        "确定", "取消", this, menu_selector(ZR_LayerWorldWarTab::onResetConfirm), nullptr);
}

void ZR_LayerWorldWarTab::onResetConfirm(CCObject*)
{
    ZR_WorldWarData::getInstance()->cs_alien_reset();
}

void ZR_LayerWorldWarTab::onBtnGuessClick(CCObject*, CCControlEvent)
{
    // Only the main tab asks for fresh guess data; from the rank tab the guess page opens without
    // a new request.
    if (m_tab == kTabMain)
    {
        ZR_WorldWarData::getInstance()->cs_alien_guess_info();
        ZR_Message::sharedZR_Message()->showMessage("", kRankWait);
    }
    if (ZR_LayerWorldGuess* guess = ZR_LayerWorldGuess::create())
        pushLayer(guess, false);
    CCLog("zr_log_ ladder: onBtnGuessClick");
}

void ZR_LayerWorldWarTab::onBtnBuyClick(CCObject*, CCControlEvent)
{
    // No self info means the role is only watching, so there are no challenges to buy. As with the
    // reset, only the main tab makes this check.
    if (m_tab == kTabMain && !ZR_WorldWarData::getInstance()->getSelfInfo())
    {
        ZR_Message::sharedZR_Message()->showMessage("您处于观战状态");
        return;
    }
    if (ZR_LayerWorldWarBuy* buy = ZR_LayerWorldWarBuy::create())
        pushLayer(buy, false);
    CCLog("zr_log_ ladder: onBtnBuyClick");
}

// ---- replies ------------------------------------------------------------------

void ZR_LayerWorldWarTab::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* body = zr_replyBody(data, &id);
    if (!body)
        return;
    // Both record ids are compared with the pending one, so a reply to a switch that has since
    // been replaced does not change the tab. Such a reply goes to onReply like the others.
    if ((id == 14624 || id == 14626) && id == m_pendingReply)
    {
        stopListening(id);
        // Cleared before the switch so that a repeated reply cannot start a second one.
        m_pendingReply = 0;
        setLayerType(id == 14624 ? kTabReport : kTabComboRank);
        // The action runs in a later update, not inside the socket client's callback, so this page
        // is not replaced while it is still handling the reply.
        runAction(CCCallFunc::create(this, callfunc_selector(ZR_LayerWorldWarTab::changeLayer)));
        return;
    }
    onReply(id, body);
}

// ---- table --------------------------------------------------------------------

unsigned int ZR_LayerWorldWarTab::numberOfCellsInTableView(CCTableView*)
{
    // The count stored at the last build or reload, not the live one, so it stays steady between
    // reloads.
    return m_rowCount;
}

CCSize ZR_LayerWorldWarTab::cellSizeForTable(CCTableView*)
{
    return m_rowSize;
}

CCTableViewCell* ZR_LayerWorldWarTab::tableCellAtIndex(CCTableView*, unsigned int idx)
{
    CCTableViewCell* cell = new CCTableViewCell();
    cell->autorelease();
    // The live list may have become shorter than the stored count; such an index gets an empty
    // cell instead of a row.
    if (idx < listCount())
    {
        if (ZR_LayerWindow* row = createRow(idx))
        {
            // The row is placed at the middle of the cell: for a size of 600 by 100 that is (300,
            // 50).
            row->setPosition(ccp(m_rowSize.width / 2, m_rowSize.height / 2));
            cell->addChild(row);
        }
    }
    return cell;
}

void ZR_LayerWorldWarTab::tableCellTouched(CCTableView*, CCTableViewCell* cell)
{
    // The first child is the row added by tableCellAtIndex. An empty cell has none, and touching
    // it does nothing.
    CCArray* children = cell ? cell->getChildren() : nullptr;
    // The cast gives null for a child of another type, so touchRow has to accept null.
    if (children && children->count())
        touchRow(dynamic_cast<ZR_LayerWindow*>(children->objectAtIndex(0)));
}

// ---- layout -------------------------------------------------------------------

bool ZR_LayerWorldWarTab::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    // The tab's own button is looked up under the name given to the constructor, which lets one
    // binding serve every tab. Derived tabs that override this try their own names first and then
    // come here.
    return bind(name, m_tabButtonName.c_str(), pNode, m_pTabButton) ||
           bind(name, "m_pContainer", pNode, m_pContainer) || bind(name, "m_pSelfContainer", pNode, m_pSelfContainer) ||
           bind(name, "m_pChangeCost", pNode, m_pChangeCost) || bind(name, "m_pLeftTime", pNode, m_pLeftTime) ||
           bind(name, "m_pNextGetTime", pNode, m_pNextGetTime) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerWorldWarTab::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onMainClick", ZR_LayerWorldWarTab::onMainClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRankClick", ZR_LayerWorldWarTab::onRankClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onComboRankClick", ZR_LayerWorldWarTab::onComboRankClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onReportClick", ZR_LayerWorldWarTab::onReportClick);
    // The help and rank buttons are resolved only for the main and rank tabs; on the record tabs
    // those names yield null.
    if (m_tab == kTabMain || m_tab == kTabRank)
    {
        CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnDetailClick", ZR_LayerWorldWarTab::onBtnDetailClick);
        CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnRankClick", ZR_LayerWorldWarTab::onBtnRankClick);
    }
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWorldWarTab::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The same restriction applies to the reset, guess and buy buttons, so their handlers need to
    // tell only the main tab from the rank tab.
    if (m_tab == kTabMain || m_tab == kTabRank)
    {
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnResetClick", ZR_LayerWorldWarTab::onBtnResetClick);
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnGuessClick", ZR_LayerWorldWarTab::onBtnGuessClick);
        CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnBuyClick", ZR_LayerWorldWarTab::onBtnBuyClick);
    }
    return nullptr;
}
