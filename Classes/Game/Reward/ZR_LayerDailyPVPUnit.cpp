/*
 * Shows the title reward row of the daily reward window and claims its reward. The window passes
 * in the current and next table rows; init reads the layout, which binds the nodes by name, and
 * onResetWnd then fills them from the item manager's title state. A tap on the claim button sends
 * the request and sets m_CanGet, and the 11006 reply shows the reward pop-up only while that flag
 * is set. The other button swaps the whole window for the title reward window. The row listens for
 * replies from its constructor to its destructor.
 */
#include "ZR_LayerDailyPVPUnit.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Item/DailyRewardValue.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Role/ZR_TitleManager.h"
#include "Game/Role/ZR_TitleTemplete.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_RewardRows.h"
#include "SocketClient.h"
#include "ZR_DailyRewardRows.h"
#include "ZR_LayerDailyReward.h"
#include "ZR_LayerTitleReward.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItem.h"
#include "menu_nodes/CCMenuItemImage.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_reward_dailyunit02.ccbi";
const unsigned short kDrawReply = 11006;
// Ahead of the list the row stands in.
const int kRowControlPriority = -1;
const char* const kHighest = "主公已达到最高官阶";

const char* const kIconNames[] = {"curIcon1", "curIcon2"};
const char* const kDescNames[] = {"curDesc1", "curDesc2"};
const char* const kNextNames[] = {"next2desc1", "next2desc2", "next2desc3"};

}  // namespace

ZR_LayerDailyPVPUnit::ZR_LayerDailyPVPUnit()
    : m_Value(0)
    , m_IsGet(zr_daily::kNoRecord)
    , m_CanGet(false)
    , m_pCurrent(nullptr)
    , m_pNext(nullptr)
    , m_pState(nullptr)
    , m_pTitleTempletes(nullptr)
    , curName(nullptr)
    , m_pHighLevel(nullptr)
    , node2Get(nullptr)
    , node2GetAlready(nullptr)
    , bt2Get(nullptr)
{
    // onResetWnd and the destructor test these pointers, so they must be null from the start: a
    // name the layout lacks is never bound, and a row whose init fails is deleted before any
    // binding.
    for (int k = 0; k < kSlots; ++k)
    {
        m_pIcons[k] = nullptr;
        m_pDescs[k] = nullptr;
    }
    for (int k = 0; k < 3; ++k)
        m_pNextDescs[k] = nullptr;
    SocketClient::getInstance()->registerResponseObject(
        kDrawReply, callfuncND_selector(ZR_LayerDailyPVPUnit::onServerMsgRecv), this);
}

ZR_LayerDailyPVPUnit::~ZR_LayerDailyPVPUnit()
{
    // A row can be freed when the socket client is already gone, and then there is nothing to
    // unregister from.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kDrawReply, this);
    for (int k = 0; k < kSlots; ++k)
    {
        CC_SAFE_RELEASE(m_pIcons[k]);
        CC_SAFE_RELEASE(m_pDescs[k]);
    }
    for (int k = 0; k < 3; ++k)
        CC_SAFE_RELEASE(m_pNextDescs[k]);
    CC_SAFE_RELEASE(curName);
    CC_SAFE_RELEASE(m_pHighLevel);
    CC_SAFE_RELEASE(node2Get);
    CC_SAFE_RELEASE(node2GetAlready);
    CC_SAFE_RELEASE(bt2Get);
    // m_pCurrent, m_pNext and m_pTitleTempletes are stored without a retain, so they get no
    // release here.
    CC_SAFE_RELEASE(m_pState);
}

ZR_LayerDailyPVPUnit* ZR_LayerDailyPVPUnit::create(RewardTemplete* current, RewardTemplete* next, int index)
{
    ZR_LayerDailyPVPUnit* row = new ZR_LayerDailyPVPUnit();
    if (row->init(current, next, index))
    {
        row->autorelease();
        return row;
    }
    // Deleting runs the destructor, which also takes back the reply registration made in the
    // constructor.
    delete row;
    return nullptr;
}

bool ZR_LayerDailyPVPUnit::init(RewardTemplete* current, RewardTemplete* next, int)
{
    if (!CCLayer::init())
        return false;
    m_pCurrent = current;
    m_pNext = next;
    // Needed before onResetWnd, which takes the first id of this table when there is no title
    // state.
    m_pTitleTempletes = ItemManager::getInstance()->getTitleRewardTempleteArray();
    if (CCNode* root = zr_window::readLayout(kLayout, this))
    {
        // The window's list takes touches at priority 0 and swallows them.
        ZR_RaiseControls(root, kRowControlPriority);
        addChild(root);
    }
    // Comes after the layout, since before it there are no nodes to fill. Without a layout the row
    // is still created, only empty: the fill code skips null nodes.
    onResetWnd();
    return true;
}

