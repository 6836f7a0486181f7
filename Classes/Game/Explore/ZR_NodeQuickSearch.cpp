/*
 * Sends one exploration to the server when its button is tapped and turns the reply into a reward
 * layer on the adventure map. cs_explore_one notes the role's level, times and energy and the
 * encounter count before sending, and sc_explore_one hands the reward layer these notes or what it
 * worked out from them. With no times left, the tap opens a purchase or recharge dialog instead.
 * The find and buy layouts are both loaded at the start, and onResetWnd shows the one that fits
 * the remaining times.
 */
#include "ZR_NodeQuickSearch.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Explore/ZR_LayerAdventure.h"
#include "Game/Explore/ZR_LayerAdventureReward.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kExploreReply = 10502;
const unsigned short kBuyReply = 10106;
const unsigned short kTimesPush = 10115;
// Only for this kind does init load the buttons and listen for changes in the explore times.
const int kMapKind = 13;
const int kNoRechargeVip = 20;
const float kWaitSeconds = 600.0f;

}  // namespace

ZR_NodeQuickSearch::ZR_NodeQuickSearch()
    : m_pLevelText(nullptr), m_pSearchCount(nullptr), m_pSearchRecover(nullptr), m_nLevelBefore(0),
      m_nTimesBefore(0), m_nEnergyBefore(0), m_pBuyNode(nullptr), m_pFindNode(nullptr), m_nEncountersBefore(0),
      m_nKind(0)
{
}

ZR_NodeQuickSearch::~ZR_NodeQuickSearch()
{
    // The label pointers hold references of their own. m_pBuyNode and m_pFindNode do not; they
    // live as children and go with the panel.
    CC_SAFE_RELEASE(m_pLevelText);
    CC_SAFE_RELEASE(m_pSearchCount);
    CC_SAFE_RELEASE(m_pSearchRecover);
    // kExploreReply is included because the panel can go away while an exploration is still
    // unanswered.
    if (SocketClient::isAlive())
        for (unsigned short id : {kExploreReply, kTimesPush, kBuyReply})
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_NodeQuickSearch* ZR_NodeQuickSearch::create(int kind)
{
    ZR_NodeQuickSearch* panel = new ZR_NodeQuickSearch();
    if (panel->init(kind))
    {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool ZR_NodeQuickSearch::init(int kind)
{
    if (!CCLayer::init())
        return false;
    m_nKind = kind;
    setTag(kTag);
    // Any other kind stays an empty layer with null button nodes, which onResetWnd tolerates.
    // onActivityClicked still works on it, since exploring needs neither layout.
    if (kind != kMapKind)
        return true;
    m_pFindNode = zr_window::readLayout("ccbfiles/obj_chapter1_find.ccbi", this);
    if (m_pFindNode)
        addChild(m_pFindNode);
    m_pBuyNode = zr_window::readLayout("ccbfiles/obj_chapter1_buy.ccbi", this);
    if (m_pBuyNode)
        addChild(m_pBuyNode);
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : {kTimesPush, kBuyReply})
        client->registerResponseObject(id, callfuncND_selector(ZR_NodeQuickSearch::onServerMsgRecv), this);
    onResetWnd();
    return true;
}

void ZR_NodeQuickSearch::onResetWnd()
{
    const bool find = ZR_RoleData::getInstance()->getDiscoveryTimes() > 0;
    if (m_pBuyNode)
        m_pBuyNode->setVisible(!find);
    if (m_pFindNode)
        m_pFindNode->setVisible(find);
}

void ZR_NodeQuickSearch::onActivityClicked(CCObject*)
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (role->getDiscoveryTimes() != 0)
    {
        cs_explore_one();
        ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
        if (tutorial->getIsOpen())
            tutorial->triggerComplete(false);
        return;
    }
    const int price = role->getNeedGoldByTime(kBuyTimesDiscovery);
    const int limit = role->getNowBuyLimit(kBuyTimesDiscovery);
    const int bought = role->getDiscoveryBuyTimes();
    // With a limit of 5 and 2 bought, 3 are left and the dialog below speaks of purchase number 3;
    // with 5 bought, nothing is left and no purchase is offered.
    const int left = limit - bought;
    ZR_Message* dialogs = ZR_Message::sharedZR_Message();
    if (left <= 0)
    {
        // From this VIP level up the player only gets a notice; below it the dialog also offers a
        // recharge.
        if (role->getVipLevel() >= kNoRechargeVip)
            dialogs->showMessage("今日的探索次数已经达到上限");
        else
            dialogs->showMessage("购买次数达到上限",
                                 "主公，您的探索次数不足了，并且今日的探索次数回复的次数已经使用完毕，充值成为更高级"
                                 "的VIP，可以立马增加回复次数",
                                 "充值", "取消", role, menu_selector(ZR_RoleData::goCharge), nullptr);
        return;
    }
    const std::string text = ZR_Format::fill(
        "主公，您是否需要花费 %d 元宝，购买 %d 次探索次数?\n这是今日的第%d次购买，当前VIP等级每日购买的次数上限是%d次",
        {price, (int)role->getDiscoveryRecoveryTimes(), bought + 1, limit});
    // The callbacks are aimed at the role data, not at this panel, so the answer does not depend
    // on the panel still being there.
    dialogs->showMessage("购买探索次数", text.c_str(), "确定", "取消", role,
                         menu_selector(ZR_RoleData::goBuyDiscoveryTimes), menu_selector(ZR_RoleData::goSecondTip));
}

bool ZR_NodeQuickSearch::cs_explore_one()
{
    ZR_RoleData* role = ZR_RoleData::getInstance();
    // These values must be taken before the request is sent, because the reply is judged against
    // them.
    m_nEncountersBefore = (int)ZR_ExplorerManager::getInstance()->getExplorerArray()->count();
    m_nLevelBefore = role->getLevel();
    m_nTimesBefore = role->getDiscoveryTimes();
    m_nEnergyBefore = role->getEnergy();
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
    SocketClient* client = SocketClient::getInstance();
    // Registered for this one exploration and before sending; onServerMsgRecv unregisters it when
    // the reply comes.
    client->registerResponseObject(kExploreReply, callfuncND_selector(ZR_NodeQuickSearch::onServerMsgRecv), this);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10501);
    data->WriteEnd();
    // The tag is the id of the awaited reply, 10502, while the body carries the request's own id,
    // 10501.
    request->setTag(kExploreReply);
    client->Send(request);
    // Gives up the reference from new, so the request must not be touched after this.
    request->release();
    return true;
}

