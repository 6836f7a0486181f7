/*
 * Runs the window that draws a batch of attribute results for one lieutenant slot and lets the
 * player keep one. Once the layout reader has filled the node members, onResetWnd paints the
 * slot's current attributes and the result rows from ZR_TeamData. Clicks send requests through
 * ZR_TeamData, and onServerMsgRecv answers the replies by refreshing locks and cost or marking the
 * window dirty. The lock count, the cost flag and the selected row carry the state between these
 * steps, so the locks have to be counted before the price is worked out, and the slot has to be
 * settled before the first repaint.
 */
#include "ZR_LayerAidGerBatBox.h"

#include <cstdio>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "LiBoxTemlete.h"
#include "LieutenantData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_AidBoxArt.h"
#include "ZR_NodeGerAid.h"
#include "ZR_ReplyHead.h"
#include "ZR_TeamData.h"
#include "cocoa/CCArray.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "p_ger_lieu_info.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers and the destructor unregisters from this one table, so a new id goes
// here and gets its case in onServerMsgRecv.
const unsigned short kReplies[] = {10464, 10466, 10475, 10468};
// Task kind that is counted up when a refresh succeeds.
const int kTaskLieuRefresh = 6;
const char* const kAsk = "温馨提示:";

std::string format(const char* fmt, int value)
{
    char text[64];
    snprintf(text, sizeof(text), fmt, value);
    return text;
}

void setLabel(CCNode* label, const std::string& text) { ZR_AidBoxArt::setLabel(label, text); }

ZR_Message* dialogs() { return ZR_Message::sharedZR_Message(); }

// The batch results waiting, or null.
p_ger_lieu_info* waitingResult(unsigned int index)
{
    // An index past the end gives null, and so does an entry of another type through the
    // dynamic_cast, so callers have one test for both.
    CCArray* list = ZR_TeamData::getInstance()->getBatRefreshData();
    if (!list || index >= list->count())
        return nullptr;
    return dynamic_cast<p_ger_lieu_info*>(list->objectAtIndex(index));
}

// "%s专属" of the general a special template names, tinted by its star.
void showSpecialLine(CCNode* label, LiBoxTemlete* special)
{
    // Without a template the label keeps the text and colour it had.
    if (!special)
        return;
    // The value of a special attribute is not an amount but the template id of a general, whose
    // name and star supply the text and the colour.
    GerTemplete* general = ZR_GerManager::getInstance()->getGerTempleteByID(special->getValue());
    if (!general)
        return;
    char text[128];
    snprintf(text, sizeof(text), "%s专属", general->getGerName());
    setLabel(label, text);
    ZR_AidBoxArt::tint(label, general->getGerStar());
}

// Writes the value as a percent text and tints it by the star of the attribute template. A null
// template leaves the label as it was.
void showValue(CCNode* label, LiBoxTemlete* templete)
{
    if (!templete)
        return;
    setLabel(label, ZR_AidBoxArt::percentText(templete->getValue()));
    ZR_AidBoxArt::tint(label, templete->getStar());
}

}  // namespace

// Nulls the node and frame pointers before a layout is read, because the destructor releases them
// without knowing which ones the layout filled.
ZR_LayerAidGerBatBox::ZR_LayerAidGerBatBox()
    : m_pLabelSpecialName(nullptr)
    , m_pLabelAtkNum(nullptr)
    , m_pLabelHpNum(nullptr)
    , m_pSpecialName(nullptr)
    , m_pAtkName(nullptr)
    , m_pHpName(nullptr)
    , m_pGold(nullptr)
    , m_pItemNum(nullptr)
    , m_pCostInfo(nullptr)
    , m_pNode0(nullptr)
    , m_pSpLock(nullptr)
    , m_pAtkLock(nullptr)
    , m_pHpLock(nullptr)
    , m_slotIndex(0)
    , m_lockCount(0)
    , m_canRefresh(1)
    , m_selected(0)
    , m_coolDown(0)
{
    for (int i = 0; i < kRows; ++i)
    {
        m_pRefresh[i] = m_pRowSpecial[i] = m_pRowAttr[i] = m_pRowHP[i] = nullptr;
        m_pUse[i] = nullptr;
        // Two looks per row share this array: row index 2 has its normal frame at 2 and its
        // selected one at 12.
        m_pUseFrames[i] = m_pUseFrames[i + kRows] = nullptr;
    }
    for (int i = 0; i < 3; ++i)
    {
        m_pNodeLock[i] = nullptr;
        m_pPar[i] = nullptr;
    }
    for (int i = 0; i < 6; ++i)
        m_pLockFrames[i] = nullptr;
    // This object is registered as the target, so the destructor has to unregister it under the
    // same ids before its memory goes.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerAidGerBatBox::onServerMsgRecv), this);
}

