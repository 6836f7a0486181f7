/*
 * Runs the window that refreshes the attributes of one lieutenant slot a single time per request
 * and opens the batch window. onResetWnd paints locks, attributes and cost from ZR_TeamData; the
 * click handlers check gold, unlocked high attributes or the pause between lock clicks and then
 * send a request through ZR_TeamData. Replies reach onServerMsgRecv, which either redraws locks
 * and cost alone or marks the window dirty. The lock count links the parts: updateLocks sets it,
 * and reSetCost and the lock clicks depend on it, so it has to be counted before the cost is
 * worked out.
 */
#include "ZR_LayerAidGerBox.h"

#include <cstdio>
#include <string>

#include "Game/Window/ZR_LayoutReader.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_IconArt.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "LiBoxTemlete.h"
#include "LieutenantData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_AidBoxArt.h"
#include "ZR_LayerAidGerBatBox.h"
#include "ZR_NodeGerAid.h"
#include "ZR_ReplyHead.h"
#include "ZR_TeamData.h"
#include "include/CCProtocols.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Registered in the constructor and unregistered in the destructor from this one table.
// ZR_LayerAidGerBatBox listens for the same four ids, so both windows get a say while both exist.
const unsigned short kReplies[] = {10464, 10466, 10468, 10475};
// Mission kind of the lieutenant refreshes.
const int kTaskLieuRefresh = 6;

std::string format(const char* fmt, int value)
{
    char text[64];
    snprintf(text, sizeof(text), fmt, value);
    return text;
}

void setLabel(CCNode* label, const std::string& text) { ZR_AidBoxArt::setLabel(label, text); }

}  // namespace

// The pointers must be null before the layout is read, since the destructor releases them whether
// or not the layout supplied a node.
ZR_LayerAidGerBox::ZR_LayerAidGerBox()
    : m_slotIndex(0)
    , m_lockCount(0)
    , m_pItemNum(nullptr)
    , m_pGold(nullptr)
    , m_pSpLock(nullptr)
    , m_pAtkLock(nullptr)
    , m_pHpLock(nullptr)
    , m_pLabelSpecialName(nullptr)
    , m_pAtkName(nullptr)
    , m_pAtkNum(nullptr)
    , m_pHpName(nullptr)
    , m_pHpNum(nullptr)
    , m_pFree(nullptr)
    , m_pTitle(nullptr)
    , m_pCostInfo(nullptr)
    , m_pFreeTimes(nullptr)
    , moneyRefresh(nullptr)
    , m_canRefresh(1)
    , m_coolDown(0)
{
    for (int i = 0; i < 5; ++i)
        m_pSStar[i] = m_pAtkStar[i] = m_pHStar[i] = nullptr;
    for (int i = 0; i < 3; ++i)
    {
        m_pNodeLock[i] = nullptr;
        m_pNode[i] = nullptr;
        m_pPar[i] = nullptr;
    }
    for (int i = 0; i < 6; ++i)
        m_pLockFrames[i] = nullptr;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerAidGerBox::onServerMsgRecv), this);
}

ZR_LayerAidGerBox::~ZR_LayerAidGerBox()
{
    // Skipped when the socket client is already gone.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (int i = 0; i < 3; ++i)
    {
        if (m_pPar[i])
            m_pPar[i]->stopSystem();
        // Gives back the reference that the assigner macro took in onAssignCCBMemberVariable; the
        // same holds for the other nodes below, while the lock frames were retained in init.
        CC_SAFE_RELEASE(m_pPar[i]);
        CC_SAFE_RELEASE(m_pNodeLock[i]);
        CC_SAFE_RELEASE(m_pNode[i]);
    }
    for (int i = 0; i < 5; ++i)
    {
        CC_SAFE_RELEASE(m_pSStar[i]);
        CC_SAFE_RELEASE(m_pAtkStar[i]);
        CC_SAFE_RELEASE(m_pHStar[i]);
    }
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RELEASE(m_pLockFrames[i]);
    CC_SAFE_RELEASE(m_pItemNum);
    CC_SAFE_RELEASE(m_pGold);
    CC_SAFE_RELEASE(m_pSpLock);
    CC_SAFE_RELEASE(m_pAtkLock);
    CC_SAFE_RELEASE(m_pHpLock);
    CC_SAFE_RELEASE(m_pLabelSpecialName);
    CC_SAFE_RELEASE(m_pAtkName);
    CC_SAFE_RELEASE(m_pAtkNum);
    CC_SAFE_RELEASE(m_pHpName);
    CC_SAFE_RELEASE(m_pHpNum);
    CC_SAFE_RELEASE(m_pFree);
    CC_SAFE_RELEASE(m_pTitle);
    CC_SAFE_RELEASE(m_pCostInfo);
    CC_SAFE_RELEASE(m_pFreeTimes);
    CC_SAFE_RELEASE(moneyRefresh);
}

