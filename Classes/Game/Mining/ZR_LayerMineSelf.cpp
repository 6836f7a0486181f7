/*
 * Runs the window of the player's own mine, where a mine type is bought or refreshed, a guard is
 * invited and digging is started. The click handlers disable buttons and send a request;
 * onServerMsgRecv() receives the reply, shows a message and asks the mining manager for new data
 * or marks the window dirty. onResetWnd() then redraws everything from the manager and decides
 * which buttons work again. The manager owns the mine's state, while this layer keeps just the
 * mine type of each row and the row of a purchase that awaits confirmation.
 */
#include "ZR_LayerMineSelf.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>
#include <cstdlib>

#include "CCBReader/CCBAnimationManager.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Mining/ZR_LayerMineFriendList.h"
#include "Game/Mining/ZR_MineText.h"
#include "Game/Mining/ZR_MiningDataManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"
#include "menu_nodes/CCMenu.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids, the destructor unregisters them and onServerMsgRecv()
// handles them, so a new reply needs an entry here and a case there.
const unsigned short kReplies[] = {13709, 13713, 13730, 13702, 13711, 13715, 13718};

void lite(const char* key)
{
    ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(key).c_str());
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void show(CCNode* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

void enable(CCControl* control, bool on)
{
    if (control)
        control->setEnabled(on);
}

}  // namespace

// A mineTypeID of -1 marks a row that has no mine yet; onBtnBuyClick() ignores such a row until
// onResetWnd() gives it a type.
MineSelfUnit::MineSelfUnit()
    : m_pLabelMineName(nullptr), m_pBtnBuy(nullptr), m_pNodeHasMine(nullptr), m_pLabelCost(nullptr),
      m_pNodeHighLight(nullptr), mineTypeID(-1)
{
}

MineSelfUnit::~MineSelfUnit()
{
    CC_SAFE_RELEASE(m_pLabelMineName);
    CC_SAFE_RELEASE(m_pBtnBuy);
    CC_SAFE_RELEASE(m_pNodeHasMine);
    CC_SAFE_RELEASE(m_pLabelCost);
    CC_SAFE_RELEASE(m_pNodeHighLight);
}

ZR_LayerMineSelf::ZR_LayerMineSelf()
    : m_pBtnStartDig(nullptr), m_pBtnRefresh(nullptr), m_pBtnGuard(nullptr), m_pLabelRefresh(nullptr),
      m_pLabelCurMineName(nullptr), m_pLabelCurMineTime(nullptr), m_pLabelCurMineCoin(nullptr),
      m_pLabelCurMineRate(nullptr), m_pNodeDigging(nullptr), m_pAnimationManager(nullptr), m_pSpriteAdd(nullptr),
      m_pCancelInvite(nullptr), m_pRoleIcon(nullptr), buyLowIndex(-1)
{
    for (CCSprite*& star : m_pStar)
        star = nullptr;
    // Registered before init() runs, so the destructor can unregister on each path, including
    // create() deleting a window that failed to build.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerMineSelf::onServerMsgRecv), this);
}

ZR_LayerMineSelf::~ZR_LayerMineSelf()
{
    // The client may already be gone when the layer dies; while it lives, the ids must be
    // unregistered so that no reply reaches a destroyed layer.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (CCSprite* star : m_pStar)
        CC_SAFE_RELEASE(star);
    CC_SAFE_RELEASE(m_pBtnStartDig);
    CC_SAFE_RELEASE(m_pBtnRefresh);
    CC_SAFE_RELEASE(m_pBtnGuard);
    CC_SAFE_RELEASE(m_pLabelRefresh);
    CC_SAFE_RELEASE(m_pLabelCurMineName);
    CC_SAFE_RELEASE(m_pLabelCurMineTime);
    CC_SAFE_RELEASE(m_pLabelCurMineCoin);
    CC_SAFE_RELEASE(m_pLabelCurMineRate);
    CC_SAFE_RELEASE(m_pNodeDigging);
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pSpriteAdd);
    CC_SAFE_RELEASE(m_pCancelInvite);
    CC_SAFE_RELEASE(m_pRoleIcon);
}