ZR_LayerAidGerBatBox::~ZR_LayerAidGerBatBox()
{
    // Unregistering is skipped once the socket client is gone.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    // Balances the retain that the member assigner macro takes on a node and the CC_SAFE_RETAIN of
    // the frames in init. Members that stayed null are skipped by CC_SAFE_RELEASE.
    for (int i = 0; i < kRows; ++i)
    {
        CC_SAFE_RELEASE(m_pRefresh[i]);
        CC_SAFE_RELEASE(m_pRowSpecial[i]);
        CC_SAFE_RELEASE(m_pRowAttr[i]);
        CC_SAFE_RELEASE(m_pRowHP[i]);
        CC_SAFE_RELEASE(m_pUse[i]);
        CC_SAFE_RELEASE(m_pUseFrames[i]);
        CC_SAFE_RELEASE(m_pUseFrames[i + kRows]);
    }
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pNodeLock[i]);
        CC_SAFE_RELEASE(m_pPar[i]);
    }
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RELEASE(m_pLockFrames[i]);
    CC_SAFE_RELEASE(m_pLabelSpecialName);
    CC_SAFE_RELEASE(m_pLabelAtkNum);
    CC_SAFE_RELEASE(m_pLabelHpNum);
    CC_SAFE_RELEASE(m_pSpecialName);
    CC_SAFE_RELEASE(m_pAtkName);
    CC_SAFE_RELEASE(m_pHpName);
    CC_SAFE_RELEASE(m_pGold);
    CC_SAFE_RELEASE(m_pItemNum);
    CC_SAFE_RELEASE(m_pCostInfo);
    CC_SAFE_RELEASE(m_pNode0);
    CC_SAFE_RELEASE(m_pSpLock);
    CC_SAFE_RELEASE(m_pAtkLock);
    CC_SAFE_RELEASE(m_pHpLock);
}

