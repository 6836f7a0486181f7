/*
 * Runs the robbing tab of the PvP window: it swaps its container between the compose window and
 * the robbery mail list, and shows the attempts, the recovery countdown and the unread badge from
 * role and mail data. A slot passed to onControlButtonClicked becomes the selected one and leads
 * to a compose request, a target request or an offer to buy attempts. Answers arrive in
 * onServerMsgRecv, which redraws the counts or the selected slot, or opens a popup. Registrations
 * made in the constructor are undone in the destructor; the target reply is listened for only once
 * targets have been asked for.
 */
#include "ZR_TreasureRobTable.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include <cstdio>
#include <cstring>

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "menu_nodes/CCMenuItem.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

#include "Game/Battle/ZR_BattleBind.h"
#include "Game/Item/ZR_ItemListSupport.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_MailData.h"
#include "Game/Social/ZR_MailList.h"
#include "Game/Upgrade/ZR_LayerComposeShow.h"
#include "Game/Upgrade/ZR_NodeTreasureUint.h"
#include "Game/Upgrade/ZR_TreasureRobEnemyPanel.h"
#include "Game/Upgrade/ZR_TreasureScrambleManager.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_pvprp_2.ccbi";
const unsigned short kPurchaseReply = 10106;
const unsigned short kAttemptsPush = 10117;
const unsigned short kCollectReply = 10911;
const unsigned short kFightReply = 10916;
const unsigned short kTargetsRequest = 10920;
const unsigned short kTargetsReply = 10921;
const unsigned short kShareComposed = 10005;
const float kTargetsWaitSeconds = 15.0f;
const int kBuyKindPlunder = 4;
const int kBadgeMax = 99;

// These ids are listened for during the whole life of the tab. kTargetsReply is left out because
// onControlButtonClicked registers it on demand and the reply handler drops it again.
const unsigned short kRegistered[] = {kPurchaseReply, kAttemptsPush, kFightReply, kCollectReply};

// Hands the caller its own reference, which the destructor releases; displayFrame returns an
// autoreleased frame that would not last otherwise. The result is null when the image is missing
// or is not a sprite.
CCSpriteFrame* frameOf(CCNode* image)
{
    CCSprite* sprite = dynamic_cast<CCSprite*>(image);
    CCSpriteFrame* frame = sprite ? sprite->displayFrame() : nullptr;
    CC_SAFE_RETAIN(frame);
    return frame;
}

// Replaces the frame of the normal image only, since that is what a menu item draws at rest. A
// missing item or frame leaves the picture as it is.
void showFrame(CCMenuItemImage* item, CCSpriteFrame* frame)
{
    CCSprite* sprite = item ? dynamic_cast<CCSprite*>(item->getNormalImage()) : nullptr;
    if (sprite && frame)
        sprite->setDisplayFrame(frame);
}

// The lite notice of a refused target request, "" for the others.
const char* targetsRefusal(unsigned char result)
{
    switch (result)
    {
    case 2: return "夺宝次数不足";
    case 3: return "你点太快了，稍等几秒再点";
    case 4: return "失败-未知原因";
    default: return "";
    }
}

// The manager's refresh after a robbing fight reply.
void refreshOpenTab()
{
    // The tab is looked up at call time, because the manager keeps a bare function pointer and
    // knows no object. With no tab open the call does nothing.
    if (ZR_TreasureRobTable* tab = ZR_TreasureRobTable::getCurrentInstance())
        tab->updateComposeItem();
}

}  // namespace

ZR_TreasureRobTable* ZR_TreasureRobTable::s_pCurrent = nullptr;