ZR_LayerMineSelf* ZR_LayerMineSelf::create()
{
    ZR_LayerMineSelf* window = new ZR_LayerMineSelf();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerMineSelf::init()
{
    if (!CCLayer::init())
        return false;
    // The third argument takes the animation manager, which onResetWnd() plays and the destructor
    // releases.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_main_mining02.ccbi", this, &m_pAnimationManager);
    if (!root)
        return false;
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    // Fills the window from the manager's present data without waiting for a reply. It must follow
    // readLayout(), since it works on the bound members.
    onResetWnd();
    return true;
}

bool ZR_LayerMineSelf::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    char member[32];
    for (int i = 0; i < kRows; ++i)
    {
        MineSelfUnit& row = m_rows[i];
        // Layout names count from 1 and the array from 0, so "m_pLabelMineName1" lands in
        // m_rows[0].
        snprintf(member, sizeof(member), "m_pLabelMineName%d", i + 1);
        if (bind(name, member, pNode, row.m_pLabelMineName))
            return true;
        snprintf(member, sizeof(member), "m_pBtnBuy%d", i + 1);
        if (bind(name, member, pNode, row.m_pBtnBuy))
        {
            // The tag leads from a clicked button back to its row: onBtnBuyClick() uses it as the
            // index into m_rows.
            if (row.m_pBtnBuy)
                row.m_pBtnBuy->setTag(i);
            return true;
        }
        snprintf(member, sizeof(member), "m_pNodeHasMine%d", i + 1);
        if (bind(name, member, pNode, row.m_pNodeHasMine))
            return true;
        snprintf(member, sizeof(member), "m_pLabelCost%d", i + 1);
        if (bind(name, member, pNode, row.m_pLabelCost))
            return true;
        snprintf(member, sizeof(member), "m_pNodeHighLight%d", i + 1);
        if (bind(name, member, pNode, row.m_pNodeHighLight))
            return true;
    }
    for (int i = 0; i < kStars; ++i)
    {
        snprintf(member, sizeof(member), "m_pStar_%d", i + 1);
        if (bind(name, member, pNode, m_pStar[i]))
            return true;
    }
    return bind(name, "m_pBtnStartDig", pNode, m_pBtnStartDig) || bind(name, "m_pBtnRefresh", pNode, m_pBtnRefresh) ||
           bind(name, "m_pBtnGuard", pNode, m_pBtnGuard) || bind(name, "m_pLabelRefresh", pNode, m_pLabelRefresh) ||
           bind(name, "m_pLabelCurMineName", pNode, m_pLabelCurMineName) ||
           bind(name, "m_pLabelCurMineTime", pNode, m_pLabelCurMineTime) ||
           bind(name, "m_pLabelCurMineCoin", pNode, m_pLabelCurMineCoin) ||
           bind(name, "m_pLabelCurMineRate", pNode, m_pLabelCurMineRate) ||
           bind(name, "m_pNodeDigging", pNode, m_pNodeDigging) || bind(name, "m_pSpriteAdd", pNode, m_pSpriteAdd) ||
           bind(name, "m_pCancelInvite", pNode, m_pCancelInvite) || bind(name, "m_pRoleIcon", pNode, m_pRoleIcon);
}

SEL_MenuHandler ZR_LayerMineSelf::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerMineSelf::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnGuadClick", ZR_LayerMineSelf::onBtnGuadClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerMineSelf::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onRefreshBtnClick", ZR_LayerMineSelf::onRefreshBtnClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onStartDigBtnClick", ZR_LayerMineSelf::onStartDigBtnClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBtnBuyClick", ZR_LayerMineSelf::onBtnBuyClick);
    return nullptr;
}