// Two-step creation in the cocos2d style: after a good init the autorelease pool holds the box, so
// a caller that keeps it must add or retain it. A failed init deletes it and gives null.
ZR_LayerAidGerBatBox* ZR_LayerAidGerBatBox::create(unsigned char slotIndex)
{
    ZR_LayerAidGerBatBox* box = new ZR_LayerAidGerBatBox();
    if (box->init(slotIndex))
    {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool ZR_LayerAidGerBatBox::init(unsigned char slotIndex)
{
    if (!CCLayer::init())
        return false;
    m_slotIndex = slotIndex;
    // Passing this lets the reader reach onAssignCCBMemberVariable and the selector resolvers, so
    // the node members are filled after this line and not before. A null root does not fail init,
    // hence the null tests on the members.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_main_propertyrefresh_01.ccbi", this);
    if (root)
        addChild(root);
    for (int i = 0; i < 3; ++i)
    {
        if (m_pPar[i])
            m_pPar[i]->setVisible(false);
    }

    // Index 0 is the special general, 1 the attack and 2 the HP, which are columns 1 to 3 in
    // LieutenantData.
    CCMenuItemImage* toggles[3] = {m_pSpLock, m_pAtkLock, m_pHpLock};
    for (int i = 0; i < 3; ++i)
    {
        // Must be read before onResetWnd runs, since updateReady then swaps the frames on the
        // toggles. Places 0-2 hold the normal looks, 3-5 the selected ones.
        m_pLockFrames[i] = ZR_AidBoxArt::normalFrame(toggles[i]);
        m_pLockFrames[i + 3] = ZR_AidBoxArt::selectedFrame(toggles[i]);
    }
    // Retained so that the frames outlive being swapped off the toggles.
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RETAIN(m_pLockFrames[i]);
    for (int i = 0; i < kRows; ++i)
    {
        m_pUseFrames[i] = ZR_AidBoxArt::normalFrame(m_pUse[i]);
        m_pUseFrames[i + kRows] = ZR_AidBoxArt::selectedFrame(m_pUse[i]);
        CC_SAFE_RETAIN(m_pUseFrames[i]);
        CC_SAFE_RETAIN(m_pUseFrames[i + kRows]);
        // Rows start hidden. onResetWnd brings back the first five at most, so rows 6 to 10 stay
        // hidden.
        if (m_pRefresh[i])
            m_pRefresh[i]->setVisible(false);
    }

    // Waiting results win over the slot asked for: called with 2 while the first result has
    // position 4, the box opens on 4. A position of 6 or more is ignored and the requested slot
    // stays.
    ZR_TeamData* team = ZR_TeamData::getInstance();
    if (team->checkBatDataRefresh())
    {
        p_ger_lieu_info* first = waitingResult(0);
        if (first && first->getPos() != m_slotIndex && first->getPos() < 6)
            m_slotIndex = first->getPos();
    }
    // Needs the final m_slotIndex and the saved frames, so it comes after both.
    onResetWnd();
    // Without this timer m_coolDown would stay above 0 after the first lock click and keep the
    // toggles blocked.
    schedule(schedule_selector(ZR_LayerAidGerBatBox::tick));
    for (int i = 0; i < 3; ++i)
    {
        if (m_pPar[i])
            m_pPar[i]->setVisible(false);
    }
    return true;
}

// Takes the frame time off the pause that follows a lock click. The value may end slightly below
// 0, which onLockClick treats as over.
void ZR_LayerAidGerBatBox::tick(float dt)
{
    if (m_coolDown > 0)
        m_coolDown -= dt;
}

void ZR_LayerAidGerBatBox::updateReady()
{
    // Counted anew from the lieutenant's data instead of being moved by one, so a repeated reply
    // cannot make it drift.
    m_lockCount = 0;
    LieutenantData* aid = ZR_TeamData::getInstance()->getLiMemberByIndex(m_slotIndex);
    CCMenuItemImage* toggles[3] = {m_pSpLock, m_pAtkLock, m_pHpLock};
    // With no lieutenant in the slot the loop does not run: the count stays 0 and the toggles keep
    // their look, but the cost is still worked out.
    for (int i = 0; aid && i < 3; ++i)
    {
        if (aid->getLockOfColumn(i + 1) == 1)
        {
            ZR_AidBoxArt::showFrame(toggles[i], m_pLockFrames[i + 3]);
            ++m_lockCount;
        }
        else
        {
            ZR_AidBoxArt::showFrame(toggles[i], m_pLockFrames[i]);
        }
    }
    // Comes last because the price depends on the count just made.
    reSetCost();
}

// Prices a batch at the current lock count, writes price and holdings to the labels and sets
// m_canRefresh. Items are used first and gold covers the rest. With costNum 2 and gold 10, a batch
// takes 10 items or 100 gold; with 3 items owned the line asks for 3 items and 100 - 10 * 3 = 70
// gold, and holding 60 gold sets m_canRefresh to 0.
void ZR_LayerAidGerBatBox::reSetCost()
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    LieuLockCost cost = team->getCostByLockNum(m_lockCount);
    ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(cost.costItemID);
    // Cleared only by the gold test below. An unknown cost item leaves the flag at 1 and the three
    // labels untouched.
    m_canRefresh = 1;
    if (item)
    {
        long long owned = ItemManager::getInstance()->getItemEntityCount(cost.costItemID);
        long long gold = ZR_AidBoxArt::goldOnHand();
        // A batch costs five single refreshes.
        long long items = (long long)cost.costNum * 10 / 2;
        // The factors are widened to 64 bits before they are multiplied, so the product does not
        // overflow an int.
        long long fullGold = (long long)cost.costNum * (long long)cost.gold * 10 / 2;
        char line[160];
        // Enough items for the whole batch: no gold is asked for.
        if (owned >= items)
        {
            snprintf(line, sizeof(line), "本次刷新需要消耗%d%s", (int)items, item->getItemName());
        }
        else
        {
            // Both branches give the same number at owned 0; the split mirrors the text below,
            // which drops the item part in that case.
            long long need = owned == 0 ? fullGold : fullGold - (long long)cost.gold * owned;
            if (owned == 0)
                snprintf(line, sizeof(line), "本次刷新需要消耗%d元宝", (int)need);
            else
                snprintf(line, sizeof(line), "本次刷新需要消耗%d%s,%d元宝", (int)owned, item->getItemName(), (int)need);
            // Exactly enough gold passes: 70 on hand for a need of 70 leaves 0, which is not below
            // 0.
            if (gold - need < 0)
                m_canRefresh = 0;
        }
        setLabel(m_pCostInfo, line);
        setLabel(m_pGold, format("%d", (int)gold));
        setLabel(m_pItemNum, format("%d", (int)owned));
    }
    LieutenantData* aid = team->getLiMemberByIndex(m_slotIndex);
    for (int i = 0; i < 3; ++i)
    {
        if (!m_pNodeLock[i])
            continue;
        bool locked = aid && aid->getLockOfColumn(i + 1) == 1;
        // Once two columns are locked the third toggle disappears, so one column stays open to the
        // refresh. Locked columns keep their toggle, as it is the way to unlock them.
        m_pNodeLock[i]->setVisible(m_lockCount < 2 || locked);
    }
}

// Repaints the window from ZR_TeamData: locks and cost, then the slot's current attributes, then
// the waiting rows. No copy of the results is kept here, so it can be run repeatedly.
void ZR_LayerAidGerBatBox::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    updateReady();
    ZR_TeamData* team = ZR_TeamData::getInstance();
    LieutenantData* aid = team->getLiMemberByIndex(m_slotIndex);
    // An empty slot ends the repaint here, with locks and cost already done.
    if (!aid)
        return;
    LiBoxTemlete* special = team->getLiBoxTemleteByID(aid->getSpecialID());
    if (!special)
        return;
    if (ZR_GerManager::getInstance()->getGerTempleteByID(special->getValue()))
    {
        if (m_pNode0)
        {
            // Cleared first so that repeated repaints do not stack icons.
            m_pNode0->removeAllChildrenWithCleanup(true);
            // The icon is the general standing in the slot, while the label below names the
            // general that the special attribute belongs to; the two need not be the same.
            GerData* standing = aid->getGer();
            if (standing)
            {
                if (ZR_NodeGerAid* icon = ZR_NodeGerAid::createType(standing->getGerTypeID()))
                    m_pNode0->addChild(icon);
            }
        }
        showSpecialLine(m_pLabelSpecialName, special);
    }
    if (LiBoxTemlete* atk = team->getLiBoxTemleteByID(aid->getAtkID()))
    {
        setLabel(m_pAtkName, atk->getName());
        ZR_AidBoxArt::tint(m_pAtkName, atk->getStar());
        showValue(m_pLabelAtkNum, atk);
    }
    // getHP gives a template id here, not hit points; the amount is the value of that template.
    if (LiBoxTemlete* hp = team->getLiBoxTemleteByID(aid->getHP()))
    {
        setLabel(m_pHpName, hp->getName());
        ZR_AidBoxArt::tint(m_pHpName, hp->getStar());
        showValue(m_pLabelHpNum, hp);
    }

    // With no results waiting the rows are hidden and the repaint ends, so a batch that was kept
    // or dropped does not linger on screen.
    if (!team->checkBatDataRefresh())
    {
        for (int i = 0; i < kRows; ++i)
        {
            if (m_pRefresh[i])
                m_pRefresh[i]->setVisible(false);
        }
        return;
    }
    // Rows count from 1 because m_selected uses 0 for none. With m_selected 3, row 3 (i = 2) is
    // shown with m_pUseFrames[12] and the other four are hidden; with 0 the five rows are shown
    // with their normal frames.
    for (int r = 1; r <= kShownRows; ++r)
    {
        int i = r - 1;
        bool shown = m_selected == 0 || m_selected == r;
        if (m_pRefresh[i])
            m_pRefresh[i]->setVisible(shown);
        ZR_AidBoxArt::showFrame(m_pUse[i], m_selected == r ? m_pUseFrames[i + kRows] : m_pUseFrames[i]);
        p_ger_lieu_info* result = waitingResult(i);
        if (!result)
        {
            // Fewer than five results: the row without one stays empty.
            setLabel(m_pRowSpecial[i], "");
            setLabel(m_pRowAttr[i], "");
            setLabel(m_pRowHP[i], "");
            continue;
        }
        showSpecialLine(m_pRowSpecial[i], team->getLiBoxTemleteByID(result->getSpecialID()));
        showValue(m_pRowAttr[i], team->getLiBoxTemleteByID(result->getAtkID()));
        showValue(m_pRowHP[i], team->getLiBoxTemleteByID(result->getHP()));
    }
}