bool ZR_NodeQuickSearch::sc_explore_one(SerBuffer* buffer)
{
    // Cleared before the manager reads the reply, so that a box raised while reading is not swept
    // away with the wait box.
    ZR_Message::removeALLMessage();
    // The manager reads the front part of the same buffer; the reward fields below follow it, so
    // this call has to run first.
    const int r = ZR_ExplorerManager::getInstance()->sc_explore_one(buffer);
    // Any result but 1 and 6 ends here, with no task progress and no reward layer.
    if (r != 1 && r != 6)
        return false;
    // Counted before the map is looked for, so the exploration counts even where no reward layer
    // can be shown.
    ZR_TaskManager::getInstance()->addTime(kTaskKindAdventure);
    ZR_LayerAdventure* map = nullptr;
    for (CCNode* node = getParent(); node && !map; node = node->getParent())
        map = dynamic_cast<ZR_LayerAdventure*>(node);
    if (!map)
        return false;
    ZR_LayerAdventureReward* reward = ZR_LayerAdventureReward::create();
    if (!reward)
        return false;
    unsigned int roleExp = 0, gerExp = 0, coin = 0;
    unsigned char crit = 0;
    // Order and widths must match the reply: three 4-byte values and then one byte, 13 bytes in
    // all.
    buffer->ReadUINT32(&roleExp);
    buffer->ReadUINT32(&gerExp);
    buffer->ReadUINT32(&coin);
    buffer->ReadUINT8(&crit);
    reward->setRoleExp((int)roleExp);
    reward->setGerExp((int)gerExp);
    reward->setConin((int)coin);
    reward->setCrit(crit);
    const int now = (int)ZR_ExplorerManager::getInstance()->getExplorerArray()->count();
    // Only the counts are compared: 3 before and 4 now give true, 3 and 3 give false. A drop from
    // 3 to 2 also gives true.
    reward->setHasNext(now != m_nEncountersBefore);
    reward->setIsUpdate(m_nLevelBefore, m_nTimesBefore, m_nEnergyBefore);
    map->pushLayer(reward, false);
    return true;
}

void ZR_NodeQuickSearch::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // For these two ids the buffer is not read; choosing the visible button again from the role
    // data is enough.
    if (id == kTimesPush || id == kBuyReply)
    {
        onResetWnd();
        return;
    }
    if (id != kExploreReply)
        return;
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kExploreReply, this);
    // Handling the reply pushes a layer and may drop the last other reference to this panel; the
    // extra one keeps it alive until the handler is done.
    retain();
    sc_explore_one(buffer);
    release();
}

bool ZR_NodeQuickSearch::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "now_play_level_text", pNode, m_pLevelText) ||
           zr_window::bind(name, "m_pSearchCount", pNode, m_pSearchCount) ||
           zr_window::bind(name, "m_pSearchRecover", pNode, m_pSearchRecover) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_NodeQuickSearch::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    // On a match the macro returns the handler at once, so the last line is reached only for an
    // unknown name.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onActivityClicked", ZR_NodeQuickSearch::onActivityClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeQuickSearch::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
