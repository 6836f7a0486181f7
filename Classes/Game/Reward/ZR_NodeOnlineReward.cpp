/*
 * Draws the online reward entry from the state held by ZR_OnlineRewardData, keeping none of that
 * state itself. A 14102 reply, or the kOnlineRewardMessage notification, ends in dirty(), and
 * onResetWnd then decides between countdown, "full" timeline and hidden. While time is left, a
 * one-second schedule runs TimeTick, which refreshes the labels and stops itself once the deadline
 * has passed. A tap is handed on to the target set with SetCallBack.
 */
#include "ZR_NodeOnlineReward.h"

#include "CCBReader/CCBAnimationManager.h"
#include "SocketClient.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "support/CCNotificationCenter.h"

#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_reward_online.ccbi";
const unsigned short kInfoReply = 14102;

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace

ZR_NodeOnlineReward::ZR_NodeOnlineReward()
    : m_pAnimationManager(nullptr)
    , m_pLabelTime(nullptr)
    , m_pLabelTake(nullptr)
    , m_pTarget(nullptr)
    , m_pCallback(nullptr)
{
    SocketClient::getInstance()->registerResponseObject(
        kInfoReply, callfuncND_selector(ZR_NodeOnlineReward::onServerMsgRecv), this);
}

ZR_NodeOnlineReward::~ZR_NodeOnlineReward()
{
    // The notification center does not retain its observers, so the entry has to leave it before
    // its memory goes.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
    // These pointers each stand for a reference the node owns, so whatever fills them must retain
    // the object.
    CC_SAFE_RELEASE(m_pAnimationManager);
    CC_SAFE_RELEASE(m_pLabelTime);
    CC_SAFE_RELEASE(m_pLabelTake);
}

ZR_NodeOnlineReward* ZR_NodeOnlineReward::create()
{
    ZR_NodeOnlineReward* window = new ZR_NodeOnlineReward();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    // A failed init has not reached autorelease, so the node is deleted directly; the destructor
    // also undoes the registration made in the constructor.
    delete window;
    return nullptr;
}

bool ZR_NodeOnlineReward::init()
{
    if (!CCLayer::init())
        return false;
    setTag(kZRNodeOnlineRewardTag);
    CCNode* root = zr_window::readLayout(kLayout, this, &m_pAnimationManager);
    if (!root)
        return false;
    addChild(root);
    // Comes after the layout is read because it writes to the labels bound there. The zero dt
    // marks a direct call, which never ends in dirty().
    TimeTick(0);
    onResetWnd();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(ZR_NodeOnlineReward::RefreshMessageCallback), kOnlineRewardMessage, nullptr);
    return true;
}

bool ZR_NodeOnlineReward::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode))
        return true;
    using zr_window::bind;
    return bind(name, "m_pLabelTime", pNode, m_pLabelTime) || bind(name, "m_pLabelTake", pNode, m_pLabelTake);
}

SEL_MenuHandler ZR_NodeOnlineReward::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onTitleRewardClicked", ZR_NodeOnlineReward::onButtonClick);
    return nullptr;
}

SEL_CCControlHandler ZR_NodeOnlineReward::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_NodeOnlineReward::SetCallBack(CCObject* target, SEL_CallFunc callback)
{
    // The target is not retained: it must outlive this node, or be cleared by another call with
    // null.
    m_pTarget = target;
    m_pCallback = callback;
}

void ZR_NodeOnlineReward::onButtonClick(CCObject*)
{
    if (m_pTarget && m_pCallback)
        (m_pTarget->*m_pCallback)();
}

void ZR_NodeOnlineReward::TimeTick(float dt)
{
    long long left = ZR_OnlineRewardData::getInstance()->secondsLeft();
    // The schedule stops below zero, not at zero. With 1 second left the countdown shows; at 0 the
    // take label replaces it; at -1 the tick unschedules itself and asks for a refresh, which
    // picks the "full" timeline.
    if (left < 0)
    {
        left = 0;
        unschedule(schedule_selector(ZR_NodeOnlineReward::TimeTick));
        if (dt > 0)
            dirty();
    }
    if (m_pLabelTime)
    {
        m_pLabelTime->setString(ZR_OnlineRewardData::countdownText(left).c_str());
        m_pLabelTime->setVisible(left > 0);
    }
    setShown(m_pLabelTake, left < 1);
}

void ZR_NodeOnlineReward::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    ZR_OnlineRewardData* data = ZR_OnlineRewardData::getInstance();
    const long long left = data->secondsLeft();
    if (left >= 1)
    {
        // Dropping the old schedule first restarts the one-second interval and keeps a single tick
        // running however often the window is reset.
        unschedule(schedule_selector(ZR_NodeOnlineReward::TimeTick));
        schedule(schedule_selector(ZR_NodeOnlineReward::TimeTick), 1.0f);
        TimeTick(0);
    }
    if (!data->getHasReward())
    {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (m_pAnimationManager)
    {
        const char* sequence = left < 1 ? "full" : "empty";
        const int id = m_pAnimationManager->getSequenceId(sequence);
        // An id below zero means the layout has no timeline of that name; running it anyway would
        // trip an assertion in the animation manager.
        if (id >= 0)
        {
            m_pAnimationManager->setAutoPlaySequenceId(id);
            m_pAnimationManager->runAnimationsForSequenceNamed(sequence);
        }
    }
}

void ZR_NodeOnlineReward::RefreshMessageCallback(CCObject*)
{
    dirty();
}

void ZR_NodeOnlineReward::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Only the id is checked here; the fields of the reply are decoded by ZR_OnlineRewardData.
    if (zr_replyBody(data, &id) && id == kInfoReply)
        dirty();
}
