/*
 * Runs the firecracker event page: counters, price, discount steps with a progress bar, countdown
 * and the buttons that send requests. The numbers live in ZR_FireCrackerManager; the page asks for
 * them in init() and draws them from there. Replies reach onServerMsgRecv(), which redraws or
 * opens a window on the hall above this page. A tick each second moves the countdown and checks
 * the phase of the event; when the event is over it has the whole hall rebuilt, which ends this
 * page. Registrations with the socket client must be undone in the destructor.
 */
#include "ZR_MainLayerFireCracker.h"
#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "CCDirector.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include <algorithm>
#include <vector>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_LayerBlessTenTimes.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRank.h"
#include "Game/TimedEvents/ZR_LayerFireCrackerRuleDetail.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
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

const char* const kLayout = "ccbfiles/obj_event_fire1.ccbi";
const float kWaitSeconds = 15.0f;
const unsigned short kOpenReply = 13102;
const unsigned short kSyncPush = 13104;
const unsigned short kSetOffReply = 13107;
const unsigned short kRankReply = 13109;
const unsigned short kRewardReply = 13112;
// kRankReply is left out: the page listens for it only between a click on the rank button and its
// answer.
const unsigned short kPageReplies[] = {kOpenReply, kSyncPush, kSetOffReply, kRewardReply};
// A bundle count from the server never allocates more than this.
const unsigned short kMostBundles = 100;

// Accepts null, because a layout may leave out a node; the redraw methods below rely on that.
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

// Goes up before a request. The set-off, rank and reward replies clear it in onServerMsgRecv()
// with removeALLMessage().
void waitBox()
{
    ZR_Message::sharedZR_Message()->showMessage("", kWaitSeconds);
}

}  // namespace

ZR_MainLayerFireCracker::ZR_MainLayerFireCracker()
    : label_server_setoff_times(nullptr)
    , sprite_firecracker(nullptr)
    , self_setoff_times(nullptr)
    , node_current_price(nullptr)
    , node_original_price(nullptr)
    , label_current_price(nullptr)
    , label_original_price(nullptr)
    , price_underline(nullptr)
    , label_time_left(nullptr)
    , time_desc(nullptr)
    , node_get_reward(nullptr)
    , progress_bar(nullptr)
    , return_gold(nullptr)
    , ger_reward_btn(nullptr)
    , price_cost_node(nullptr)
    , m_bBarMeasured(false)
    , m_barX(0)
    , m_barY(0)
    , m_barWidth(0)
    , m_barHeight(0)
    , m_bRankPending(false)
    , m_bLeaving(false)
{
    for (int i = 0; i < kStepMarks; ++i)
    {
        m_pOpen[i] = nullptr;
        m_pClose[i] = nullptr;
        m_pDiscount[i] = nullptr;
        m_pCount[i] = nullptr;
    }
    // Registered before init() sends the first request, so that its reply finds the page
    // listening.
    SocketClient* socket = SocketClient::getInstance();
    for (unsigned short id : kPageReplies)
        socket->registerResponseObject(id, callfuncND_selector(ZR_MainLayerFireCracker::onServerMsgRecv), this);
}

