/*
 * Runs the dialog that waits for a levy or treasure encounter to come due, or collects it early
 * for a price. init() looks the encounter up, fills the labels and starts a one second tick, which
 * sends the collect request by itself when the time runs out. The buttons lead to the paid collect
 * and to giving up, and replies come back through onServerMsgRecv() to the sc_ method for their
 * id. A successful collect ends in collected(), which takes the record out of the active ones and
 * has the enclosing campaign layer redraw.
 */
#include "ZR_NodeFastCollect.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ZR_NodeItem.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Each reply id is its request id plus one: 10514 is answered by 10515, 10516 by 10517 and 10510
// by 10511.
const unsigned short kCollectReply = 10515;
const unsigned short kForceReply = 10517;
const unsigned short kGiveUpReply = 10511;
const unsigned short kLevyToken = 21108;
const unsigned short kTreasureToken = 21109;
const unsigned short kReputationIcon = 21102;
const unsigned short kGoldIcon = 21101;

// Writes a zero byte, the request id and the chapter, then the way as one more byte unless it is
// negative. Collect and give up pass -1 and so send the shorter body.
void sendRequest(unsigned short id, unsigned short reply, unsigned short chapter, int way)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteUINT16(chapter);
    if (way >= 0)
        data->WriteUINT8((unsigned char)way);
    data->WriteEnd();
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

}  // namespace

ZR_NodeFastCollect::ZR_NodeFastCollect()
    : m_nChapterId(0), m_pTimeTick(nullptr), m_nType(0), m_pCoin(nullptr), m_pBtGiveup(nullptr),
      m_bCollectSent(false)
{
    for (int i = 0; i < 3; ++i)
    {
        m_pItemType[i] = nullptr;
        m_pCostType[i] = m_pOwnType[i] = nullptr;
        m_canPay[i] = 0;
    }
    // Registered here, ahead of init(), because the first tick inside init() may already send the
    // collect. The other two replies are registered just before their own request goes out.
    SocketClient::getInstance()->registerResponseObject(
        kCollectReply, callfuncND_selector(ZR_NodeFastCollect::onServerMsgRecv), this);
}

ZR_NodeFastCollect::~ZR_NodeFastCollect()
{
    // The client may already be gone when the dialog dies, so it is asked for only while alive.
    // All three ids are unregistered, whether or not the force and give up requests were ever
    // sent.
    if (SocketClient::isAlive())
        for (unsigned short id : {kCollectReply, kGiveUpReply, kForceReply})
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    for (int i = 0; i < 3; ++i)
    {
        CC_SAFE_RELEASE(m_pItemType[i]);
        CC_SAFE_RELEASE(m_pCostType[i]);
        CC_SAFE_RELEASE(m_pOwnType[i]);
    }
    CC_SAFE_RELEASE(m_pTimeTick);
    CC_SAFE_RELEASE(m_pCoin);
    CC_SAFE_RELEASE(m_pBtGiveup);
}