// The box is handed to the autorelease pool once init succeeds, so the caller has to add or retain
// it to keep it. If init fails it is deleted and null is returned.
ZR_LayerAidGerBox* ZR_LayerAidGerBox::create(unsigned char slotIndex)
{
    ZR_LayerAidGerBox* box = new ZR_LayerAidGerBox();
    if (box->init(slotIndex))
    {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool ZR_LayerAidGerBox::init(unsigned char slotIndex)
{
    if (!CCLayer::init())
        return false;
    m_slotIndex = slotIndex;
    // The node members are filled during this call, through the assigner and resolver methods of
    // this object. A layout that cannot be read does not fail init; the members then stay null.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_main_propertyrefresh.ccbi", this);
    if (root)
        addChild(root);

    // Column order of LieutenantData: special general, attack, HP.
    CCMenuItemImage* toggles[3] = {m_pSpLock, m_pAtkLock, m_pHpLock};
    for (int i = 0; i < 3; ++i)
    {
        // Taken before onResetWnd, because updateLocks then puts other frames on the toggles.
        // Normal looks go to 0-2 and selected ones to 3-5.
        m_pLockFrames[i] = ZR_AidBoxArt::normalFrame(toggles[i]);
        m_pLockFrames[i + 3] = ZR_AidBoxArt::selectedFrame(toggles[i]);
    }
    for (int i = 0; i < 6; ++i)
        CC_SAFE_RETAIN(m_pLockFrames[i]);

    // Both refresh buttons start hidden; onResetWnd shows the one that fits the free times.
    if (moneyRefresh)
        moneyRefresh->setVisible(false);
    if (m_pFree)
        m_pFree->setVisible(false);
    // Has to run before the loop below: it shows and restarts the effects of the unlocked columns,
    // and the loop hides them again so that opening the window does not play them.
    onResetWnd();
    for (int i = 0; i < 3; ++i)
    {
        if (m_pPar[i])
            m_pPar[i]->setVisible(false);
    }
    schedule(schedule_selector(ZR_LayerAidGerBox::tick));
    return true;
}

// Counts down the pause set by onLockClick; the toggles react again at 0 or below.
void ZR_LayerAidGerBox::tick(float dt)
{
    if (m_coolDown > 0)
        m_coolDown -= dt;
}

// Recounts the locked columns and sets the toggle looks. onResetWnd passes true to replay the
// effect on the unlocked columns, as after a refresh; the lock replies pass false, since no
// attribute changed.
void ZR_LayerAidGerBox::updateLocks(bool restartEffects)
{
    // Reset before the early return, so an empty slot counts as having no locks.
    m_lockCount = 0;
    LieutenantData* aid = ZR_TeamData::getInstance()->getLiMemberByIndex(m_slotIndex);
    if (!aid)
        return;
    CCMenuItemImage* toggles[3] = {m_pSpLock, m_pAtkLock, m_pHpLock};
    for (int column = 1; column <= 3; ++column)
    {
        int i = column - 1;
        if (aid->getLockOfColumn(column) == 1)
        {
            ZR_AidBoxArt::showFrame(toggles[i], m_pLockFrames[i + 3]);
            ++m_lockCount;
        }
        else
        {
            ZR_AidBoxArt::showFrame(toggles[i], m_pLockFrames[i]);
            if (restartEffects && m_pPar[i])
            {
                // Stop followed by reset makes the particles start over even if the last run is
                // still going.
                m_pPar[i]->setVisible(true);
                m_pPar[i]->stopSystem();
                m_pPar[i]->resetSystem();
            }
        }
    }
}

void ZR_LayerAidGerBox::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_TeamData* team = ZR_TeamData::getInstance();

    int freeTimes = team->getFreeTimes();
    // With 0 free times the paid button is shown, from 1 on the free one.
    if (moneyRefresh)
        moneyRefresh->setVisible(freeTimes < 1);
    if (m_pFree)
        m_pFree->setVisible(freeTimes >= 1);
    setLabel(m_pFreeTimes, format("%d", freeTimes));

    // Must come before reSetCost, which looks the price up by the lock count.
    updateLocks(true);
    LieutenantData* aid = team->getLiMemberByIndex(m_slotIndex);
    if (!aid)
    {
        // An empty slot still gets its cost line; the attribute nodes are left as they were.
        reSetCost();
        return;
    }

    if (LiBoxTemlete* special = team->getLiBoxTemleteByID(aid->getSpecialID()))
    {
        // The value of a special attribute is the template id of the general it belongs to, so
        // both the icon and the name come from it.
        GerTemplete* general = ZR_GerManager::getInstance()->getGerTempleteByID(special->getValue());
        if (general)
        {
            if (m_pNode[0])
            {
                // The old icon goes first, otherwise repaints would pile icons up.
                m_pNode[0]->removeAllChildrenWithCleanup(true);
                if (ZR_NodeGerAid* icon = ZR_NodeGerAid::createType(special->getValue()))
                    m_pNode[0]->addChild(icon);
            }
            char text[128];
            snprintf(text, sizeof(text), "%s专属", general->getGerName());
            setLabel(m_pLabelSpecialName, text);
            ZR_IconArt::tintByQuality(dynamic_cast<CCRGBAProtocol*>(m_pLabelSpecialName), general->getGerStar());
        }
        for (int i = 0; i < 5; ++i)
        {
            // A star of 3 shows the sprites 0, 1 and 2 and hides 3 and 4.
            if (m_pSStar[i])
                m_pSStar[i]->setVisible(i < special->getStar());
        }
    }

    // Attack and HP are painted alike, so one loop serves both; stars points into the member array
    // of five sprites.
    struct Column
    {
        unsigned short id;
        CCNode* holder;
        CCNode* name;
        CCNode* value;
        CCSprite** stars;
    };
    // getHP gives the id of an attribute template, just as getAtkID does, and not an amount.
    Column columns[2] = {{aid->getAtkID(), m_pNode[1], m_pAtkName, m_pAtkNum, m_pAtkStar},
                         {aid->getHP(), m_pNode[2], m_pHpName, m_pHpNum, m_pHStar}};
    for (const Column& c : columns)
    {
        LiBoxTemlete* templete = team->getLiBoxTemleteByID(c.id);
        // An id without a template leaves its column as last painted and does not stop the other
        // one.
        if (!templete)
            continue;
        if (c.holder)
        {
            c.holder->removeAllChildrenWithCleanup(true);
            if (ZR_NodeItem* icon = ZR_NodeItem::create(templete->getIcon(), (unsigned char)templete->getStar()))
                c.holder->addChild(icon);
        }
        setLabel(c.name, templete->getName());
        setLabel(c.value, ZR_AidBoxArt::percentText(templete->getValue()));
        for (int i = 0; i < 5; ++i)
        {
            if (c.stars[i])
                c.stars[i]->setVisible(i < templete->getStar());
        }
        CCRGBAProtocol* name = dynamic_cast<CCRGBAProtocol*>(c.name);
        ZR_IconArt::tintByQuality(name, templete->getStar());
        CCRGBAProtocol* value = dynamic_cast<CCRGBAProtocol*>(c.value);
        // The value takes the colour the name label has just been tinted with, so the tint has to
        // come first. Both labels must support colours for this.
        if (name && value)
            value->setColor(name->getColor());
    }
    reSetCost();
}

// Works out the price of one refresh at the current lock count and whether the gold suffices.
// Items are used first and gold pays for the missing ones: with costNum 4, gold 10 and 1 item
// owned, need is (4 - 1) * 10 = 30, and 25 gold on hand sets m_canRefresh to 0.
void ZR_LayerAidGerBox::reSetCost()
{
    ZR_TeamData* team = ZR_TeamData::getInstance();
    LieuLockCost cost = team->getCostByLockNum(m_lockCount);
    ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID(cost.costItemID);
    m_canRefresh = 1;
    long long gold = ZR_AidBoxArt::goldOnHand();
    long long owned = ItemManager::getInstance()->getItemEntityCount(cost.costItemID);

    // A free refresh leaves m_canRefresh at 1 however little gold there is.
    if (team->getFreeTimes() != 0)
    {
        setLabel(m_pCostInfo, "本次刷新免费");
        setLabel(m_pGold, format("%d", (int)gold));
        setLabel(m_pItemNum, format("%d", (int)owned));
    }
    else if (item)
    {
        char line[160];
        long long costNum = cost.costNum;
        // Enough items: the line names no gold and the flag stays 1.
        if (owned >= costNum)
        {
            snprintf(line, sizeof(line), "本次刷新需要消耗%d%s", (int)costNum, item->getItemName());
        }
        else
        {
            // The same rule as in the batch window, which asks for five times costNum.
            long long need = (costNum - owned) * (long long)cost.gold;
            if (owned == 0)
                snprintf(line, sizeof(line), "本次刷新需要消耗%d元宝", (int)need);
            else
                snprintf(line, sizeof(line), "本次刷新需要消耗%d%s,%d元宝", (int)owned, item->getItemName(), (int)need);
            // Gold that matches the need exactly is enough.
            if (gold - need < 0)
                m_canRefresh = 0;
        }
        setLabel(m_pCostInfo, line);
        setLabel(m_pGold, format("%d", (int)gold));
        setLabel(m_pItemNum, format("%d", (int)owned));
    }

    // At most two columns lock: the last free column's toggle goes away.
    LieutenantData* aid = team->getLiMemberByIndex(m_slotIndex);
    for (int i = 0; i < 3; ++i)
    {
        if (!m_pNodeLock[i])
            continue;
        bool locked = aid && aid->getLockOfColumn(i + 1) == 1;
        // The two locked columns keep their toggles so that they can be unlocked again.
        m_pNodeLock[i]->setVisible(m_lockCount < 2 || locked);
    }
}

// The paid button. Stops at the flag reSetCost left behind and offers the recharge page instead of
// sending a request.
void ZR_LayerAidGerBox::onRefreshClick(CCObject*)
{
    if (m_canRefresh == 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("元宝不足", "元宝不足，无法刷新", "充值", "取消",
                                                   ZR_RoleData::getInstance(),
                                                   menu_selector(ZR_RoleData::goCharge), nullptr);
        return;
    }
    askAndRefresh();
}

// Skips the gold test, since a free refresh costs nothing.
void ZR_LayerAidGerBox::onFreeRefreshClick(CCObject*)
{
    askAndRefresh();
}

// Common end of both refresh buttons. The request goes out directly, or as the confirm handler of
// the dialog when getUp4StarIsLocked reports an attribute of four stars or more that is not
// locked.
void ZR_LayerAidGerBox::askAndRefresh()
{
    if (ZR_TeamData::getInstance()->getUp4StarIsLocked(m_slotIndex))
    {
        ZR_Message::sharedZR_Message()->showMessage("温馨提示:", "有四星级以上属性未锁定，是否继续刷新？", "继续刷新",
                                                   "不刷新", this,
                                                   menu_selector(ZR_LayerAidGerBox::cs_ger_lieu_refresh_clo), nullptr);
        return;
    }
    cs_ger_lieu_refresh_clo(nullptr);
}

// Has the signature of a menu handler so that the dialog can call it; the sender is not used,
// which is why askAndRefresh may pass null.
void ZR_LayerAidGerBox::cs_ger_lieu_refresh_clo(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    // The slot goes out counted from 1, so index 2 is sent as 3. The last argument is 1 here and 2
    // in the batch window.
    ZR_TeamData::getInstance()->cs_ger_lieu_refresh_clo((unsigned char)(m_slotIndex + 1), 1);
}

// Requests a lock or unlock according to what the team data says about the column, 1 to 3. The
// toggle keeps its look until the reply runs updateLocks.
void ZR_LayerAidGerBox::onLockClick(int column)
{
    if (m_coolDown > 0)
        return;
    LieutenantData* aid = ZR_TeamData::getInstance()->getLiMemberByIndex(m_slotIndex);
    if (!aid)
        return;
    unsigned char pos = (unsigned char)(m_slotIndex + 1);
    if (aid->getLockOfColumn(column) == 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
        ZR_TeamData::getInstance()->cs_ger_lieu_unlock_clo(pos, (unsigned char)column);
    }
    else if (m_lockCount < 2)
    {
        // A third lock is not requested, which matches reSetCost hiding the last free toggle.
        ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
        ZR_TeamData::getInstance()->cs_ger_lieu_lock_clo(pos, (unsigned char)column);
    }
    // Holds further lock clicks back for a second, so quick taps do not send a row of requests
    // based on the same old lock state.
    m_coolDown = 1.0f;
}

void ZR_LayerAidGerBox::onLockSpecialClick(CCObject*) { onLockClick(1); }
void ZR_LayerAidGerBox::onLockAtkClick(CCObject*) { onLockClick(2); }
void ZR_LayerAidGerBox::onLockHpClick(CCObject*) { onLockClick(3); }

void ZR_LayerAidGerBox::onBatRefreshClick(CCObject*)
{
    // Level 5 itself is enough; 4 gets the message.
    if (ZR_RoleData::getInstance()->getVipLevel() < 5)
    {
        ZR_Message::sharedZR_Message()->showMessage("需VIP等级达到5级");
        return;
    }
    // The batch box may open on another slot than this one if results of that slot are still
    // waiting.
    if (ZR_LayerAidGerBatBox* batch = ZR_LayerAidGerBatBox::create(m_slotIndex))
        pushLayer(batch, true);
}

void ZR_LayerAidGerBox::onBackClick(CCObject*, unsigned int)
{
    popLayer(true);
}

// Takes the reply id and the first byte, then lets each case read on if it needs more. A reply
// without a body or without that byte is ignored.
void ZR_LayerAidGerBox::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    unsigned char first = 0;
    if (!b->ReadUINT8(&first))
        return;
    switch (id)
    {
    case 10464:
    case 10466:
        if (first == 1)
        {
            // Locks and cost are redrawn without a full repaint, so the effects do not restart.
            // The order matters, as the new count sets the new price.
            updateLocks(false);
            reSetCost();
        }
        break;
    case 10468:
    {
        unsigned char result = 0;
        // The first byte has to be 1, the number this window sends with its request, and the
        // result byte is read only then. Both must be 1 before the task is counted and the window
        // repainted.
        if (first == 1 && b->ReadUINT8(&result) && result == 1)
        {
            ZR_TaskManager::getInstance()->addTime(kTaskLieuRefresh);
            dirty();
        }
        break;
    }
    case 10475:
        // Success is 0 in this reply and 1 in the others. The batch window clears its selection on
        // the same value.
        if (first == 0)
            dirty();
        break;
    default: break;
    }
}