ZR_MainLayerFireCracker::~ZR_MainLayerFireCracker()
{
    CC_SAFE_RELEASE(label_server_setoff_times);
    CC_SAFE_RELEASE(sprite_firecracker);
    CC_SAFE_RELEASE(self_setoff_times);
    CC_SAFE_RELEASE(node_current_price);
    CC_SAFE_RELEASE(node_original_price);
    CC_SAFE_RELEASE(label_current_price);
    CC_SAFE_RELEASE(label_original_price);
    CC_SAFE_RELEASE(price_underline);
    CC_SAFE_RELEASE(label_time_left);
    CC_SAFE_RELEASE(time_desc);
    CC_SAFE_RELEASE(node_get_reward);
    CC_SAFE_RELEASE(progress_bar);
    CC_SAFE_RELEASE(return_gold);
    CC_SAFE_RELEASE(ger_reward_btn);
    CC_SAFE_RELEASE(price_cost_node);
    for (int i = 0; i < kStepMarks; ++i)
    {
        CC_SAFE_RELEASE(m_pOpen[i]);
        CC_SAFE_RELEASE(m_pClose[i]);
        CC_SAFE_RELEASE(m_pDiscount[i]);
        CC_SAFE_RELEASE(m_pCount[i]);
    }
    // After logout the socket client is gone: asking for it would make a new one.
    if (SocketClient::isAlive())
    {
        // hasInstance() keeps this from creating a manager just to send the close request.
        if (ZR_FireCrackerManager::hasInstance())
            ZR_FireCrackerManager::getInstance()->cs_firecracker_close();
        SocketClient* socket = SocketClient::getInstance();
        for (unsigned short id : kPageReplies)
            socket->unregisterResponseObject(id, this);
        // Registered on demand in onRankbarClick(); the flag is still set when the page goes
        // before the answer arrives.
        if (m_bRankPending)
            socket->unregisterResponseObject(kRankReply, this);
    }
}

ZR_MainLayerFireCracker* ZR_MainLayerFireCracker::create()
{
    ZR_MainLayerFireCracker* page = new ZR_MainLayerFireCracker();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_MainLayerFireCracker::init()
{
    if (!CCLayer::init())
        return false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // The counters and prices aren't filled in here: the 13102 reply leads to onResetWnd(), which
    // draws them.
    schedule(schedule_selector(ZR_MainLayerFireCracker::updateTime), 1.0f);
    ZR_FireCrackerManager::getInstance()->cs_firecracker_open();
    return true;
}

// Splits seconds by remainders: 93784 is 1 day (86400), 2 hours (7200), 3 minutes (180) and 4
// seconds, shown as 01天02时03分04秒. The caller keeps negative values out.
std::string ZR_MainLayerFireCracker::countdownFor(long left)
{
    return ZR_Format::fill("%02ld天%02ld时%02ld分%02ld秒",
                           {left / 86400, left % 86400 / 3600, left % 3600 / 60, left % 60});
}

// The bar has three equal parts. With full 300, thresholds 100 and 200, index 0 and count 150, the
// first part is filled (100) and the second half filled (50), giving 150. Before the first step, a
// count of 50 towards 100 gives 50.
float ZR_MainLayerFireCracker::progressWidth(float full, unsigned int count, int index, const p_discount* current,
                                            const p_discount* next)
{
    const float third = full / 3.0f;
    double width = 0;
    // No next step gives an empty bar; the same object as current and next gives a full one. The
    // comparison is of pointers, not of thresholds.
    if (!next)
        width = 0;
    else if (next == current)
        width = full;
    else if (!current)
        width = next->getThreshold() > 0 ? (double)third * count / next->getThreshold() : 0;
    else
    {
        // Subtracted as doubles, so a count below the current threshold gives a negative way
        // instead of wrapping around. Equal thresholds add nothing, which avoids a division by
        // zero.
        const double span = (double)next->getThreshold() - (double)current->getThreshold();
        const double way = (double)count - (double)current->getThreshold();
        width = (double)(index + 1) * third + (span > 0 ? third * way / span : 0);
    }
    // Keeps the result inside the bar: index 2 already starts at the full width, so any progress
    // past it is cut off.
    return (float)std::min<double>(std::max<double>(width, 0), full);
}

void ZR_MainLayerFireCracker::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_FireCrackerManager* manager = ZR_FireCrackerManager::getInstance();
    if (ger_reward_btn)
    {
        // Visible and enabled only if a reward can be claimed and hasn't been yet; in the other
        // cases the button is hidden.
        if (manager->getCouldGetReward())
        {
            ger_reward_btn->setVisible(true);
            if (manager->getHasGotReward())
                ger_reward_btn->setVisible(false);
            else
                ger_reward_btn->setEnabled(true);
        }
        else
        {
            ger_reward_btn->setVisible(false);
        }
    }
    updateSetoffNumber();
    updatePrice();
    updateDiscount();
}