// Turns seconds into text, with hours only when there is at least one: 125 gives "02:05", 3599
// gives "59:59" and 3725 gives "1:02:05". Negative input counts as 0 and gives "00:00".
std::string ZR_LayerMineSelf::lifetimeText(int t)
{
    if (t < 0)
        t = 0;
    char text[32];
    if (t / 3600 < 1)
        snprintf(text, sizeof(text), "%02d:%02d", t % 3600 / 60, t % 3600 % 60);
    else
        snprintf(text, sizeof(text), "%d:%02d:%02d", t / 3600, t % 3600 / 60, t % 3600 % 60);
    return text;
}

void ZR_LayerMineSelf::onResetWnd()
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    ZR_SelfMineData* self = manager->GetSelfMineData();
    // The sign carries the state: 0 is no guard, a positive value is the guard's role id, and a
    // negative one is the negated id of a role whose invitation is still open. Exactly one of the
    // three nodes below is shown.
    const int guard = self->getGuardID();
    show(m_pSpriteAdd, guard == 0);
    show(m_pRoleIcon, guard > 0);
    show(m_pCancelInvite, guard < 0);
    if (guard > 0)
        UpdateRoleIcon(guard);

    // Free refreshes left, for example a limit of 3 less 1 taken leaves 2. At 0 or below, the
    // label shows the refresh cost instead.
    const int free = self->getFreeRefTimesLimit() - self->getFreeRefTimes();
    if (free >= 1)
        setText(m_pLabelRefresh, zr_mine::text("80000012", "d", {free}));
    else
        setText(m_pLabelRefresh, zr_mine::text("80000011", "d", {self->getRefreshCost()}));

    // Judged by server time, not the device clock; at the finish second itself the digging counts
    // as over.
    const bool digging = (int)SocketClient::getInstance()->getServerTime() < manager->getDigFinishTime();
    const bool mayAct = manager->getDigTimes() >= 1;
    // This is where buttons switched off by DisableAllButton() come back, provided no dig is
    // running and at least one dig is left.
    enable(m_pBtnStartDig, !digging && mayAct);
    enable(m_pBtnRefresh, !digging && mayAct);
    if (m_pBtnGuard)
        m_pBtnGuard->setEnabled(!digging && mayAct);
    show(m_pNodeDigging, digging);
    if (m_pAnimationManager)
        m_pAnimationManager->runAnimationsForSequenceNamedTweenDuration("digging", 0);

    int i = 0;
    for (const auto& entry : manager->GetMineTempleteMap())
    {
        // Templates beyond the number of rows in the layout are not shown.
        if (i >= kRows)
            break;
        const ZR_MineTemplete& t = entry.second;
        MineSelfUnit& row = m_rows[i];
        // Ties the row to the mine it now shows; the purchase handlers send this id, not the row
        // number.
        row.mineTypeID = t.getID();
        setText(row.m_pLabelMineName, t.getName());
        // Prices are matched by position in the map's iteration, not by mine id. Where the list is
        // shorter, the template's own cost is used: with 3 prices, the row at index 3 shows
        // getCost().
        const int price = i < (int)self->minePrices.size() ? self->minePrices[i] : t.getCost();
        setText(row.m_pLabelCost, zr_mine::text("80000010", "d", {price}));
        const bool held = t.getID() == self->getMineTypeID();
        show(row.m_pNodeHighLight, held);
        show(row.m_pNodeHasMine, held);
        show(row.m_pLabelCost, !held);
        if (row.m_pBtnBuy)
        {
            // With no digs left the button stays visible but disabled; for the held mine, or while
            // digging, it is hidden as well.
            row.m_pBtnBuy->setEnabled(!held && !digging && mayAct);
            row.m_pBtnBuy->setVisible(!held && !digging);
        }
        if (held)
        {
            // Stars show the rating of the held mine: with 3, the sprites at index 0 to 2 are
            // visible and the rest hidden.
            for (int j = 0; j < kStars; ++j)
                show(m_pStar[j], j < t.getStar());
        }
        ++i;
    }

    // Without a template for the held type, the name label keeps its former text.
    if (const ZR_MineTemplete* held = manager->GetMineTemplete(self->getMineTypeID()))
        setText(m_pLabelCurMineName, zr_mine::text("80000006", "s", {held->getName()}));
    setText(m_pLabelCurMineTime, zr_mine::text("80000007", "s", {lifetimeText(self->getMineLifetime())}));
    setText(m_pLabelCurMineCoin, zr_mine::text("80000008", "d", {self->getBaseRewardCoin()}));
    setText(m_pLabelCurMineRate, zr_mine::text("80000009", "d", {self->getPromiseGain()}));
}