// The page starts as kPageMail although init opens the robbing page: OnClickRob returns at once if
// the page is already kPageRob, so starting there would leave the container empty. The pointers
// start null because the destructor releases them even after a failed init.
ZR_TreasureRobTable::ZR_TreasureRobTable()
    : m_pSelected(nullptr)
    , m_pMailNum(nullptr)
    , m_pRecovery(nullptr)
    , m_pRobMail(nullptr)
    , m_pTreasureRob(nullptr)
    , m_pMailSelectedFrame(nullptr)
    , m_pRobSelectedFrame(nullptr)
    , m_pMailNormalFrame(nullptr)
    , m_pRobNormalFrame(nullptr)
    , m_pRestCount(nullptr)
    , m_pContainer(nullptr)
    , m_nPage(kPageMail)
    , m_pNodeMailNum(nullptr)
    , m_pOverTimes(nullptr)
    , m_requestedComposeID(0)
    , m_bTargetsPending(false)
{
    s_pCurrent = this;
    ZR_TreasureScrambleManager::setRobTabRefresh(refreshOpenTab);
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRegistered)
        client->registerResponseObject(id, callfuncND_selector(ZR_TreasureRobTable::onServerMsgRecv), this);
}

ZR_TreasureRobTable::~ZR_TreasureRobTable()
{
    // A second tab built before this one dies has already taken over s_pCurrent and the hook. Only
    // the tab that is still current may clear them, or the newer one would lose its refresh.
    if (s_pCurrent == this)
    {
        s_pCurrent = nullptr;
        ZR_TreasureScrambleManager::setRobTabRefresh(nullptr);
    }
    if (SocketClient::isAlive())
    {
        SocketClient* client = SocketClient::getInstance();
        for (unsigned short id : kRegistered)
            client->unregisterResponseObject(id, this);
        // If the tab closes while the target answer is outstanding, this registration must go too,
        // or the client would keep a pointer to a deleted object.
        if (m_bTargetsPending)
            client->unregisterResponseObject(kTargetsReply, this);
    }
    CC_SAFE_RELEASE(m_pSelected);
    CC_SAFE_RELEASE(m_pMailNum);
    CC_SAFE_RELEASE(m_pRecovery);
    CC_SAFE_RELEASE(m_pRobMail);
    CC_SAFE_RELEASE(m_pTreasureRob);
    CC_SAFE_RELEASE(m_pMailSelectedFrame);
    CC_SAFE_RELEASE(m_pRobSelectedFrame);
    CC_SAFE_RELEASE(m_pMailNormalFrame);
    CC_SAFE_RELEASE(m_pRobNormalFrame);
    CC_SAFE_RELEASE(m_pRestCount);
    CC_SAFE_RELEASE(m_pContainer);
    CC_SAFE_RELEASE(m_pNodeMailNum);
    CC_SAFE_RELEASE(m_pOverTimes);
}

// The constructor has already registered with the socket client, so a failed init needs the
// delete: the destructor takes those registrations back.
ZR_TreasureRobTable* ZR_TreasureRobTable::create()
{
    ZR_TreasureRobTable* tab = new ZR_TreasureRobTable();
    if (tab->init())
    {
        tab->autorelease();
        return tab;
    }
    delete tab;
    return nullptr;
}

bool ZR_TreasureRobTable::init()
{
    if (!CCLayer::init())
        return false;
    // Reading the layout with this object as owner fills the members through
    // onAssignCCBMemberVariable, so they can be used only after this call, and each may still be
    // null if the layout lacks its node.
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    addChild(root);
    if (m_pRobMail)
    {
        // The frames must be taken before the first onResetWnd, because showFrame overwrites the
        // normal image and the original look could not be read back afterwards.
        m_pMailSelectedFrame = frameOf(m_pRobMail->getSelectedImage());
        m_pMailNormalFrame = frameOf(m_pRobMail->getNormalImage());
        m_pRobMail->setIsScale(false);
    }
    if (m_pTreasureRob)
    {
        m_pRobSelectedFrame = frameOf(m_pTreasureRob->getSelectedImage());
        m_pRobNormalFrame = frameOf(m_pTreasureRob->getNormalImage());
        m_pTreasureRob->setIsScale(false);
    }
    OnClickRob(nullptr);
    dirty();
    // Fills in the countdown at once; the schedule below makes its first call only after a second.
    timeTick(0);
    schedule(schedule_selector(ZR_TreasureRobTable::timeTick), 1.0f);
    return true;
}