// The caller must pass a mark from 0 to kStepMarks - 1, as the index isn't checked here.
void ZR_MainLayerFireCracker::setStep(int mark, bool open)
{
    // A mark pairs two nodes; with one of them missing it stays as laid out.
    if (!m_pOpen[mark] || !m_pClose[mark])
        return;
    m_pOpen[mark]->setVisible(open);
    m_pClose[mark]->setVisible(!open);
}

// Answers from the node's visibility, not from a stored flag. A mark out of range or without its
// node counts as closed.
bool ZR_MainLayerFireCracker::isStepOpen(int mark)
{
    return inRange(mark) && m_pOpen[mark] && m_pOpen[mark]->isVisible();
}

// Takes the untouched texture rect once. updateSetoffNumber() shortens that rect, so measuring
// again after a draw at 150 of 300 would take 150 for the full width.
void ZR_MainLayerFireCracker::measureBar()
{
    if (m_bBarMeasured || !progress_bar)
        return;
    const CCRect rect = progress_bar->getTextureRect();
    m_barX = rect.origin.x;
    m_barY = rect.origin.y;
    m_barWidth = rect.size.width;
    m_barHeight = rect.size.height;
    m_bBarMeasured = true;
}

float ZR_MainLayerFireCracker::getBarFullWidth()
{
    measureBar();
    return m_barWidth;
}

void ZR_MainLayerFireCracker::updateSetoffNumber()
{
    ZR_FireCrackerManager* manager = ZR_FireCrackerManager::getInstance();
    setText(label_server_setoff_times, ZR_Format::fill("%d", {manager->getServerSetoffNumber()}));
    setText(self_setoff_times, ZR_Format::fill("%d", {manager->getSetOffNumber()}));
    setText(return_gold, ZR_Format::fill("%d", {(unsigned int)manager->getReturnGold()}));

    // Steps up to the current one are open: index 1 opens marks 0 and 1 and closes the rest, a
    // negative index closes them all.
    const int current = manager->getNowDiscount();
    for (int i = 0; i < kStepMarks; ++i)
        setStep(i, current >= 0 && i <= current);

    if (!progress_bar)
        return;
    measureBar();
    const float width = progressWidth(m_barWidth, manager->getServerSetoffNumber(), current,
                                      manager->getCurrentDiscount(), manager->getNextDiscount());
    // Cuts the texture instead of scaling it: origin and height stay, only the width follows the
    // progress.
    progress_bar->setTextureRect(CCRect(m_barX, m_barY, width, m_barHeight));
}

void ZR_MainLayerFireCracker::updatePrice()
{
    ZR_FireCrackerManager* manager = ZR_FireCrackerManager::getInstance();
    show(price_cost_node, !manager->getIsRewardTime());
    const unsigned int marked = manager->getMarkedPrice();
    const unsigned int traded = manager->getCurrentTradedPrice();
    show(node_original_price, true);
    setText(label_original_price, ZR_Format::fill("%d/次", {marked}));
    // Different prices show both, together with price_underline: marked 20 and traded 16 read 20/次
    // and 16/次. Equal prices show only the marked one.
    const bool discounted = marked != traded;
    show(node_current_price, discounted);
    show(price_underline, discounted);
    if (discounted)
        setText(label_current_price, ZR_Format::fill("%d/次", {traded}));
}

void ZR_MainLayerFireCracker::updateDiscount()
{
    CCArray* steps = CCArray::create();
    if (!ZR_FireCrackerManager::getInstance()->getDiscountList(steps))
        return;
    // Stops at the shorter of the list and the marks, so extra steps aren't drawn and extra marks
    // keep their text.
    for (unsigned int i = 0; i < steps->count() && i < (unsigned int)kStepMarks; ++i)
    {
        p_discount* step = static_cast<p_discount*>(steps->objectAtIndex(i));
        setText(m_pDiscount[i], ZR_Format::fill("%d折", {(unsigned int)step->getDiscount()}));
        setText(m_pCount[i], ZR_Format::fill("%d次", {step->getThreshold()}));
    }
}