// Called while the layout is read. The glue macro compares the name, stores and retains the node
// and returns true from here; a name that fits nothing falls through to false.
bool ZR_LayerAidGerBox::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pItemNum", CCNode*, m_pItemNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pGold", CCNode*, m_pGold);
    char name[32];
    for (int i = 0; i < 5; ++i)
    {
        // The layout numbers the stars from 0, so the names match the array indexes.
        snprintf(name, sizeof(name), "m_pSStar%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCSprite*, m_pSStar[i]);
        snprintf(name, sizeof(name), "m_pAtkStar%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCSprite*, m_pAtkStar[i]);
        snprintf(name, sizeof(name), "m_pHStar%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCSprite*, m_pHStar[i]);
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pSpLock", CCMenuItemImage*, m_pSpLock);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAtkLock", CCMenuItemImage*, m_pAtkLock);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pHpLock", CCMenuItemImage*, m_pHpLock);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pLabelSpecialName", CCNode*, m_pLabelSpecialName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAtkName", CCNode*, m_pAtkName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pAtkNum", CCNode*, m_pAtkNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pHpName", CCNode*, m_pHpName);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pHpNum", CCNode*, m_pHpNum);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pFree", CCNode*, m_pFree);
    for (int i = 0; i < 3; ++i)
    {
        snprintf(name, sizeof(name), "m_pNodeLock%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, m_pNodeLock[i]);
        // These holders take the icons: 0 for the special general, 1 for attack, 2 for HP.
        snprintf(name, sizeof(name), "m_pNode%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCNode*, m_pNode[i]);
        snprintf(name, sizeof(name), "m_pPar%d", i);
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, name, CCParticleSystemQuad*, m_pPar[i]);
    }
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pTitle", CCNode*, m_pTitle);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pCostInfo", CCNode*, m_pCostInfo);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_pFreeTimes", CCNode*, m_pFreeTimes);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "moneyRefresh", CCNode*, moneyRefresh);
    return false;
}

// Ties the button names used in the layout to the handlers. A name that is missing here resolves
// to null, so a new button needs its line.
SEL_MenuHandler ZR_LayerAidGerBox::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRefreshClick", ZR_LayerAidGerBox::onRefreshClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onFreeRefreshClick", ZR_LayerAidGerBox::onFreeRefreshClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBatRefreshClick", ZR_LayerAidGerBox::onBatRefreshClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLockSpecialClick", ZR_LayerAidGerBox::onLockSpecialClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLockAtkClick", ZR_LayerAidGerBox::onLockAtkClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onLockHpClick", ZR_LayerAidGerBox::onLockHpClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerAidGerBox::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The back button is a control and not a menu item, hence the separate resolver and the extra
    // event argument of onBackClick.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClick", ZR_LayerAidGerBox::onBackClick);
    return nullptr;
}