bool ZR_TreasureRobTable::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_battle::bindMember;
    // The chain stops at the first call that returns true, so the base class is asked only about
    // names not claimed here. The strings are the names used in the layout and need not match the
    // members: "treasurerobovertimes" fills m_pOverTimes.
    return bindMember("MailNum", name, pNode, m_pMailNum) || bindMember("m_pRecovery", name, pNode, m_pRecovery) ||
           bindMember("RobMail", name, pNode, m_pRobMail) || bindMember("TreasureRob", name, pNode, m_pTreasureRob) ||
           bindMember("rest_count", name, pNode, m_pRestCount) ||
           bindMember("m_pContainer", name, pNode, m_pContainer) ||
           bindMember("m_pNodeMailNum", name, pNode, m_pNodeMailNum) ||
           bindMember("treasurerobovertimes", name, pNode, m_pOverTimes) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

// Each macro returns from the method when target and name match, so null is reached only for a
// selector this tab does not handle.
SEL_MenuHandler ZR_TreasureRobTable::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickRob", ZR_TreasureRobTable::OnClickRob);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "OnClickMail", ZR_TreasureRobTable::OnClickMail);
    return nullptr;
}

SEL_CCControlHandler ZR_TreasureRobTable::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_TreasureRobTable::onEnter()
{
    ZR_LayerWindow::onEnter();
    onResetWnd();
}

// Does nothing when the robbing page is already open, which keeps the current compose window and
// its state. Otherwise the container is emptied first and gets a new compose window; init calls
// this with a null sender.
void ZR_TreasureRobTable::OnClickRob(CCObject*)
{
    if (m_nPage == kPageRob)
        return;
    m_nPage = kPageRob;
    if (m_pContainer)
    {
        m_pContainer->removeAllChildren();
        if (ZR_LayerComposeShow* show = ZR_LayerComposeShow::create())
            m_pContainer->addChild(show);
    }
    dirty();
}

void ZR_TreasureRobTable::OnClickMail(CCObject*)
{
    // The list is requested on each tap, even with the mail page open, so tapping again refreshes
    // the reports without rebuilding the page.
    ZR_MailData::getInstance()->cs_hist_get_list(vqMailsTable_RobHist);
    if (m_nPage == kPageMail)
        return;
    m_nPage = kPageMail;
    ZR_MailList::showIn(m_pContainer, vqMailsTable_RobHist);
    dirty();
}

void ZR_TreasureRobTable::showAttempts()
{
    if (!m_pOverTimes)
        return;
    ZR_RoleData* role = ZR_RoleData::getInstance();
    char text[32];
    snprintf(text, sizeof(text), "%d/%d", role->getPlunderTimes(), role->getPlunderTimesMax());
    m_pOverTimes->setString(text);
}

// Brings both tab buttons, the unread badge and the attempts in line with the current data. It
// only reads state, so it can be called at any time after the layout is loaded.
void ZR_TreasureRobTable::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    const bool robPage = m_nPage == kPageRob;
    // The open page's button gets its selected frame as normal image and the other one its normal
    // frame. On the robbing page that means the mail button looks idle and the robbing button
    // looks pressed.
    showFrame(m_pRobMail, robPage ? m_pMailNormalFrame : m_pMailSelectedFrame);
    showFrame(m_pTreasureRob, robPage ? m_pRobSelectedFrame : m_pRobNormalFrame);
    const int unread = ZR_MailData::getInstance()->queryMailUnRead(vqMailsTable_RobHist);
    if (m_pNodeMailNum)
        m_pNodeMailNum->setVisible(unread >= 1);
    if (unread >= 1 && m_pMailNum)
    {
        char text[16];
        // The badge stops at 99: 7 unread reports show "7", 150 show "99". With none unread the
        // node is hidden and the old text simply stays.
        snprintf(text, sizeof(text), "%d", unread < kBadgeMax ? unread : kBadgeMax);
        m_pMailNum->setString(text);
    }
    showAttempts();
}