// Sorts the event into one of four states: closed by the manager, reward time, past the close
// time, or still setting off. The first and third end in rebuildHall() and must return at once,
// since the page may be gone from the scene by then.
void ZR_MainLayerFireCracker::updateTime(float)
{
    // rebuildHall() may already have replaced the page; a late tick must not start that again.
    if (m_bLeaving)
        return;
    ZR_FireCrackerManager* manager = ZR_FireCrackerManager::getInstance();
    const long long now = SocketClient::getInstance()->getServerTime();
    if (manager->getIsClose())
    {
        setText(time_desc, "活动已结束，敬请关注最新活动公告");
        show(label_time_left, false);
        show(node_get_reward, false);
        show(sprite_firecracker, false);
        rebuildHall();
        return;
    }
    show(label_time_left, true);
    long long left = 0;
    if (manager->getIsRewardTime())
    {
        show(price_cost_node, false);
        setText(time_desc, "距离领奖结束时间还有");
        show(node_get_reward, true);
        show(sprite_firecracker, false);
        left = (long long)manager->getCloseTime() - now;
    }
    else if (now >= (long long)manager->getCloseTime())
    {
        // The manager doesn't report the close yet, so the page sets its status before the hall is
        // rebuilt.
        manager->setStatus(false);
        rebuildHall();
        return;
    }
    else
    {
        left = (long long)manager->getRewardTime() - now;
        show(sprite_firecracker, true);
        show(node_get_reward, false);
        // Setting off has run out by the clock while the manager doesn't report reward time yet,
        // so the state is requested again: reward time 1000 at server time 1000 leaves 0.
        if (left < 1)
        {
            waitBox();
            manager->cs_firecracker_open();
        }
    }
    // A negative rest isn't drawn; the label keeps its last text.
    if (left >= 0)
        setText(label_time_left, countdownFor((long)left));
}

// Climbs from the parent upwards to the nearest hall. Null while the page is outside one, so
// callers check before opening a window.
ZR_LayerAllEvent* ZR_MainLayerFireCracker::hall()
{
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerAllEvent* found = dynamic_cast<ZR_LayerAllEvent*>(node))
            return found;
    return nullptr;
}

void ZR_MainLayerFireCracker::rebuildHall()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    // Without the main scene's layer the page stays and m_bLeaving remains false, so the next tick
    // can try again.
    if (!hub)
        return;
    // The new hall destroys this page: nothing of it runs afterwards.
    m_bLeaving = true;
    unschedule(schedule_selector(ZR_MainLayerFireCracker::updateTime));
    // Holds the page through enterLayer(), which would otherwise destroy it while its own method
    // is still running. After release() no member may be used, neither here nor in the caller.
    retain();
    hub->enterLayer(kMainLayerAllEvent, kSubLayerEventHall, false);
    release();
}

void ZR_MainLayerFireCracker::onSetOffClicked(CCObject*)
{
    waitBox();
    // The argument is a choice, not a count: 1 here, 2 for ten times.
    ZR_FireCrackerManager::getInstance()->cs_firecracker_setoff(1);
}

void ZR_MainLayerFireCracker::onSetOffTenTimesClicked(CCObject*)
{
    waitBox();
    ZR_FireCrackerManager::getInstance()->cs_firecracker_setoff(2);
}

void ZR_MainLayerFireCracker::onRankbarClick(CCObject*, unsigned int)
{
    // A second click before the answer must not register the page twice. Registration comes before
    // the request so that the reply isn't missed.
    if (!m_bRankPending)
        SocketClient::getInstance()->registerResponseObject(
            kRankReply, callfuncND_selector(ZR_MainLayerFireCracker::onServerMsgRecv), this);
    m_bRankPending = true;
    waitBox();
    ZR_FireCrackerManager::getInstance()->cs_firecracker_rank();
}

