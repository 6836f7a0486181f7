#include "ZR_LayerDailyGuildUnit.h"

#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Reward/ZR_DailyRewardRows.h"
#include "Game/Reward/ZR_LayerDailyReward.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_reward_dailyunit03.ccbi";
const unsigned short kDrawReply = 11006;
// Guild reward state that may be claimed.
const unsigned char kGuildClaimable = 1;

const char* const kIconNames[] = {"curIcon1", "curIcon2"};
const char* const kDescNames[] = {"curDesc1", "curDesc2"};
const char* const kNextNames[] = {"next3desc1", "next3desc2"};

}  // namespace

ZR_LayerDailyGuildUnit::ZR_LayerDailyGuildUnit()
    : m_CanGet(false)
    , m_pCurrent(nullptr)
    , m_pNext(nullptr)
    , m_bClaimable(false)
    , m_pLevel(nullptr)
    , nodeGet(nullptr)
    , nodeGetAlready(nullptr)
    , btGet(nullptr)
{
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
        m_pNextDescs[k] = nullptr;
    }
    SocketClient::getInstance()->registerResponseObject(
        kDrawReply, callfuncND_selector(ZR_LayerDailyGuildUnit::onServerMsgRecv), this);
}

ZR_LayerDailyGuildUnit::~ZR_LayerDailyGuildUnit()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
        CC_SAFE_RELEASE(m_pNextDescs[k]);
    }
    CC_SAFE_RELEASE(m_pLevel);
    CC_SAFE_RELEASE(nodeGet);
    CC_SAFE_RELEASE(nodeGetAlready);
    CC_SAFE_RELEASE(btGet);
}

ZR_LayerDailyGuildUnit* ZR_LayerDailyGuildUnit::create(RewardTemplete* current, RewardTemplete* next)
{
    ZR_LayerDailyGuildUnit* row = new ZR_LayerDailyGuildUnit();
    if (row->init(current, next))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerDailyGuildUnit::init(RewardTemplete* current, RewardTemplete* next)
{
    if (!CCLayer::init())
        return false;
    m_pCurrent = current;
    m_pNext = next;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerDailyGuildUnit::onResetWnd()
{
    ItemManager* items = ItemManager::getInstance();
    m_bClaimable = m_pCurrent && items->getDailyGuildLv() != 0 && items->getDailyGuildState() == kGuildClaimable;
    zr_daily::showClaimState(m_bClaimable ? (unsigned char)zr_daily::kClaimable : (unsigned char)zr_daily::kClaimed,
                             nodeGet, nodeGetAlready, btGet);
    zr_daily::fillSlots(m_pCurrent ? m_pCurrent->getValueArray() : nullptr, kSlots, m_pIcons, m_pDescs);
    zr_daily::fillSlots(m_pNext ? m_pNext->getValueArray() : nullptr, kSlots, nullptr, m_pNextDescs);
    if (m_pLevel)
        m_pLevel->setString(m_pCurrent ? ZR_Format::fill("军团%d级", {(int)m_pCurrent->getID()}).c_str() : "");
}

void ZR_LayerDailyGuildUnit::onCommitClicked(CCObject*)
{
    ItemManager* items = ItemManager::getInstance();
    items->setGetDailyType(0);
    items->cs_daily_draw(kDailyRewardGuild);
    m_CanGet = true;
}

void ZR_LayerDailyGuildUnit::onServerMsgRecv(CCNode*, void* data)
{
    unsigned char result = 0;
    if (!zr_daily::drawResult(data, &result))
        return;
    const bool own = m_CanGet;
    m_CanGet = false;
    if (result != 1 || !own)
        return;
    // The guild's state comes by its own push: the claimed reward is closed here.
    m_bClaimable = false;
    zr_daily::showClaimState(zr_daily::kClaimed, nodeGet, nodeGetAlready, btGet);
    zr_daily::pushRewardAbove(this, m_pCurrent);
}

bool ZR_LayerDailyGuildUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                       CCNode* pNode)
{
    for (int k = 0; k < kSlots; ++k)
    {
        if (zr_window::bind(pMemberVariableName, kIconNames[k], pNode, m_pIcons[k]) ||
            zr_window::bind(pMemberVariableName, kDescNames[k], pNode, m_pDescs[k]) ||
            zr_window::bind(pMemberVariableName, kNextNames[k], pNode, m_pNextDescs[k]))
            return true;
    }
    return zr_window::bind(pMemberVariableName, "curLevel", pNode, m_pLevel) ||
           zr_window::bind(pMemberVariableName, "nodeGet", pNode, nodeGet) ||
           zr_window::bind(pMemberVariableName, "nodeGetAlready", pNode, nodeGetAlready) ||
           zr_window::bind(pMemberVariableName, "btGet", pNode, btGet) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerDailyGuildUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerDailyGuildUnit::onCommitClicked);
    return nullptr;
}