// Splits the seconds into minutes and a rest below 60: 754 gives 12:34, and 6000 gives 100:00, as
// the width of two is only a minimum. Negative input counts as 0.
std::string ZR_TreasureRobTable::recoveryText(long long seconds)
{
    if (seconds < 0)
        seconds = 0;
    char text[64];
    snprintf(text, sizeof(text), "下一点恢复：%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// Runs once a second. With full attempts the time left stays 0 and the label shows 00:00;
// otherwise it is the next recovery time minus the server's clock, so the device clock plays no
// part.
void ZR_TreasureRobTable::timeTick(float)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    long long left = 0;
    if (role->getPlunderTimes() < role->getPlunderTimesMax())
        left = (long long)role->getNextPlundercvTime() - (long long)SocketClient::getInstance()->getServerTime();
    // The recovery moment has passed, so the attempts label is redrawn from the role data and the
    // countdown is held at 00:00 until a later recovery time is known.
    if (left < 0)
    {
        showAttempts();
        left = 0;
    }
    if (m_pRecovery)
        m_pRecovery->setString(recoveryText(left).c_str());
}

// Picks one of three ways for the slot: a complete one starts composing, an incomplete one asks
// for targets while attempts remain, and without attempts the purchase dialogs follow. The slot is
// remembered first, since updateComposeItem redraws it when the answers arrive.
void ZR_TreasureRobTable::onControlButtonClicked(ZR_NodeTreasureUint* slot)
{
    if (!slot)
        return;
    if (slot != m_pSelected)
    {
        // The new slot is retained before the old one is released. The reference keeps the slot
        // alive even after its page has been removed from the container.
        slot->retain();
        CC_SAFE_RELEASE(m_pSelected);
        m_pSelected = slot;
    }
    if (slot->getIsCollectedComplate())
    {
        // The id goes out as one byte; the manager drops recipes with an id above 255 when it
        // loads its table, so the cast loses nothing for a recipe it knows.
        ZR_TreasureScrambleManager::getInstance()->cs_plunder_begin((unsigned char)slot->getComposeID());
        return;
    }
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (role->getPlunderTimes() != 0)
    {
        ZR_Message::sharedZR_Message()->showMessage("", kTargetsWaitSeconds);
        // The flag guards against registering twice when slots are pressed repeatedly before an
        // answer. It stays set after a failed send, so the registration is kept for the next try.
        if (!m_bTargetsPending)
            SocketClient::getInstance()->registerResponseObject(
                kTargetsReply, callfuncND_selector(ZR_TreasureRobTable::onServerMsgRecv), this);
        m_bTargetsPending = true;
        cs_plunder_get_target_by_compose(slot->getComposeID(), false);
        return;
    }
    const int price = role->getNeedGoldByTime(kBuyKindPlunder);
    const int limit = role->getNowBuyLimit(kBuyKindPlunder);
    const int bought = role->getPlunderBuyTimes();
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    // Nothing is left to buy once the purchases reach the limit: with a limit of 5 and 5 bought
    // the difference is 0. Below VIP level 20 the dialog offers a recharge, from 20 on it is a
    // plain notice.
    if (limit - bought < 1)
    {
        if (role->getVipLevel() < 20)
            dialogs->showMessage("购买次数达到上限",
                                 "主公，您的夺宝次数不足了，并且今日的夺宝次数回复的次数已经使用完毕，充值成为更高级的"
                                 "VIP，可以立马增加回复次数",
                                 "充值", "取消", role, menu_selector(ZR_RoleData::goCharge), nullptr);
        else
            dialogs->showMessage("今日的夺宝次数已经达到上限");
        return;
    }
    // The four values fill the placeholders in order, so a changed text must keep that order. The
    // third is the number of the purchase on offer: after 2 purchases it says 3.
    const std::string text = ZR_Format::fill(
        "主公，您是否需要花费 %d 元宝，购买 %d 次夺宝次数?\n这是今日的第%d次购买，当前VIP等级每日购买的次数上限是%d次",
        {price, (int)role->getPlunderRecoveryTimes(), bought + 1, limit});
    dialogs->showMessage("购买夺宝次数", text.c_str(), "确定", "取消", role,
                         menu_selector(ZR_RoleData::goBuyPlunderTimes), menu_selector(ZR_RoleData::goSecondTip));
}

// With again set, composeId is ignored and the id of the last request is sent once more. After
// asking for recipe 12, a repeat asks for 12 whatever is passed.
void ZR_TreasureRobTable::cs_plunder_get_target_by_compose(unsigned short composeId, bool again)
{
    ZR_Message::sharedZR_Message()->showMessage("", kTargetsWaitSeconds);
    if (!again)
        m_requestedComposeID = composeId;
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kTargetsRequest);
    data->WriteUINT16(m_requestedComposeID);
    data->WriteEnd();
    // The tag names the reply id that belongs to this request, not the request's own id.
    request->setTag(kTargetsReply);
    const bool sent = SocketClient::getInstance()->Send(request);
    request->release();
    if (!sent)
    {
        // Nothing will answer: no wait.
        CCLog("zr_log_Warning: the rob target request could not be sent");
        ZR_Message::removeALLMessage();
    }
}