void ZR_MainLayerFireCracker::onRuleViewClick(CCObject*, unsigned int)
{
    ZR_LayerAllEvent* host = hall();
    ZR_LayerFireCrackerRuleDetail* rules = host ? ZR_LayerFireCrackerRuleDetail::create() : nullptr;
    if (!rules)
        return;
    rules->setTag(ZR_LayerAllEvent::kTimedWindowTag);
    host->addChild(rules);
}

void ZR_MainLayerFireCracker::onGetRewardClicked(CCObject*, unsigned int)
{
    waitBox();
    ZR_FireCrackerManager::getInstance()->cs_firecracker_get_reward();
}

void ZR_MainLayerFireCracker::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    // The bodies of this reply and the next aren't read here: the page redraws from the manager's
    // values.
    case kOpenReply: onResetWnd(); break;
    case kSyncPush:
        updateDiscount();
        updateSetoffNumber();
        break;
    case kSetOffReply:
        // Cleared before the handler runs, so that a message the handler shows isn't removed as
        // well.
        ZR_Message::removeALLMessage();
        sc_firecracker_setoff(buffer);
        break;
    case kRankReply:
        ZR_Message::removeALLMessage();
        sc_firecracker_rank();
        break;
    case kRewardReply:
        ZR_Message::removeALLMessage();
        sc_firecracker_get_reward(buffer);
        break;
    default: break;
    }
}

void ZR_MainLayerFireCracker::sc_firecracker_setoff(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    switch (result)
    {
    case 1: break;
    case 2: ZR_Message::sharedZR_Message()->showMessage("失败，不在活动时间内哦"); return;
    case 3: ZR_Message::sharedZR_Message()->showMessage("失败，元宝不足"); return;
    case 4: ZR_Message::sharedZR_Message()->showMessage("失败，未知原因"); return;
    default: return;
    }
    unsigned int own = 0;
    unsigned short returned = 0;
    unsigned char could = 0;
    unsigned short count = 0;
    // own, returned and could are read only to reach the bundle count; the counters drawn below
    // come from the manager.
    buffer->ReadUINT32(&own);
    buffer->ReadUINT16(&returned);
    buffer->ReadUINT8(&could);
    buffer->ReadUINT16(&count);
    CCArray* bundles = CCArray::create();
    // Stops at the sent count, at kMostBundles or at the first bundle that can't be created: a
    // count of 500 gives at most 100.
    for (unsigned short i = 0; i < count && i < kMostBundles; ++i)
    {
        ZR_RewardData* bundle = ZR_RewardData::create(buffer);
        if (!bundle)
            break;
        bundles->addObject(bundle);
    }

    ZR_LayerWindow* window = nullptr;
    // The number of bundles read picks the window, not the button that was pressed: one goes to
    // ZR_LayerRewardMore as its separate entries, several go to ZR_LayerBlessTenTimes.
    if (bundles->count() == 1)
    {
        CCArray* entries = CCArray::create();
        static_cast<ZR_RewardData*>(bundles->objectAtIndex(0))->convert2TemplateValueArray(entries);
        window = ZR_LayerRewardMore::create(entries);
    }
    else if (bundles->count() > 1)
    {
        ZR_LayerBlessTenTimes* results = ZR_LayerBlessTenTimes::create();
        if (results)
            results->setRewardContainer(bundles);
        window = results;
    }
    // A success without bundles has nothing to show: the counters redraw below.
    if (window)
        if (ZR_LayerAllEvent* host = hall())
            host->pushLayer(window, false);
    updateSetoffNumber();
    updatePrice();
}

void ZR_MainLayerFireCracker::sc_firecracker_rank()
{
    // One answer ends the listening; the cleared flag lets the next click register again and
    // spares the destructor a second unregister.
    if (m_bRankPending && SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kRankReply, this);
    m_bRankPending = false;
    ZR_LayerAllEvent* host = hall();
    ZR_LayerFireCrackerRank* rank = host ? ZR_LayerFireCrackerRank::create() : nullptr;
    if (!rank)
        return;
    rank->setTag(ZR_LayerAllEvent::kTimedWindowTag);
    host->addChild(rank);
}