// Asks the server to flip the lock of one column, 1 to 3. The toggle does not change here;
// updateReady redraws it when reply 10464 or 10466 arrives with 1 as its first byte.
void ZR_LayerAidGerBatBox::onLockClick(int column)
{
    if (m_coolDown > 0)
        return;
    LieutenantData* aid = ZR_TeamData::getInstance()->getLiMemberByIndex(m_slotIndex);
    if (!aid)
        return;
    // Requests count slots from 1, so slot index 0 goes out as 1.
    unsigned char pos = (unsigned char)(m_slotIndex + 1);
    if (aid->getLockOfColumn(column) == 1)
    {
        dialogs()->showMessage("", 60.0f);
        ZR_TeamData::getInstance()->cs_ger_lieu_unlock_clo(pos, (unsigned char)column);
    }
    else if (m_lockCount < 2)
    {
        // Reached with fewer than two locks. A click on a third column sends nothing.
        dialogs()->showMessage("", 60.0f);
        ZR_TeamData::getInstance()->cs_ger_lieu_lock_clo(pos, (unsigned char)column);
    }
    // The one-second pause starts even if the click sent nothing, as with a third lock.
    m_coolDown = 1.0f;
}

void ZR_LayerAidGerBatBox::onLockSpecialRoleClick(CCObject*) { onLockClick(1); }
void ZR_LayerAidGerBatBox::onLockAtkClick(CCObject*) { onLockClick(2); }
void ZR_LayerAidGerBatBox::onLockHpClick(CCObject*) { onLockClick(3); }

