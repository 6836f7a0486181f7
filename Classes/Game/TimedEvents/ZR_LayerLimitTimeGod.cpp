/*
 * Runs the prayer event page on top of the shared ZR_LimitTimeGodData, which holds the counters,
 * prices, deadlines, ticker lines and queued rewards. The constructor registers for the server
 * replies, and init reads the layout, which binds the nodes by name, before onResetWnd and
 * refreshRankShow fill them. Clicks that need the server put up a wait box and send a request;
 * onServerMsgRecv later opens pop-ups, redraws, or sends a follow-up request. Two one-second
 * timers take turns on the same pair of labels: TimeTick counts down to the stop time, then hands
 * over to TimeTickReward, which counts down to the end time.
 */
#include "ZR_LayerLimitTimeGod.h"
#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include <cstring>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/ZR_ItemCard.h"
#include "Game/Item/ZR_LayerItemDetail.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodHelp.h"
#include "Game/TimedEvents/ZR_LayerLimitTimeGodReward.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/TimedEvents/ZR_TimedModal.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_LayerRewardTen.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Item/RewardTempleteValue.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "sprite_nodes/CCSprite.h"
#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_limittimegod.ccbi";
const float kWaitSeconds = 10.0f;
// The share type of a single pray's reward pop-up.
const unsigned short kPrayShareType = 10006;
// Used both to register and to unregister, so the two stay in step. A reply handled in
// onServerMsgRecv must be listed here or it never reaches the page.
const unsigned short kReplies[] = {14404, 14406, 14402, 14408, 14412, 14414};

// Accepts null, so a node that the layout does not bind is simply skipped; setText does the same
// for labels.
void show(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

// Adds the pop-up to the running scene rather than to the page, so it is not the page's child and
// does not go away with it. A null pop-up, such as a failed create, is ignored.
void toScene(CCNode* popup)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (popup && scene)
        scene->addChild(popup, ZR_LayerLimitTimeGod::kPopupZOrder);
}

// Widened to 64 bits so that subtracting and comparing deadlines cannot overflow an int.
long long serverNow()
{
    return (long long)SocketClient::getInstance()->getServerTime();
}

// Seconds from now to `deadline`, never below 0 and at most what an int holds.
int remainingTo(int deadline)
{
    // With a deadline of 0, meaning no data yet or a moment long past, the difference is far below
    // 1 and the result is 0, which the timers read as expired.
    const long long left = (long long)deadline - serverNow();
    if (left < 1)
        return 0;
    return left > 0x7fffffffLL ? 0x7fffffff : (int)left;
}

}  // namespace

// Every bound pointer starts at null because the layout may leave some unbound, and both the
// drawing helpers and the releases in the destructor rely on null for those.
ZR_LayerLimitTimeGod::ZR_LayerLimitTimeGod()
    : m_pNodeFree(nullptr)
    , m_pNodePay(nullptr)
    , m_pLabelFreeTimes(nullptr)
    , m_pLabelTotlePray(nullptr)
    , m_pLabelReturn(nullptr)
    , m_pLabelTodayPayTimes(nullptr)
    , m_pLabelNowRank(nullptr)
    , m_pLabelTime(nullptr)
    , m_pLabelTimeDesc(nullptr)
    , m_pLabelOrgPriceOne(nullptr)
    , m_pLabelSalePriceOne(nullptr)
    , m_pNodeSaleOne(nullptr)
    , m_pLabelOrgPriceTen(nullptr)
    , m_pLabelSalePriceTen(nullptr)
    , m_pNodeSaleTen(nullptr)
    , m_pNodeGetReward(nullptr)
    , m_pGetRewardBtn(nullptr)
    , m_pSpriteGerPic(nullptr)
    , m_pNodeGerCard(nullptr)
    , m_pLabelGerName(nullptr)
    , m_pLabelShowTitle(nullptr)
{
    for (int i = 0; i < kSteps; ++i)
    {
        m_pCount[i] = nullptr;
        m_pDiscount[i] = nullptr;
        m_pOpen[i] = nullptr;
    }
    for (int i = 0; i < kTickerLines; ++i)
        m_pTicker[i] = nullptr;
    // Done in the constructor, not in init, so the destructor's unregistering matches it even when
    // init fails.
    SocketClient* socket = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        socket->registerResponseObject(id, callfuncND_selector(ZR_LayerLimitTimeGod::onServerMsgRecv), this);
}