void ZR_LayerMineSelf::UpdateRoleIcon(int roleID)
{
    zr_mine::showRoleHead(m_pRoleIcon, roleID, 0);
}

// Keeps a second request from being clicked while a reply is awaited; onResetWnd() enables again
// what the state allows.
void ZR_LayerMineSelf::DisableAllButton()
{
    for (MineSelfUnit& row : m_rows)
        enable(row.m_pBtnBuy, false);
    enable(m_pBtnRefresh, false);
    enable(m_pBtnStartDig, false);
    if (m_pBtnGuard)
        m_pBtnGuard->setEnabled(false);
}

void ZR_LayerMineSelf::onCloseClick(CCObject*)
{
    popLayer(true);
}

void ZR_LayerMineSelf::onBtnGuadClick(CCObject*)
{
    const int guard = ZR_MiningDataManager::getInstance()->GetSelfMineData()->getGuardID();
    // A guard who has accepted can be neither replaced nor cancelled from here.
    if (guard > 0)
        return;
    if (m_pBtnGuard)
        m_pBtnGuard->setEnabled(false);
    // With no guard the partner list is requested; with an open invitation it is cancelled, and
    // the sign is removed to get the role id, so -1001 is sent as 1001.
    if (guard == 0)
        ZR_MiningDataManager::getInstance()->cs_mine_partners();
    else
        ZR_MiningDataManager::getInstance()->cs_mine_cancel_invite(-guard);
}

void ZR_LayerMineSelf::onRefreshBtnClick(CCObject*, CCControlEvent)
{
    DisableAllButton();
    ZR_MiningDataManager::getInstance()->cs_mine_refresh();
}

void ZR_LayerMineSelf::onStartDigBtnClick(CCObject*, CCControlEvent)
{
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    // An open invitation blocks digging, and this is checked before the digs left, so its message
    // wins when both apply.
    if (manager->GetSelfMineData()->getGuardID() < 0)
    {
        ZR_Message::removeALLMessage();
        lite("80000025");
        return;
    }
    if (manager->getDigTimes() >= 1)
    {
        DisableAllButton();
        cs_mine_dig();
        return;
    }
    ZR_Message::removeALLMessage();
    lite("80000026");
}

void ZR_LayerMineSelf::onBtnBuyClick(CCObject* sender, CCControlEvent)
{
    CCNode* button = dynamic_cast<CCNode*>(sender);
    // A sender that is not a node becomes -1 and is turned away by the range check along with rows
    // that have no mine.
    const int r = button ? button->getTag() : -1;
    if (r < 0 || r >= kRows || m_rows[r].mineTypeID < 0)
        return;
    ZR_MiningDataManager* manager = ZR_MiningDataManager::getInstance();
    const ZR_MineTemplete* current = manager->GetMineTemplete(manager->GetSelfMineData()->getMineTypeID());
    const ZR_MineTemplete* wanted = manager->GetMineTemplete(m_rows[r].mineTypeID);
    // Only a step down in stars needs confirming: from 4 to 2 the player is asked, from 4 to 4 the
    // purchase goes out at once. If either template is not found, it also goes out without a
    // question.
    if (current && wanted && wanted->getStar() < current->getStar())
    {
        // Kept for onBuyLowYesClick(), because the message box calls back later without the row.
        buyLowIndex = r;
        ZR_Message::sharedZR_Message()->showMessage(
            ZR_TextMgr::getText("80000036").c_str(), ZR_TextMgr::getText("80000037").c_str(),
            ZR_TextMgr::getText("80000038").c_str(), ZR_TextMgr::getText("80000039").c_str(), this,
            menu_selector(ZR_LayerMineSelf::onBuyLowYesClick), nullptr);
        return;
    }
    DisableAllButton();
    cs_mine_buy(m_rows[r].mineTypeID);
}