void ZR_LayerDailyPVPUnit::onResetWnd()
{
    DailyRewardValue* state = zr_daily::findState(kDailyRewardTitle);
    // Retained before the old one is released: a refresh often finds the same object again, and
    // releasing first could free it.
    CC_SAFE_RETAIN(state);
    CC_SAFE_RELEASE(m_pState);
    m_pState = state;
    m_Value = state ? state->getValue() : zr_daily::firstID(m_pTitleTempletes);
    m_IsGet = state ? state->getIsGet() : (unsigned char)zr_daily::kNoRecord;
    // Only the display falls back to no record when there is no table row; m_IsGet keeps what the
    // state says.
    const unsigned char shown = m_pCurrent ? m_IsGet : (unsigned char)zr_daily::kNoRecord;
    zr_daily::showClaimState(shown, node2Get, node2GetAlready, bt2Get);
    zr_daily::fillSlots(m_pCurrent ? m_pCurrent->getValueArray() : nullptr, kSlots, m_pIcons, m_pDescs);
    if (m_pNext)
        zr_daily::fillSlots(m_pNext->getValueArray(), kSlots, nullptr, m_pNextDescs);
    else
    {
        // Covers the first two of the three texts, the same two that fillSlots handles when there
        // is a next title.
        for (int k = 0; k < kSlots; ++k)
            if (m_pNextDescs[k])
                m_pNextDescs[k]->setVisible(false);
        if (m_pHighLevel)
            m_pHighLevel->setString(kHighest);
    }
    if (curName)
    {
        // The name is that of the title the role holds now, while the reward shown comes from the
        // table row the window chose.
        ZR_TitleTemplete* title = ZR_TitleManager::getInstance()->getTitleByID(ZR_RoleData::getInstance()->getTitle());
        curName->setString(title ? title->getTitleName() : "");
    }
}

void ZR_LayerDailyPVPUnit::onCommitClicked(CCObject*)
{
    ItemManager* items = ItemManager::getInstance();
    items->setGetDailyType(0);
    items->cs_daily_draw(kDailyRewardTitle);
    // The 11006 reply goes to the window and the login row as well, and a claim made there reaches
    // this row too. The flag marks that this row has asked.
    m_CanGet = true;
}

void ZR_LayerDailyPVPUnit::onBattleClicked(CCObject*, CCControlEvent)
{
    ZR_LayerDailyReward* window = zr_daily::dailyWindowAbove(this);
    ZR_LayerTitleReward* titles = window ? ZR_LayerTitleReward::create() : nullptr;
    // Covers both a row outside a daily window and a title window that could not be created.
    if (!titles)
        return;
    // The window (and this row in it) leaves the stage: keep both for the rest of the tap.
    window->retain();
    window->autorelease();
    window->replaceLayer(titles, false);
}

void ZR_LayerDailyPVPUnit::onServerMsgRecv(CCNode*, void* data)
{
    unsigned char result = 0;
    if (!zr_daily::drawResult(data, &result))
        return;
    if (result != 1)
    {
        // A refused claim clears the flag, so that a later success started elsewhere doesn't open
        // the pop-up here.
        m_CanGet = false;
        return;
    }
    dirty();
    if (m_IsGet != zr_daily::kClaimable || !m_CanGet)
        return;
    // Looked up by the state's value and not taken from m_pCurrent, which may be the first row
    // standing in for an unknown value. In that case nothing is found and no pop-up appears.
    RewardTemplete* claimed = zr_daily::templeteByID(m_pTitleTempletes, m_Value);
    if (!claimed)
        return;
    m_CanGet = false;
    zr_daily::pushRewardAbove(this, claimed);
}

bool ZR_LayerDailyPVPUnit::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    for (int k = 0; k < kSlots; ++k)
    {
        if (zr_window::bind(pMemberVariableName, kIconNames[k], pNode, m_pIcons[k]) ||
            zr_window::bind(pMemberVariableName, kDescNames[k], pNode, m_pDescs[k]))
            return true;
    }
    for (int k = 0; k < 3; ++k)
        if (zr_window::bind(pMemberVariableName, kNextNames[k], pNode, m_pNextDescs[k]))
            return true;
    // The row's own names are tried first and the base class gets what is left; the chain stops at
    // the first one that takes the name.
    return zr_window::bind(pMemberVariableName, "curName", pNode, curName) ||
           zr_window::bind(pMemberVariableName, "m_pHighLevel", pNode, m_pHighLevel) ||
           zr_window::bind(pMemberVariableName, "node2Get", pNode, node2Get) ||
           zr_window::bind(pMemberVariableName, "node2GetAlready", pNode, node2GetAlready) ||
           zr_window::bind(pMemberVariableName, "bt2Get", pNode, bt2Get) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
}

SEL_MenuHandler ZR_LayerDailyPVPUnit::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler when both the target and the name match; any other name falls
    // through to null.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCommitClicked", ZR_LayerDailyPVPUnit::onCommitClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerDailyPVPUnit::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBattleClicked", ZR_LayerDailyPVPUnit::onBattleClicked);
    return nullptr;
}