ZR_LayerLimitTimeGod::~ZR_LayerLimitTimeGod()
{
    // The page may outlive the socket client at shutdown, and then there is nothing to unregister
    // from. Otherwise each id must be dropped, since the client was given this object as the
    // target of its callbacks.
    if (SocketClient::isAlive())
    {
        SocketClient* socket = SocketClient::getInstance();
        for (unsigned short id : kReplies)
            socket->unregisterResponseObject(id, this);
    }
    // Each layout member is an owned reference, so a newly bound member needs its release here as
    // well as its null in the constructor.
    CC_SAFE_RELEASE(m_pNodeFree);
    CC_SAFE_RELEASE(m_pNodePay);
    CC_SAFE_RELEASE(m_pLabelFreeTimes);
    CC_SAFE_RELEASE(m_pLabelTotlePray);
    CC_SAFE_RELEASE(m_pLabelReturn);
    CC_SAFE_RELEASE(m_pLabelTodayPayTimes);
    CC_SAFE_RELEASE(m_pLabelNowRank);
    CC_SAFE_RELEASE(m_pLabelTime);
    CC_SAFE_RELEASE(m_pLabelTimeDesc);
    CC_SAFE_RELEASE(m_pLabelOrgPriceOne);
    CC_SAFE_RELEASE(m_pLabelSalePriceOne);
    CC_SAFE_RELEASE(m_pNodeSaleOne);
    CC_SAFE_RELEASE(m_pLabelOrgPriceTen);
    CC_SAFE_RELEASE(m_pLabelSalePriceTen);
    CC_SAFE_RELEASE(m_pNodeSaleTen);
    CC_SAFE_RELEASE(m_pNodeGetReward);
    CC_SAFE_RELEASE(m_pGetRewardBtn);
    CC_SAFE_RELEASE(m_pSpriteGerPic);
    CC_SAFE_RELEASE(m_pNodeGerCard);
    CC_SAFE_RELEASE(m_pLabelGerName);
    CC_SAFE_RELEASE(m_pLabelShowTitle);
    for (int i = 0; i < kSteps; ++i)
    {
        CC_SAFE_RELEASE(m_pCount[i]);
        CC_SAFE_RELEASE(m_pDiscount[i]);
        CC_SAFE_RELEASE(m_pOpen[i]);
    }
    for (int i = 0; i < kTickerLines; ++i)
        CC_SAFE_RELEASE(m_pTicker[i]);
}

ZR_LayerLimitTimeGod* ZR_LayerLimitTimeGod::create()
{
    ZR_LayerLimitTimeGod* page = new ZR_LayerLimitTimeGod();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    // Deleting also undoes the reply registrations made by the constructor.
    delete page;
    return nullptr;
}

bool ZR_LayerLimitTimeGod::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // Must follow readLayout, which binds the labels. The page is drawn at once from the data
    // already held, and the ticker is drawn again when reply 14408 arrives.
    onResetWnd();
    refreshRankShow();
    ZR_LimitTimeGodData::getInstance()->cs_pray_show_rank();
    return true;
}