ZR_NodeFastCollect* ZR_NodeFastCollect::create(int chapterId)
{
    ZR_NodeFastCollect* dialog = new ZR_NodeFastCollect();
    // The id has to be in place before init(), which finds the encounter by it.
    dialog->setChapterData(chapterId);
    if (dialog->init())
    {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool ZR_NodeFastCollect::init()
{
    if (!CCLayer::init())
        return false;
    // Only active encounters qualify here; the reply handlers look among all of them instead.
    ZR_ExplorerData* e = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nChapterId);
    if (!e)
    {
        // The wait box shows no text: say it as a notice.
        ZR_Message::sharedZR_Message()->showMessage("此奇遇已经删除");
        return false;
    }
    m_nType = e->getType();
    // Types other than 4 (levy) and 5 (treasure) have no layout here, so create() returns null for
    // them.
    if (m_nType != 4 && m_nType != 5)
        return false;
    const bool levy = m_nType == 4;
    CCNode* root = zr_window::readLayout(
        levy ? "ccbfiles/gui_useitem_fastcollect.ccbi" : "ccbfiles/gui_useitem_fastcollect2.ccbi", this);
    if (!root)
        return false;
    addChild(root, 1);
    ZR_RoleData* role = ZR_RoleData::getInstance();
    const unsigned short token = levy ? kLevyToken : kTreasureToken;
    // The order follows the ways to pay: index 0 is way 1 (token), 1 is way 2 (reputation), 2 is
    // way 3 (gold). The cost, owned and m_canPay arrays use the same order.
    const unsigned short icons[3] = {token, kReputationIcon, kGoldIcon};
    for (int i = 0; i < 3; ++i)
        if (m_pItemType[i])
            if (ZR_NodeItem* icon = ZR_NodeItem::create(icons[i]))
                m_pItemType[i]->addChild(icon);
    const long long tokens = ItemManager::getInstance()->getItemEntityCount(token);
    // Widened before the addition so that two large balances cannot overflow an int.
    const long long gold = (long long)role->getGold() + role->getGoldBoune();
    setText(m_pCostType[0], ZR_Format::fill(levy ? "使用征收令：%d" : "使用探宝令：%d", {e->getCostType1()}));
    setText(m_pCostType[1], ZR_Format::fill("使用声望：%d", {e->getCostType2()}));
    setText(m_pCostType[2], ZR_Format::fill("使用元宝：%d", {e->getCostType3()}));
    setText(m_pOwnType[0], ZR_Format::fill("拥有：%d", {tokens}));
    setText(m_pOwnType[1], ZR_Format::fill("拥有：%d", {role->getReputation()}));
    setText(m_pOwnType[2], ZR_Format::fill("拥有：%d", {gold}));
    // Worked out once and not refreshed while the dialog is open. Owning exactly the price is
    // enough: a cost of 3 with 3 tokens gives 1, with 2 tokens 0.
    m_canPay[0] = (long long)e->getCostType1() <= tokens ? 1 : 0;
    m_canPay[1] = (long long)e->getCostType2() <= (long long)role->getReputation() ? 1 : 0;
    m_canPay[2] = (long long)e->getCostType3() <= gold ? 1 : 0;
    if (levy)
        setText(m_pCoin, ZR_Format::fill("银两：%d", {e->getCollectNum()}));
    // A levy shows the button only if its record allows giving up; a treasure keeps whatever the
    // layout set.
    if (m_pBtGiveup)
        m_pBtGiveup->setVisible(levy ? e->getChapterisgiveup() != 0 : m_pBtGiveup->isVisible());
    // Called directly so the countdown shows at once instead of a second later. If the time is
    // already up, this call sends the collect and sets m_bCollectSent, and the timer is then not
    // started at all.
    tick(0.0f);
    if (!m_bCollectSent)
        schedule(schedule_selector(ZR_NodeFastCollect::tick), 1.0f);
    return true;
}

std::string ZR_NodeFastCollect::countdownText(int r)
{
    // Hours are not padded, minutes and seconds are: 3725 gives 1 hour, 125 / 60 = 2 minutes and
    // 125 % 60 = 5 seconds, so "1:02:05".
    return ZR_Format::fill("%d:%02d:%02d", {r / 3600, r % 3600 / 60, r % 3600 % 60});
}

void ZR_NodeFastCollect::tick(float)
{
    ZR_ExplorerData* e = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nChapterId);
    // With the encounter no longer active the label keeps its last text and nothing is sent.
    if (!e)
        return;
    // Both times are widened first, so an end time that has passed gives a negative number and not
    // a huge unsigned one.
    const long long r = (long long)e->getCollectEndTime() - (long long)SocketClient::getInstance()->getServerTime();
    if (r <= 0)
    {
        // Once the collect is due, giving up is no longer offered.
        if (m_pBtGiveup)
            m_pBtGiveup->setVisible(false);
        unschedule(schedule_selector(ZR_NodeFastCollect::tick));
        if (!m_bCollectSent)
        {
            // Set before sending and never cleared, so a dialog sends the automatic collect at
            // most once, even if the server refuses it.
            m_bCollectSent = true;
            cs_explore_collect((short)m_nChapterId);
        }
        return;
    }
    setText(m_pTimeTick, countdownText((int)r));
}