// Picks the question to ask before a new batch. Lack of gold is tested first and offers the
// recharge page. With no results waiting, the batch goes out at once unless a high attribute is
// unlocked. With results waiting, the player confirms losing them or may save the selected one
// instead.
void ZR_LayerAidGerBatBox::onBatRefreshClick(CCObject*)
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    SEL_MenuHandler send = menu_selector(ZR_LayerAidGerBatBox::cs_ger_lieu_refresh_clo);
    if (m_canRefresh == 0)
    {
        dialogs()->showMessage("元宝不足", "元宝不足，无法刷新", "充值", "取消", ZR_RoleData::getInstance(),
                               menu_selector(ZR_RoleData::goCharge), nullptr);
    }
    else if (!team->checkBatDataRefresh())
    {
        // In spite of its name, a true answer here leads to the warning that an attribute of four
        // stars or more is not locked.
        if (team->getUp4StarIsLocked(m_slotIndex))
            dialogs()->showMessage(kAsk, "有四星级以上属性未锁定，是否继续刷新？", "继续刷新", "不刷新", this, send,
                                   nullptr);
        else
            cs_ger_lieu_refresh_clo(nullptr);
    }
    else if (m_selected == 0)
    {
        dialogs()->showMessage(kAsk, "本次刷新没有保存新的属性，是否继续刷新？", "继续刷新", "不刷新", this, send,
                               nullptr);
    }
    else
    {
        // The first button keeps the selected row and draws nothing new; the second drops it and
        // sends the batch.
        dialogs()->showMessage(kAsk, "你选择了属性，是否保存当前选择的属性？", "保存", "刷新", this,
                               menu_selector(ZR_LayerAidGerBatBox::cs_ger_select_refresh_info), send);
    }
}

void ZR_LayerAidGerBatBox::cs_ger_lieu_refresh_clo(CCObject*)
{
    // The selection points at a row of the old batch, so it must not carry over to the new one.
    m_selected = 0;
    dialogs()->showMessage("", 15.0f);
    // The 2 goes with the batch window; ZR_LayerAidGerBox sends 1 for its single refresh.
    ZR_TeamData::getInstance()->cs_ger_lieu_refresh_clo((unsigned char)(m_slotIndex + 1), 2);
}