// Splits the seconds into units and starts the text at the largest unit that is not zero; smaller
// units are kept even at zero. 93784 gives 1 day, 2 hours, 3 minutes and 4 seconds, while 3600
// gives 1 hour, 0 minutes and 0 seconds. Zero and negative input reach the ended text.
std::string ZR_LayerLimitTimeGod::countdownFor(int r)
{
    const int days = r / 86400;
    const int rest = r % 86400;
    const int hours = rest / 3600;
    const int minutes = rest % 3600 / 60;
    const int seconds = rest % 3600 % 60;
    if (days > 0)
        return ZR_Format::fill("%d天%d小时%d分%d秒", {days, hours, minutes, seconds});
    if (hours > 0)
        return ZR_Format::fill("%d小时%d分%d秒", {hours, minutes, seconds});
    if (minutes > 0)
        return ZR_Format::fill("%d分%d秒", {minutes, seconds});
    if (seconds > 0)
        return ZR_Format::fill("%d秒", {seconds});
    return "已结束";
}

// The deduct value counts tenths of the full price. A cost of 288 at 9 is 2592 / 10 = 259.2, cut
// to 259.
int ZR_LayerLimitTimeGod::salePrice(int cost, int deduct)
{
    const float price = (float)(cost * deduct) / 10.0f;
    return (int)price;
}

int ZR_LayerLimitTimeGod::returnFigure(int paid, int cost, int deduct, int goldPrays)
{
    const float price = (float)(cost * deduct) / 10.0f;
    // The fraction of the single price is kept until after the multiplication, unlike in
    // salePrice. With cost 288, deduct 9 and 10 gold prays, 259.2 × 10 gives 2592 spent, so 3000
    // paid leaves 408.
    const int spent = (int)(price * (float)goldPrays);
    const int figure = paid - spent;
    return figure < 1 ? 0 : figure;
}