void ZR_LayerMineSelf::onBuyLowYesClick(CCObject*)
{
    // The row is checked anew, since this runs in a later call than the click that stored it.
    if (buyLowIndex >= 0 && buyLowIndex < kRows && m_rows[buyLowIndex].mineTypeID >= 0)
    {
        DisableAllButton();
        cs_mine_buy(m_rows[buyLowIndex].mineTypeID);
    }
    // Cleared so that another call without a new choice buys nothing.
    buyLowIndex = -1;
}

// Callers must pass an id of 0 or more: the cast to unsigned would turn -1 into 4294967295. The
// answer comes back as 13713 and goes to sc_mine_buy().
void ZR_LayerMineSelf::cs_mine_buy(int mineTypeID)
{
    SocketRequest* request = SocketRequest::begin(13712);
    request->getRequestData()->WriteUINT32((unsigned int)mineTypeID);
    SocketRequest::send(request, 13713);
}

void ZR_LayerMineSelf::cs_mine_dig()
{
    SocketRequest::sendEmpty(13729, 13730);
}

void ZR_LayerMineSelf::sc_mine_buy(SerBuffer* b)
{
    // Starts at 0, so that only a 1 read from the reply counts as success.
    unsigned char result = 0;
    b->ReadUINT8(&result);
    lite(result == 1 ? "80000027" : "80000028");
    // Requested on success and failure alike, as the buttons are still disabled from the click and
    // need a reset to come back.
    ZR_MiningDataManager::getInstance()->cs_mine_self();
}

void ZR_LayerMineSelf::sc_mine_refresh(SerBuffer* b)
{
    unsigned char result = 0;
    b->ReadUINT8(&result);
    lite(result == 1 ? "80000029" : "80000028");
    ZR_MiningDataManager::getInstance()->cs_mine_self();
}

void ZR_LayerMineSelf::sc_mine_dig(SerBuffer* b)
{
    unsigned char result = 0;
    b->ReadUINT8(&result);
    // A failure is explained by the digs the manager knows of: none left gives one message,
    // anything else the general one.
    if (result == 1)
        lite("80000030");
    else
        lite(ZR_MiningDataManager::getInstance()->getDigTimes() <= 0 ? "80000031" : "80000032");
    // Unlike a purchase or refresh, which ask for the own mine, a dig asks for the mine info.
    ZR_MiningDataManager::getInstance()->cs_mine_info();
}

// Entry point for the registered replies. zr_replyBody() yields the body and fills in the id;
// without a body the reply is dropped.
void ZR_LayerMineSelf::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    switch (id)
    {
    // These two bring no message of their own; the window is just marked for a redraw.
    case 13702:
    case 13709:
        dirty();
        break;
    case 13711:
        sc_mine_refresh(b);
        break;
    case 13713:
        sc_mine_buy(b);
        break;
    case 13715:
        // The friend list reads its records from the mining manager, so nothing from the reply is
        // passed to it here.
        if (ZR_LayerMineFriendList* list = ZR_LayerMineFriendList::create())
            pushLayer(list, true);
        break;
    // The braces are required: without them the later case labels would jump past the
    // initialisation of result, which C++ does not allow.
    case 13718:
    {
        unsigned char result = 0;
        b->ReadUINT8(&result);
        ZR_Message::removeALLMessage();
        lite(result == 1 ? "80000023" : "80000024");
        dirty();
        break;
    }
    case 13730:
        sc_mine_dig(b);
        break;
    default:
        break;
    }
}