// Ends the wait before reading anything, so even a cut reply takes the box down and drops the
// registration. Returns true for results 1 to 4, and false for a missing or cut buffer or another
// result.
bool ZR_TreasureRobTable::sc_plunder_get_target_by_compose(SerBuffer* buffer)
{
    if (m_bTargetsPending && SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kTargetsReply, this);
    m_bTargetsPending = false;
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer || !buffer->ReadUINT8(&result))
        return false;
    if (result == 1)
    {
        // The targets are not parsed here: the manager is registered for the same reply id and
        // stores the list itself. The panel gets this tab as its delegate.
        if (ZR_TreasureRobEnemyPanel* panel = ZR_TreasureRobEnemyPanel::create())
        {
            panel->setDelegate(this);
            pushLayer(panel, true);
        }
        return true;
    }
    if (result >= 2 && result <= 4)
    {
        ZR_Message::sharedZR_Message()->showMessage(targetsRefusal(result));
        return true;
    }
    return false;
}

void ZR_TreasureRobTable::onCollect(SerBuffer* buffer)
{
    unsigned char composeId = 0;
    unsigned char result = 0;
    // Any other result leaves the manager's failure box up.
    if (!buffer->ReadUINT8(&composeId) || !buffer->ReadUINT8(&result) || result != 1)
        return;
    ZR_Message::removeALLMessage();
    updateComposeItem();
    // The reply names only the recipe, so the item to show in the reward popup comes from the
    // manager's table. An id not in that table gives no popup, though the slot has been redrawn by
    // then.
    sComposeInformation* info = ZR_TreasureScrambleManager::getInstance()->queryComposeInformation(composeId);
    if (!info)
        return;
    if (ZR_LayerRewardOne* popup = ZR_LayerRewardOne::create(1, (unsigned short)info->generateItemId, 1))
    {
        popup->setShareType(kShareComposed);
        pushLayer(popup, true);
    }
}

void ZR_TreasureRobTable::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    // Both messages only cause a redraw from the role data; their bodies are not read here.
    case kPurchaseReply:
    case kAttemptsPush:
        showAttempts();
        break;
    case kCollectReply:
        onCollect(buffer);
        break;
    case kFightReply:
        updateComposeItem();
        break;
    case kTargetsReply:
        ZR_Message::removeALLMessage();
        sc_plunder_get_target_by_compose(buffer);
        break;
    default:
        break;
    }
}

// The selected slot may have outlived its page through the reference held here, so the compose
// window is searched for among its ancestors instead of being stored. If there is none, only the
// slot itself is redrawn.
void ZR_TreasureRobTable::updateComposeItem()
{
    if (!m_pSelected)
        return;
    m_pSelected->onResetWnd();
    if (ZR_LayerComposeShow* show = zr_itemlist::findAncestor<ZR_LayerComposeShow>(m_pSelected->getParent()))
        show->onSelect(m_pSelected);
}