// Redraws everything except the ticker from the shared data and restarts the countdown. It can run
// many times on one page, so each part must also undo what an earlier run showed.
void ZR_LayerLimitTimeGod::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_LimitTimeGodData* data = ZR_LimitTimeGodData::getInstance();
    const bool stopped = data->IsStoped();
    const int freeTimes = data->getFreeTimes();
    // The label is left alone at zero because its node is hidden then. Free and paid buttons
    // exclude each other, and both disappear once praying has stopped.
    if (freeTimes > 0)
        setText(m_pLabelFreeTimes, ZR_Format::fill("%d次", {freeTimes}));
    show(m_pNodeFree, !stopped && freeTimes > 0);
    show(m_pNodePay, !stopped && freeTimes <= 0);
    // Hidden by default; only a rank from 1 to 100, after praying has stopped and while the end
    // time has not passed, shows the claim again below.
    show(m_pNodeGetReward, false);
    setText(m_pLabelTotlePray, ZR_Format::fill("%d", {data->getPrayedTimes()}));
    setText(m_pLabelReturn, ZR_Format::fill("%d元宝", {returnFigure(data->getPayGold(), data->getOneTimeCost(),
                                                                   data->getDeduct(), data->getGoldPrayTimes())}));
    setText(m_pLabelTodayPayTimes, ZR_Format::fill("%d", {data->getTotalPrayTimes()}));

    const int rank = data->getRank();
    if (rank > 100 || rank < 1)
        setText(m_pLabelNowRank, "?");
    else
    {
        setText(m_pLabelNowRank, ZR_Format::fill("%d", {rank}));
        show(m_pNodeGetReward, stopped && (long long)data->getEndTime() >= serverNow());
    }

    const int cost = data->getOneTimeCost();
    const int deduct = data->getDeduct();
    setText(m_pLabelOrgPriceOne, ZR_Format::fill("%d", {cost}));
    setText(m_pLabelOrgPriceTen, ZR_Format::fill("%d", {cost * 10}));
    // A deduct of 10 is the full price, so the sale nodes appear only below it.
    show(m_pNodeSaleOne, deduct < 10);
    show(m_pNodeSaleTen, deduct < 10);
    if (deduct < 10)
    {
        const int sale = salePrice(cost, deduct);
        setText(m_pLabelSalePriceOne, ZR_Format::fill("%d", {sale}));
        // Multiplies the single price after it was cut: 259 gives 2590, not 2592.
        setText(m_pLabelSalePriceTen, ZR_Format::fill("%d", {sale * 10}));
    }

    const std::vector<p_discount>& steps = data->GetDiscountArray();
    // The layout has a fixed number of step slots. Extra steps in the data are not shown, and a
    // slot without a step only loses its open mark while its texts stay as they were.
    for (int i = 0; i < kSteps; ++i)
    {
        if (i < (int)steps.size())
        {
            setText(m_pCount[i], ZR_Format::fill("%d次", {steps[i].getThreshold()}));
            setText(m_pDiscount[i], ZR_Format::fill("%d折", {(unsigned int)steps[i].getDiscount()}));
            // A step counts as open from the exact threshold on: with a threshold of 50, the 50th
            // pray opens it.
            show(m_pOpen[i], (unsigned int)data->getPrayedTimes() >= steps[i].getThreshold());
        }
        else
        {
            show(m_pOpen[i], false);
        }
    }

    // Each redraw shows one card: the one of an earlier redraw goes first.
    if (m_pNodeGerCard)
        m_pNodeGerCard->removeAllChildrenWithCleanup(true);
    // Cleared first because the template lookup below may find nothing, and the name of the
    // earlier showcase would then remain.
    setText(m_pLabelGerName, "");
    const int showID = data->getShowID();
    // Show type 0 means the id names a general; any other value means an item. onCardClick makes
    // the same choice and has to stay in step with this one.
    if (data->getShowType() == 0)
    {
        if (GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)showID))
            setText(m_pLabelGerName, ZR_Format::fill("神将·%s", {ger->getGerName()}));
        setText(m_pLabelShowTitle, "神将展示");
        if (m_pNodeGerCard)
            if (ZR_NodeGerCard* card = ZR_NodeGerCard::createWithType((unsigned short)showID))
                m_pNodeGerCard->addChild(card);
    }
    else
    {
        if (ItemTemplete* item = ItemManager::getInstance()->getItemTempleteByID((unsigned short)showID))
            setText(m_pLabelGerName, ZR_Format::fill("神器·%s", {item->getItemName()}));
        setText(m_pLabelShowTitle, "神器展示");
        if (m_pNodeGerCard)
            if (ZR_ItemCard* card = ZR_ItemCard::create(0))
            {
                card->setItemID((unsigned short)showID);
                m_pNodeGerCard->addChild(card);
            }
    }

    // Scheduling a selector that is already scheduled only updates its interval in cocos2d-x, so
    // repeated redraws do not stack timers.
    if (!stopped)
        schedule(schedule_selector(ZR_LayerLimitTimeGod::TimeTick), 1.0f);
    // Fills the countdown now rather than a second later. The 0 tells TimeTick that this is a
    // direct call and not a timer tick.
    TimeTick(0);
}

// Counts down to the end of praying. The time left is worked out anew from the server clock on
// each call, so late or missed ticks do not add up to an error.
void ZR_LayerLimitTimeGod::TimeTick(float dt)
{
    ZR_LimitTimeGodData* data = ZR_LimitTimeGodData::getInstance();
    const int remaining = remainingTo(data->getStopTime());
    if (remaining == 0)
    {
        refreshNotice();
        unschedule(schedule_selector(ZR_LayerLimitTimeGod::TimeTick));
        // Only a real tick marks the page dirty. onResetWnd calls this method with 0, and without
        // the test each redraw after the deadline would ask for another one.
        if (dt > 0)
            dirty();
    }
    setText(m_pLabelTime, countdownFor(remaining));
    setText(m_pLabelTimeDesc, "活动结束时间：");
    if (remaining == 0)
    {
        // Removing the timer first leaves one fresh reward timer, however often a redraw comes
        // through here after the stop time.
        unschedule(schedule_selector(ZR_LayerLimitTimeGod::TimeTickReward));
        schedule(schedule_selector(ZR_LayerLimitTimeGod::TimeTickReward), 1.0f);
        // Overwrites the two labels set just above, so the claim countdown replaces the ended text
        // within the same call.
        TimeTickReward(0);
    }
}