// The id travels as a short and is cast back to unsigned for the wire, so ids above 32767 survive:
// 40000 becomes -25536 and then 40000 again. The box shown here stays up until
// sc_explore_collect() removes it.
void ZR_NodeFastCollect::cs_explore_collect(short chapterId)
{
    ZR_Message::sharedZR_Message()->showMessage("", 600.0f);
    sendRequest(10514, kCollectReply, (unsigned short)chapterId, -1);
}

void ZR_NodeFastCollect::cs_explore_force_collect(short chapterId, signed char way)
{
    SocketClient::getInstance()->registerResponseObject(
        kForceReply, callfuncND_selector(ZR_NodeFastCollect::onServerMsgRecv), this);
    // The cast to unsigned char keeps the value from being negative, which sendRequest() would
    // take as "no way byte".
    sendRequest(10516, kForceReply, (unsigned short)chapterId, (unsigned char)way);
}

// Expects way 1 to 3, since way - 1 indexes m_canPay. Refuses locally, without a request, when the
// encounter is gone or the price was not covered at init().
void ZR_NodeFastCollect::forceCollect(int way)
{
    const bool active = ZR_ExplorerManager::getInstance()->getExplorerDataByID((unsigned short)m_nChapterId) != nullptr;
    // Way 1 looks at the payment first, ways 2 and 3 at the encounter first.
    const char* refusal = nullptr;
    // The order decides which notice wins when both checks fail: way 1 then reports missing
    // resources, ways 2 and 3 the deleted encounter.
    if (way == 1)
        refusal = !m_canPay[0] ? "资源不足" : !active ? "此奇遇已经删除" : nullptr;
    else
        refusal = !active ? "此奇遇已经删除" : !m_canPay[way - 1] ? "资源不足" : nullptr;
    if (refusal)
    {
        ZR_Message::sharedZR_Message()->showMessage(refusal);
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage(m_nType == 4 ? "强行征收中" : "快速探索中", 600.0f);
    cs_explore_force_collect((short)m_nChapterId, (signed char)way);
}

void ZR_NodeFastCollect::onUserType1Click(CCObject*, CCControlEvent) { forceCollect(1); }
void ZR_NodeFastCollect::onUserType2Click(CCObject*, CCControlEvent) { forceCollect(2); }
void ZR_NodeFastCollect::onUserType3Click(CCObject*, CCControlEvent) { forceCollect(3); }

// Only asks for confirmation; the request leaves from onGiveUpGo(), which the confirm button
// calls. A chapter with no record left gets no question.
void ZR_NodeFastCollect::onGiveupClick(CCObject*, CCControlEvent)
{
    ZR_Message::removeALLMessage();
    if (!ZR_ExplorerManager::getInstance()->getExplorerInAllDataByID((unsigned short)m_nChapterId))
        return;
    ZR_Message::sharedZR_Message()->showMessage(
        "放弃奇遇", m_nType == 4 ? "主公，是否确定要放弃掉此次征收？" : "主公，是否确定要放弃掉此次探宝？", "确认",
        "取消", this, menu_selector(ZR_NodeFastCollect::onGiveUpGo), nullptr);
}

void ZR_NodeFastCollect::onGiveUpGo(CCObject*)
{
    ZR_Message::sharedZR_Message()->showMessage("放弃章节", 600.0f);
    SocketClient::getInstance()->registerResponseObject(
        kGiveUpReply, callfuncND_selector(ZR_NodeFastCollect::onServerMsgRecv), this);
    sendRequest(10510, kGiveUpReply, (unsigned short)m_nChapterId, -1);
}

void ZR_NodeFastCollect::onGameBackClick(CCObject*, CCControlEvent)
{
    redrawCampaign(nullptr);
}

// Climbs the parents to the nearest campaign layer, resets it and then pushes the given window, in
// that order so the reset does not act on the new window. A null push only redraws, and without a
// campaign layer above nothing happens.
void ZR_NodeFastCollect::redrawCampaign(CCNode* push)
{
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(node))
        {
            campaign->onResetWnd();
            if (ZR_LayerWindow* window = dynamic_cast<ZR_LayerWindow*>(push))
                campaign->pushLayer(window, false);
            return;
        }
}