void ZR_LayerAidGerBatBox::cs_ger_select_refresh_info(CCObject*)
{
    // Guards the subtraction below, where 0 - 1 would go out as 255.
    if (m_selected == 0)
        return;
    dialogs()->showMessage("", 15.0f);
    // Rows count from 1 here and from 0 in the request, so row 3 is sent as 2. m_selected stays
    // set until reply 10475 arrives with first byte 0.
    ZR_TeamData::getInstance()->cs_ger_select_refresh_info((unsigned char)(m_selected - 1));
}

// Tests for waiting results before the selection, so the player is told to refresh first when
// there is nothing to choose from.
void ZR_LayerAidGerBatBox::onSaveClick(CCObject*)
{
    if (!ZR_TeamData::getInstance()->checkBatDataRefresh())
        dialogs()->showMessage("请主公刷新属性后，再进行保存");
    else if (m_selected == 0)
        dialogs()->showMessage("请选择一项新属性，再进行操作");
    else
        cs_ger_select_refresh_info(nullptr);
}

// A second tap on the selected row takes the choice back: 3 followed by 3 gives 0, and onResetWnd
// then shows the five rows again.
void ZR_LayerAidGerBatBox::onRow(int row)
{
    m_selected = (m_selected == row) ? 0 : (unsigned char)row;
    dirty();
}

void ZR_LayerAidGerBatBox::onUseThisAttr1(CCObject*) { onRow(1); }
void ZR_LayerAidGerBatBox::onUseThisAttr2(CCObject*) { onRow(2); }
void ZR_LayerAidGerBatBox::onUseThisAttr3(CCObject*) { onRow(3); }
void ZR_LayerAidGerBatBox::onUseThisAttr4(CCObject*) { onRow(4); }
void ZR_LayerAidGerBatBox::onUseThisAttr5(CCObject*) { onRow(5); }
void ZR_LayerAidGerBatBox::onUseThisAttr6(CCObject*) { onRow(6); }
void ZR_LayerAidGerBatBox::onUseThisAttr7(CCObject*) { onRow(7); }
void ZR_LayerAidGerBatBox::onUseThisAttr8(CCObject*) { onRow(8); }
void ZR_LayerAidGerBatBox::onUseThisAttr9(CCObject*) { onRow(9); }
void ZR_LayerAidGerBatBox::onUseThisAttr10(CCObject*) { onRow(10); }

// Closes at once when nothing waits. Otherwise the player has to agree to losing the results, and
// onGiveUp does the closing.
void ZR_LayerAidGerBatBox::onCloseClick(CCObject*, unsigned int)
{
    if (!ZR_TeamData::getInstance()->checkBatDataRefresh())
    {
        popLayer(true);
        return;
    }
    dialogs()->showMessage(kAsk, "主公你退出的话，现在的属性将全部放弃？", "是", "否", this,
                           menu_selector(ZR_LayerAidGerBatBox::onGiveUp), nullptr);
}

// Sends the id of the general in the slot, or 0 when there is none, and closes without waiting for
// a reply.
void ZR_LayerAidGerBatBox::onGiveUp(CCObject*)
{
    LieutenantData* aid = ZR_TeamData::getInstance()->getLiMemberByIndex(m_slotIndex);
    GerData* standing = aid ? aid->getGer() : nullptr;
    ZR_TeamData::getInstance()->cs_ger_giveup_refresh_info(standing ? standing->getGerID() : 0);
    popLayer(true);
}

// Reads run through the buffer in order: the first byte is taken for each reply before the switch,
// so a case that needs more reads on from the second. A missing or empty body drops the reply.
void ZR_LayerAidGerBatBox::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    unsigned char first = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b || !b->ReadUINT8(&first))
        return;
    switch (id)
    {
    case 10464:
    case 10466:
        if (first == 1)
            updateReady();
        break;
    case 10468:
    {
        unsigned char result = 0;
        // For 10468 the second byte decides; a short reply or a value other than 1 leaves the
        // window as it is.
        if (!b->ReadUINT8(&result) || result != 1)
            break;
        ZR_TaskManager::getInstance()->addTime(kTaskLieuRefresh);
        updateReady();
        // Whether results wait is asked of ZR_TeamData and not read from this buffer, so the team
        // data must already be up to date when this runs.
        bool waiting = ZR_TeamData::getInstance()->checkBatDataRefresh();
        LieutenantData* aid = ZR_TeamData::getInstance()->getLiMemberByIndex(m_slotIndex);
        for (int i = 0; aid && i < 3; ++i)
        {
            // A locked column gets no effect.
            if (!m_pPar[i] || aid->getLockOfColumn(i + 1) == 1)
                continue;
            m_pPar[i]->setVisible(waiting);
            if (waiting)
            {
                // Stopping and then resetting starts the emission over, even if the last run has
                // not finished.
                m_pPar[i]->stopSystem();
                m_pPar[i]->resetSystem();
            }
        }
        dirty();
        break;
    }
    case 10475:
        // Here 0 is the value acted on, unlike the 1 of the lock replies.
        if (first == 0)
        {
            m_selected = 0;
            dirty();
        }
        break;
    default: break;
    }
}