// Counts down to the end of claiming, with the same rule for dt as TimeTick. If that time has
// passed too, it removes the timer TimeTick has just started, and the ended text stays under the
// claim caption.
void ZR_LayerLimitTimeGod::TimeTickReward(float dt)
{
    const int remaining = remainingTo(ZR_LimitTimeGodData::getInstance()->getEndTime());
    if (remaining == 0)
    {
        refreshNotice();
        unschedule(schedule_selector(ZR_LayerLimitTimeGod::TimeTickReward));
        if (dt > 0)
            dirty();
    }
    setText(m_pLabelTime, countdownFor(remaining));
    setText(m_pLabelTimeDesc, "领奖结束时间：");
}

void ZR_LayerLimitTimeGod::refreshRankShow()
{
    // All lines are hidden first, so a place missing from the new data does not keep its old name.
    for (int i = 0; i < kTickerLines; ++i)
        show(m_pTicker[i], false);
    const std::vector<p_pray_rank_show>& lines = ZR_LimitTimeGodData::getInstance()->GetRankShowArray();
    for (const p_pray_rank_show& line : lines)
    {
        // Places count from 1 and slots from 0, so place 8 fills m_pTicker[7]. The range test
        // keeps the index inside the array, and a line with no positive mark stays hidden. If two
        // lines carry the same rank, the later one is shown.
        if (line.mark <= 0 || line.rank < 1 || line.rank > kTickerLines)
            continue;
        CCLabelTTF* label = m_pTicker[line.rank - 1];
        if (!label)
            continue;
        label->setVisible(true);
        label->setString(ZR_Format::fill("%d. %s %d", {line.rank, line.roleName, line.mark}).c_str());
    }
}

// Climbs the parents to the nearest events hall and has it refresh the entry whose index is this
// page's tag, so the tag must match that index. Outside a hall nothing happens.
void ZR_LayerLimitTimeGod::refreshNotice()
{
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(node))
        {
            hall->refreshSelectByIndex(getTag());
            return;
        }
}

// Shows the rewards queued in the shared data after clearing the wait box. One reward opens the
// single window and two or more open the ten window, so the choice follows the queue and not the
// button pressed. An empty queue shows nothing.
void ZR_LayerLimitTimeGod::delayToShow(CCObject*)
{
    ZR_Message::removeALLMessage();
    ZR_LimitTimeGodData* data = ZR_LimitTimeGodData::getInstance();
    CCArray* queue = data->getRewardArray();
    // Counted before anything is taken, since showRewardFromArray is what empties the queue.
    const unsigned int queued = queue ? queue->count() : 0;
    if (queued == 1)
    {
        RewardTempleteValue* reward = data->showRewardFromArray();
        if (!reward)
            return;
        ZR_LayerRewardOne* one =
            ZR_LayerRewardOne::createGer(reward->getType(), reward->getValueID(), reward->getNumber());
        if (one)
        {
            one->setShareType(kPrayShareType);
            toScene(one);
        }
    }
    else if (queued >= 2)
    {
        CCArray* all = CCArray::create();
        // Runs until the queue gives null; the array retains each reward that is added to it.
        while (RewardTempleteValue* reward = data->showRewardFromArray())
            all->addObject(reward);
        ZR_LayerRewardTen* ten = ZR_LayerRewardTen::create(all);
        // Its buttons answer ahead of the other windows' on the scene.
        if (ten)
            zr_timed::raiseControls(ten);
        toScene(ten);
    }
}

// Put up before a request goes out. Replies 14402, 14408, 14412 and 14414 take it down directly,
// while the pray replies do so through delayToShow, and only on success.
void ZR_LayerLimitTimeGod::waitBox()
{
    ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
}

void ZR_LayerLimitTimeGod::onFreePrayClick(CCObject*)
{
    waitBox();
    // The same request as in onPrayOneClick: the page does not tell the server whether the pray is
    // free or paid.
    ZR_LimitTimeGodData::getInstance()->cs_pray_one();
}