void ZR_NodeFastCollect::collected(unsigned short chapterId)
{
    ZR_ExplorerManager* manager = ZR_ExplorerManager::getInstance();
    ZR_ExplorerData* row = manager->getExplorerInAllDataByID(chapterId);
    if (!row)
        return;
    // Keeps the record alive past removeActive(), since its type and amounts are still read below.
    row->retain();
    manager->removeActive(row);
    if (row->getType() == 4)
    {
        ZR_Message::sharedZR_Message()->showMessage(
            ZR_Format::fill("恭喜主公，成功征收到银两：%d", {row->getCollectNum()}).c_str());
        redrawCampaign(nullptr);
    }
    else
    {
        ZR_LayerRewardOne* reward =
            ZR_LayerRewardOne::create(row->getCollectType(), row->getCollectValue(), row->getCollectNum());
        if (reward)
        {
            reward->setShareType(10004);
            // Holds the autoreleased window across the campaign reset until it has been pushed;
            // the matching release follows redrawCampaign().
            reward->retain();
        }
        redrawCampaign(reward);
        CC_SAFE_RELEASE(reward);
    }
    row->release();
}

void ZR_NodeFastCollect::sc_explore_collect(SerBuffer* buffer)
{
    // Comes before the reads, so the wait box goes away even when the body turns out too short.
    ZR_Message::removeALLMessage();
    unsigned short chapter = 0, raw = 0;
    unsigned char unused = 0;
    if (!buffer->ReadUINT16(&chapter) || !buffer->ReadUINT8(&unused) || !buffer->ReadUINT16(&raw))
        return;
    const char* failure = nullptr;
    // Only the low byte of the 16 bit result counts: 0x0102 is handled as 2, time not reached.
    // Codes outside 1 to 5 end silently.
    switch ((signed char)(raw & 0xFF))
    {
    case 1: collected(chapter); return;
    case 2: failure = "时间未到"; break;
    case 3: failure = "此奇遇已经关闭"; break;
    case 4: failure = "未知原因"; break;
    case 5: failure = "已领取过"; break;
    default: return;
    }
    ZR_Message::sharedZR_Message()->showMessage("失败", failure, "确定");
}

// Unlike the plain collect, the result is a single byte after the way. On success the price is
// taken off the local data, using the way the server echoed, and then collected() finishes as for
// a free collect.
void ZR_NodeFastCollect::sc_explore_force_collect(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned short chapter = 0;
    unsigned char way = 0, raw = 0;
    if (!buffer->ReadUINT16(&chapter) || !buffer->ReadUINT8(&way) || !buffer->ReadUINT8(&raw))
        return;
    const char* failure = nullptr;
    switch ((signed char)raw)
    {
    case 1:
    {
        ZR_ExplorerData* row =
            ZR_ExplorerManager::getInstance()->getExplorerInAllDataByID((unsigned short)m_nChapterId);
        if (!row)
            return;
        // Costs are read from the record, so this runs before collected() removes it from the
        // active ones. Way 3 changes no gold here. A negative token cost is raised to 0, as the
        // unsigned cast would turn -1 into a huge count.
        if (way == 1)
            ItemManager::getInstance()->removeItemByTypeID(row->getType() == 4 ? kLevyToken : kTreasureToken,
                                                           (unsigned int)(row->getCostType1() > 0 ? row->getCostType1() : 0));
        else if (way == 2)
            ZR_RoleData::getInstance()->setReputation(ZR_RoleData::getInstance()->getReputation() - row->getCostType2());
        collected((unsigned short)m_nChapterId);
        return;
    }
    case 2: failure = "时间未到"; break;
    case 3: failure = "此奇遇已经关闭"; break;
    case 4: failure = "资源不足"; break;
    case 5: failure = "未知原因"; break;
    case 6: failure = "已领取过"; break;
    default: return;
    }
    ZR_Message::sharedZR_Message()->showMessage("失败", failure, "确定");
}