void ZR_MainLayerFireCracker::sc_firecracker_get_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    CCLog("zr_log_ getReward result = %d", result);
    switch (result)
    {
    case 1:
    {
        unsigned short has = 0;
        // A non-zero marker says that a reward follows; with zero the claim succeeds without
        // showing one.
        if (buffer->ReadUINT16(&has) && has != 0)
            if (ZR_RewardData* reward = ZR_RewardData::create(buffer))
                reward->showReward(0);
        show(ger_reward_btn, false);
        break;
    }
    case 2: ZR_Message::sharedZR_Message()->showMessage("失败，不在活动时间内"); break;
    case 3: ZR_Message::sharedZR_Message()->showMessage("失败，不在领奖排行榜内"); break;
    case 4: ZR_Message::sharedZR_Message()->showMessage("失败，已经领取了奖励"); break;
    case 5: ZR_Message::sharedZR_Message()->showMessage("失败，未知原因"); break;
    default: break;
    }
}

// Handlers of menu items take one argument; those of controls take two and are resolved in the
// next method. A name must match the layout's spelling exactly, or null is returned.
SEL_MenuHandler ZR_MainLayerFireCracker::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (strcmp(name, "onSetOffClicked") == 0)
        return menu_selector(ZR_MainLayerFireCracker::onSetOffClicked);
    if (strcmp(name, "onSetOffTenTimesClicked") == 0)
        return menu_selector(ZR_MainLayerFireCracker::onSetOffTenTimesClicked);
    return nullptr;
}

SEL_CCControlHandler ZR_MainLayerFireCracker::onResolveCCBCCControlSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (strcmp(name, "onRankbarClick") == 0)
        return cccontrol_selector(ZR_MainLayerFireCracker::onRankbarClick);
    if (strcmp(name, "onRuleViewClick") == 0)
        return cccontrol_selector(ZR_MainLayerFireCracker::onRuleViewClick);
    if (strcmp(name, "onGetRewardClicked") == 0)
        return cccontrol_selector(ZR_MainLayerFireCracker::onGetRewardClicked);
    return nullptr;
}

bool ZR_MainLayerFireCracker::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    // The chain ends at the first bind() that accepts the name, so the later names aren't tried.
    if (bind(name, "label_server_setoff_times", pNode, label_server_setoff_times) ||
        bind(name, "sprite_firecracker", pNode, sprite_firecracker) ||
        bind(name, "self_setoff_times", pNode, self_setoff_times) ||
        bind(name, "node_current_price", pNode, node_current_price) ||
        bind(name, "node_original_price", pNode, node_original_price) ||
        bind(name, "label_current_price", pNode, label_current_price) ||
        bind(name, "label_original_price", pNode, label_original_price) ||
        bind(name, "price_underline", pNode, price_underline) ||
        bind(name, "label_time_left", pNode, label_time_left) || bind(name, "time_desc", pNode, time_desc) ||
        bind(name, "node_get_reward", pNode, node_get_reward) || bind(name, "progress_bar", pNode, progress_bar) ||
        bind(name, "return_gold", pNode, return_gold) || bind(name, "ger_reward_btn", pNode, ger_reward_btn) ||
        bind(name, "price_cost_node", pNode, price_cost_node))
        return true;
    for (int i = 0; i < kStepMarks; ++i)
    {
        // Layout names count from 1, the arrays from 0: open1, close1, discount_1 and count_1 go
        // to index 0.
        const std::string n = std::to_string(i + 1);
        if (bind(name, ("open" + n).c_str(), pNode, m_pOpen[i]) ||
            bind(name, ("close" + n).c_str(), pNode, m_pClose[i]) ||
            bind(name, ("discount_" + n).c_str(), pNode, m_pDiscount[i]) ||
            bind(name, ("count_" + n).c_str(), pNode, m_pCount[i]))
            return true;
    }
    return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}