void ZR_LayerLimitTimeGod::onPrayOneClick(CCObject*)
{
    waitBox();
    ZR_LimitTimeGodData::getInstance()->cs_pray_one();
}

void ZR_LayerLimitTimeGod::onPrayTenClick(CCObject*)
{
    waitBox();
    ZR_LimitTimeGodData::getInstance()->cs_pray_ten();
}

// Only sends the request; the rank reward window is opened by onServerMsgRecv when reply 14412
// arrives.
void ZR_LayerLimitTimeGod::onRewardClick(CCObject*, unsigned int)
{
    waitBox();
    ZR_LimitTimeGodData::getInstance()->cs_pray_rank_list();
}

void ZR_LayerLimitTimeGod::onGetRewardClicked(CCObject*, unsigned int)
{
    waitBox();
    ZR_LimitTimeGodData::getInstance()->cs_pray_get_reward();
}

// Needs nothing from the server, so it opens at once and without a wait box.
void ZR_LayerLimitTimeGod::onDetailClick(CCObject*, unsigned int)
{
    toScene(ZR_LayerLimitTimeGodHelp::create());
}

void ZR_LayerLimitTimeGod::onCardClick(CCObject*)
{
    ZR_LimitTimeGodData* data = ZR_LimitTimeGodData::getInstance();
    if (data->getShowType() == 0)
        toScene(ZR_LayerGerDetail::create((short)data->getShowID()));
    else
        toScene(ZR_LayerItemDetail::createByType((short)data->getShowID()));
}

// Handles the ids listed in kReplies. The case picks what is read from the body, and a reply
// without a body is dropped.
void ZR_LayerLimitTimeGod::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    ZR_LimitTimeGodData* god = ZR_LimitTimeGodData::getInstance();
    switch (id)
    {
    case 14402:
        ZR_Message::removeALLMessage();
        dirty();
        // The ticker is a separate request, so it is asked for again each time 14402 arrives.
        god->cs_pray_show_rank();
        break;
    case 14404:
    case 14406:
    {
        unsigned char result = 0;
        // A result other than 1, or an unreadable one, opens no pop-up. The info request below
        // goes out either way, so the counters are asked for again after a refused pray too.
        if (buffer->ReadUINT8(&result) && result == 1)
            delayToShow(nullptr);
        god->cs_pray_info();
        break;
    }
    case 14408:
        ZR_Message::removeALLMessage();
        refreshRankShow();
        break;
    case 14412:
        ZR_Message::removeALLMessage();
        toScene(ZR_LayerLimitTimeGodReward::create());
        break;
    case 14414:
    {
        ZR_Message::removeALLMessage();
        unsigned char result = 0;
        // The body is read in order: a result byte, a 16-bit flag, then the reward itself. Reading
        // moves through the buffer, so none of these steps can be skipped or swapped.
        if (!buffer->ReadUINT8(&result) || result != 1)
            break;
        unsigned short has = 0;
        if (buffer->ReadUINT16(&has) && has != 0)
            if (ZR_RewardData* reward = ZR_RewardData::create(buffer))
                reward->showReward(0);
        // Reached for every result of 1, even when the flag is 0 and no reward is shown.
        show(m_pNodeGetReward, false);
        break;
    }
    default: break;
    }
}

// Turns the callback names stored in the layout into methods while readLayout runs. The strings
// must match the layout exactly; an unknown name gives null.
SEL_MenuHandler ZR_LayerLimitTimeGod::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (strcmp(name, "onPrayOneClick") == 0)
        return menu_selector(ZR_LayerLimitTimeGod::onPrayOneClick);
    if (strcmp(name, "onPrayTenClick") == 0)
        return menu_selector(ZR_LayerLimitTimeGod::onPrayTenClick);
    if (strcmp(name, "onFreePrayClick") == 0)
        return menu_selector(ZR_LayerLimitTimeGod::onFreePrayClick);
    if (strcmp(name, "onCardClick") == 0)
        return menu_selector(ZR_LayerLimitTimeGod::onCardClick);
    return nullptr;
}