// Binds layout nodes to members by name. The glue macro returns true from this function on a match
// and retains the node, which is what the destructor releases. The base class gets the first try.
bool ZR_LayerAidGerBatBox::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                     CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    char name[40];
    for (int i = 0; i < kRows; ++i)
    {
        // Row names count from 1 and the arrays from 0: refresh3 fills m_pRefresh[2].
        snprintf(name, sizeof(name), "refresh%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, m_pRefresh[i]);
        snprintf(name, sizeof(name), "m_pLabelSpecialName%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, m_pRowSpecial[i]);
        snprintf(name, sizeof(name), "m_pLabelSpecialAttr%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, m_pRowAttr[i]);
        snprintf(name, sizeof(name), "m_pLabelSpecialHP%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, m_pRowHP[i]);
        snprintf(name, sizeof(name), "onUseThisAttr%d", i + 1);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCMenuItemImage*, m_pUse[i]);
    }
    for (int i = 0; i < 3; ++i)
    {
        // Unlike the row names, these count from 0.
        snprintf(name, sizeof(name), "m_pNodeLock%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, m_pNodeLock[i]);
        snprintf(name, sizeof(name), "m_pPar%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCParticleSystemQuad*, m_pPar[i]);
    }
    // No clash with the numbered names above, since the macro compares whole strings.
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelSpecialName", CCNode*, m_pLabelSpecialName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelAtkNum", CCNode*, m_pLabelAtkNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelHpNum", CCNode*, m_pLabelHpNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSpecialName", CCNode*, m_pSpecialName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAtkName", CCNode*, m_pAtkName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pHpName", CCNode*, m_pHpName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGold", CCNode*, m_pGold);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pItemNum", CCNode*, m_pItemNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCostInfo", CCNode*, m_pCostInfo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pNode0", CCNode*, m_pNode0);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSpLock", CCMenuItemImage*, m_pSpLock);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAtkLock", CCMenuItemImage*, m_pAtkLock);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pHpLock", CCMenuItemImage*, m_pHpLock);
    return false;
}

// The names must match those in the layout exactly. The macro returns the handler on a match; null
// means that no name fitted.
SEL_MenuHandler ZR_LayerAidGerBatBox::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLockSpecialRoleClick", ZR_LayerAidGerBatBox::onLockSpecialRoleClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLockAtkClick", ZR_LayerAidGerBatBox::onLockAtkClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLockHpClick", ZR_LayerAidGerBatBox::onLockHpClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBatRefreshClick", ZR_LayerAidGerBatBox::onBatRefreshClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onSaveClick", ZR_LayerAidGerBatBox::onSaveClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr1", ZR_LayerAidGerBatBox::onUseThisAttr1);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr2", ZR_LayerAidGerBatBox::onUseThisAttr2);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr3", ZR_LayerAidGerBatBox::onUseThisAttr3);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr4", ZR_LayerAidGerBatBox::onUseThisAttr4);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr5", ZR_LayerAidGerBatBox::onUseThisAttr5);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr6", ZR_LayerAidGerBatBox::onUseThisAttr6);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr7", ZR_LayerAidGerBatBox::onUseThisAttr7);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr8", ZR_LayerAidGerBatBox::onUseThisAttr8);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr9", ZR_LayerAidGerBatBox::onUseThisAttr9);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onUseThisAttr10", ZR_LayerAidGerBatBox::onUseThisAttr10);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerAidGerBatBox::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The layout's name for this control differs from the method's, so a rename on either side has
    // to be made here too.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClick", ZR_LayerAidGerBatBox::onCloseClick);
    return nullptr;
}