void ZR_NodeFastCollect::sc_explore_giveup_encounter(SerBuffer* buffer)
{
    // Starts at 0, which matches no case below and so leads to no action beyond closing the wait
    // box.
    unsigned char raw = 0;
    buffer->ReadUINT8(&raw);
    ZR_Message::removeALLMessage();
    switch ((signed char)raw)
    {
    case 1:
        // The record has to be still present; otherwise there is nothing to remove and no redraw.
        if (ZR_ExplorerManager::getInstance()->getExplorerInAllDataByID((unsigned short)m_nChapterId))
        {
            ZR_ExplorerManager::getInstance()->removeExplorerByChapterId((unsigned short)m_nChapterId);
            redrawCampaign(nullptr);
        }
        break;
    case 2: ZR_Message::sharedZR_Message()->showMessage("放弃", "失败", "确定"); break;
    case 3: ZR_Message::sharedZR_Message()->showMessage("放弃", "不能放弃", "确定"); break;
    default: break;
    }
}

void ZR_NodeFastCollect::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // The handlers can reset the campaign layer that contains this dialog, so an extra reference
    // keeps the object alive until the switch is done.
    retain();
    switch (id)
    {
    case kGiveUpReply:
        // Give up and force replies are listened for once per request and dropped here; the
        // collect reply stays registered until the destructor.
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kGiveUpReply, this);
        sc_explore_giveup_encounter(buffer);
        break;
    case kCollectReply: sc_explore_collect(buffer); break;
    case kForceReply:
        sc_explore_force_collect(buffer);
        if (SocketClient::isAlive())
            SocketClient::getInstance()->unregisterResponseObject(kForceReply, this);
        break;
    default: break;
    }
    release();
}

// Layout names count from 1 and the arrays from 0, so "m_pItemType1" lands in m_pItemType[0].
// Names that fit no member go on to the base class.
bool ZR_NodeFastCollect::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    for (int i = 0; i < 3; ++i)
    {
        const int n = i + 1;
        if (zr_window::bind(name, ZR_Format::fill("m_pItemType%d", {n}).c_str(), pNode, m_pItemType[i]) ||
            zr_window::bind(name, ZR_Format::fill("m_pCostType%d", {n}).c_str(), pNode, m_pCostType[i]) ||
            zr_window::bind(name, ZR_Format::fill("m_pOwnType%d", {n}).c_str(), pNode, m_pOwnType[i]))
            return true;
    }
    return zr_window::bind(name, "m_pTimeTick", pNode, m_pTimeTick) ||
           zr_window::bind(name, "m_pCoin", pNode, m_pCoin) ||
           zr_window::bind(name, "m_pBtGiveup", pNode, m_pBtGiveup) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_CCControlHandler ZR_NodeFastCollect::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // Each macro line returns its handler as soon as the name matches, so the final return is
    // reached only for unknown names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "gameBack", ZR_NodeFastCollect::onGameBackClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUserType1Click", ZR_NodeFastCollect::onUserType1Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUserType2Click", ZR_NodeFastCollect::onUserType2Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onUserType3Click", ZR_NodeFastCollect::onUserType3Click);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGiveupClick", ZR_NodeFastCollect::onGiveupClick);
    return nullptr;
}