// The counterpart for control buttons, whose handlers also take an event argument. A handler moved
// between a menu item and a control button has to change both its signature and its resolver.
SEL_CCControlHandler ZR_LayerLimitTimeGod::onResolveCCBCCControlSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (strcmp(name, "onRewardClick") == 0)
        return cccontrol_selector(ZR_LayerLimitTimeGod::onRewardClick);
    if (strcmp(name, "onDetailClick") == 0)
        return cccontrol_selector(ZR_LayerLimitTimeGod::onDetailClick);
    if (strcmp(name, "onGetRewardClicked") == 0)
        return cccontrol_selector(ZR_LayerLimitTimeGod::onGetRewardClicked);
    return nullptr;
}

// Called for each named node while the layout is read. Names are tried in turn and the first match
// ends the search; what is left goes to the base class.
bool ZR_LayerLimitTimeGod::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    if (bind(name, "m_pNodeFree", pNode, m_pNodeFree) || bind(name, "m_pNodePay", pNode, m_pNodePay) ||
        bind(name, "m_pLabelFreeTimes", pNode, m_pLabelFreeTimes) ||
        bind(name, "m_pLabelTotlePray", pNode, m_pLabelTotlePray) ||
        bind(name, "m_pLabelReturn", pNode, m_pLabelReturn) ||
        bind(name, "m_pLabelTodayPayTimes", pNode, m_pLabelTodayPayTimes) ||
        bind(name, "m_pLabelNowRank", pNode, m_pLabelNowRank) || bind(name, "m_pLabelTime", pNode, m_pLabelTime) ||
        bind(name, "m_pLabelTimeDesc", pNode, m_pLabelTimeDesc) ||
        bind(name, "m_pLabelOrgPriceOne", pNode, m_pLabelOrgPriceOne) ||
        bind(name, "m_pLabelSalePriceOne", pNode, m_pLabelSalePriceOne) ||
        bind(name, "m_pNodeSaleOne", pNode, m_pNodeSaleOne) ||
        bind(name, "m_pLabelOrgPriceTen", pNode, m_pLabelOrgPriceTen) ||
        bind(name, "m_pLabelSalePriceTen", pNode, m_pLabelSalePriceTen) ||
        bind(name, "m_pNodeSaleTen", pNode, m_pNodeSaleTen) ||
        bind(name, "m_pNodeGetReward", pNode, m_pNodeGetReward) ||
        bind(name, "m_pGetRewardBtn", pNode, m_pGetRewardBtn) ||
        bind(name, "m_pSpriteGerPic", pNode, m_pSpriteGerPic) ||
        bind(name, "m_pNodeGerCard", pNode, m_pNodeGerCard) ||
        bind(name, "m_pLabelGerName", pNode, m_pLabelGerName) ||
        bind(name, "m_pLabelShowTitle", pNode, m_pLabelShowTitle))
        return true;
    for (int i = 0; i < kSteps; ++i)
    {
        // Layout names count from 1 and the arrays from 0: slot 0 takes count_1, discount_1 and
        // open1, the last without an underscore.
        const std::string n = std::to_string(i + 1);
        if (bind(name, ("count_" + n).c_str(), pNode, m_pCount[i]) ||
            bind(name, ("discount_" + n).c_str(), pNode, m_pDiscount[i]) ||
            bind(name, ("open" + n).c_str(), pNode, m_pOpen[i]))
            return true;
    }
    // The ticker names follow the same rule, so m_pLabelLB1 is slot 0, the line for first place.
    for (int i = 0; i < kTickerLines; ++i)
        if (bind(name, ("m_pLabelLB" + std::to_string(i + 1)).c_str(), pNode, m_pTicker[i]))
            return true;
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
