/*
 * Shows the hours of three daily energy windows and lets the player claim while one is open and
 * unclaimed. The window data stays in ZR_MoneyEevntManager; the page keeps only layout nodes and
 * two flags. onResetWnd fills the labels, then either starts a one-second timeTick for windows of
 * the current day or disables the button and requests new windows once. timeTick decides from the
 * server clock whether the button is enabled. A click sends the claim, and onServerMsgRecv reports
 * its result; both replies it handles end in dirty().
 */
#include "ZR_LayerEventRecoveryEnergy.h"

#include <ctime>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_MoneyEevntManager.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "particle_nodes/CCParticleSystemQuad.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_en1.ccbi";
// Both reply ids are registered in the constructor with one handler, which tells them apart by id.
// Each needs its matching unregister call in the destructor.
const unsigned short kEnergyReply = 11944;
const unsigned short kClaimReply = 10127;
// Seconds between ticks. The slow rate runs from init until onResetWnd first finds windows of the
// current day; the fast rate then stays for the life of the page.
const float kSlowTick = 10.0f;
const float kFastTick = 1.0f;
const int kWindows = 3;

struct tm localOf(int seconds)
{
    // Going through unsigned int keeps a time above 0x7FFFFFFF positive where time_t has 64 bits;
    // a direct cast would land before 1970.
    const time_t t = (time_t)(unsigned int)seconds;
    struct tm out = {};
    // localtime_r writes to the caller's struct, so windowsAreToday can hold two results at once.
    // The hours and days follow the device's time zone.
    localtime_r(&t, &out);
    return out;
}

// The energy one claim gives, as window 0 states it for all three.
int claimEnergy()
{
    // An energy of 50 with a multiple of 2 gives 100. Without window 0 the result is 0, so the
    // labels read 0 until the data arrives.
    ZR_MoneyEventEnergy* first = ZR_MoneyEevntManager::getInstance()->getEventEnergyByIndex(0);
    return first ? (int)first->getEnergy() * (int)first->getMultiple() : 0;
}

// The windows belong to the local day of the server clock (window 0's start decides).
bool windowsAreToday(unsigned int now)
{
    ZR_MoneyEventEnergy* first = ZR_MoneyEevntManager::getInstance()->getEventEnergyByIndex(0);
    // Missing data counts as another day, which leads onResetWnd to request the windows.
    if (!first)
        return false;
    const struct tm today = localOf((int)now);
    const struct tm start = localOf(first->getStartTime());
    // The day of the year repeats every year, so the year has to match too.
    return today.tm_year == start.tm_year && today.tm_yday == start.tm_yday;
}

// One open, unclaimed window is enough, and missing windows are skipped. The calendar day is not
// checked here, so timeTick pairs this with windowsAreToday.
bool canClaim(unsigned int now)
{
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    for (int i = 0; i < kWindows; ++i)
    {
        ZR_MoneyEventEnergy* window = events->getEventEnergyByIndex(i);
        if (window && window->isOpenAt(now) && window->getIsGet() == 0)
            return true;
    }
    return false;
}

}  // namespace

// The node pointers must start null: the layout may leave some unbound, and both the drawing code
// and the destructor test for that.
ZR_LayerEventRecoveryEnergy::ZR_LayerEventRecoveryEnergy()
    : m_pRecoveryEnerger(nullptr), m_pBtGet(nullptr), m_pTime1(nullptr), m_pTime2(nullptr), m_pTime3(nullptr),
      m_pParticle(nullptr), m_pNodeTimes(nullptr), m_pEffect0(nullptr), m_pEffect1(nullptr), m_bAskedToday(false),
      m_bFastTick(false)
{
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kEnergyReply, callfuncND_selector(ZR_LayerEventRecoveryEnergy::onServerMsgRecv),
                                   this);
    client->registerResponseObject(kClaimReply, callfuncND_selector(ZR_LayerEventRecoveryEnergy::onServerMsgRecv),
                                   this);
}

ZR_LayerEventRecoveryEnergy::~ZR_LayerEventRecoveryEnergy()
{
    // Unregistering needs a live socket client; the node references below are given up either way.
    if (SocketClient::isAlive())
    {
        SocketClient::getInstance()->unregisterResponseObject(kEnergyReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kClaimReply, this);
    }
    CC_SAFE_RELEASE(m_pRecoveryEnerger);
    CC_SAFE_RELEASE(m_pBtGet);
    CC_SAFE_RELEASE(m_pTime1);
    CC_SAFE_RELEASE(m_pTime2);
    CC_SAFE_RELEASE(m_pTime3);
    CC_SAFE_RELEASE(m_pParticle);
    CC_SAFE_RELEASE(m_pNodeTimes);
    CC_SAFE_RELEASE(m_pEffect0);
    CC_SAFE_RELEASE(m_pEffect1);
}

// After autorelease the caller must add the page to a parent or retain it to keep it. A page whose
// init fails was never autoreleased, so it is deleted directly, and its destructor undoes the
// registrations.
ZR_LayerEventRecoveryEnergy* ZR_LayerEventRecoveryEnergy::create()
{
    ZR_LayerEventRecoveryEnergy* page = new ZR_LayerEventRecoveryEnergy();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerEventRecoveryEnergy::init()
{
    if (!CCLayer::init())
        return false;
    // Passing this lets the reader bind the members through onAssignCCBMemberVariable, so they are
    // ready for the lines below. Without a layout they stay null and init still succeeds.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    if (m_pParticle)
        m_pParticle->setVisible(false);
    if (m_pEffect0)
        m_pEffect0->setVisible(false);
    if (m_pEffect1)
        m_pEffect1->setVisible(false);
    // Must come before onResetWnd, which may replace this timer with the fast one. In the other
    // order the slow interval would return while m_bFastTick is already set.
    schedule(schedule_selector(ZR_LayerEventRecoveryEnergy::timeTick), kSlowTick);
    onResetWnd();
    return true;
}

void ZR_LayerEventRecoveryEnergy::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    int hours[kWindows][2] = {};
    for (int i = 0; i < kWindows; ++i)
    {
        ZR_MoneyEventEnergy* window = events->getEventEnergyByIndex(i);
        if (!window)
            continue;
        hours[i][0] = localOf(window->getStartTime()).tm_hour;
        // Only the hour is kept, so a window starting at 12:30 is shown as 12.
        hours[i][1] = localOf(window->getEnTime()).tm_hour;
    }
    // The late-night window ends at midnight.
    if (hours[2][1] == 0)
        hours[2][1] = 24;

    ZR_MoneyEventEnergy* first = events->getEventEnergyByIndex(0);
    // Visible only when window 0 has a multiple of 2 or more; timeTick repeats the test.
    if (m_pNodeTimes)
        m_pNodeTimes->setVisible(first && first->getMultiple() > 1);
    if (m_pRecoveryEnerger)
        m_pRecoveryEnerger->setString(ZR_Format::fill("%d", {claimEnergy()}).c_str());
    // In window order: noon, afternoon and late-night meal.
    static const char* const kFormats[kWindows] = {"中午:%d～%d点", "下午:%d～%d点", "夜宵:%d～%d点"};
    for (int i = 0; i < kWindows; ++i)
    {
        if (CCLabelTTF* label = getTime(i))
            label->setString(ZR_Format::fill(kFormats[i], {hours[i][0], hours[i][1]}).c_str());
    }

    if (windowsAreToday(now))
    {
        // Run at once so the button is right immediately instead of after the next interval.
        timeTick(0);
        // The flag stops later calls from restarting the timer, which would postpone the next tick
        // each time.
        if (!m_bFastTick)
        {
            unschedule(schedule_selector(ZR_LayerEventRecoveryEnergy::timeTick));
            schedule(schedule_selector(ZR_LayerEventRecoveryEnergy::timeTick), kFastTick);
            m_bFastTick = true;
        }
        return;
    }
    if (m_pBtGet)
    {
        // The button stays visible but disabled, because windows of another day cannot be claimed.
        m_pBtGet->setVisible(true);
        m_pBtGet->setEnabled(false);
    }
    if (m_pParticle)
        m_pParticle->setVisible(false);
    // Once per opening: windows the server dates on another local day would be asked for without end.
    if (!m_bAskedToday)
    {
        m_bAskedToday = true;
        events->cs_activity_energy();
    }
}

// Recomputes everything from the server clock and ignores the elapsed time, so onResetWnd can call
// it directly with 0. The same test turns the button on when a window opens and off when it
// closes.
void ZR_LayerEventRecoveryEnergy::timeTick(float)
{
    const unsigned int now = SocketClient::getInstance()->getServerTime();
    // Windows of another day are not claimable whatever their hours say.
    const bool claimable = windowsAreToday(now) && canClaim(now);
    ZR_MoneyEventEnergy* first = ZR_MoneyEevntManager::getInstance()->getEventEnergyByIndex(0);
    if (m_pNodeTimes)
        m_pNodeTimes->setVisible(first && first->getMultiple() > 1);
    if (m_pRecoveryEnerger)
        m_pRecoveryEnerger->setString(ZR_Format::fill("%d", {claimEnergy()}).c_str());
    if (m_pBtGet)
        m_pBtGet->setEnabled(claimable);
    if (m_pParticle)
        m_pParticle->setVisible(claimable);
}

void ZR_LayerEventRecoveryEnergy::onGetClick(CCObject*, CCControlEvent)
{
    // The box goes up before the request is sent; the claim reply takes it down with
    // removeALLMessage.
    ZR_Message::sharedZR_Message()->showMessage("", 20);
    ZR_MoneyEevntManager::getInstance()->cs_role_get_energy();
}

void ZR_LayerEventRecoveryEnergy::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // Nothing is read from this reply here; the page takes the windows from the manager.
    if (id == kEnergyReply)
    {
        dirty();
        return;
    }
    if (id != kClaimReply)
        return;
    ZR_Message::removeALLMessage();
    // Starts at 0 so that a failed read falls to the default case, which shows no text.
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
    switch (result)
    {
    case 1:
        ZR_Message::sharedZR_Message()->showMessage(
            ZR_Format::fill("成功领取，体力恢复%d点。", {claimEnergy()}).c_str());
        // Hidden now rather than at the next tick, up to a second or more later.
        if (m_pParticle)
            m_pParticle->setVisible(false);
        for (CCParticleSystemQuad* effect : {m_pEffect0, m_pEffect1})
        {
            if (!effect)
                continue;
            effect->setVisible(true);
            // Restarts the particles from the beginning, so the effect plays again on a later
            // claim.
            effect->resetSystem();
        }
        break;
    case 2:
        ZR_Message::sharedZR_Message()->showMessage("不在领取体力的时间段");
        break;
    case 3:
        ZR_Message::sharedZR_Message()->showMessage("已经领取过体力了");
        break;
    default:
        break;
    }
    dirty();
}

// Null for an index outside 0 to 2 and for a label the layout did not bind, so callers must check.
CCLabelTTF* ZR_LayerEventRecoveryEnergy::getTime(int i) const
{
    return i == 0 ? m_pTime1 : i == 1 ? m_pTime2 : i == 2 ? m_pTime3 : nullptr;
}

bool ZR_LayerEventRecoveryEnergy::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName,
                                                            CCNode* pNode)
{
    // The base class gets the first chance at a name; the chain below then stops at the first bind
    // that succeeds, and a name nobody takes returns false.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    if (pTarget != this)
        return false;
    return zr_window::bind(pMemberVariableName, "m_pRecoveryEnerger", pNode, m_pRecoveryEnerger) ||
           zr_window::bind(pMemberVariableName, "m_pBtGet", pNode, m_pBtGet) ||
           zr_window::bind(pMemberVariableName, "m_pTime1", pNode, m_pTime1) ||
           zr_window::bind(pMemberVariableName, "m_pTime2", pNode, m_pTime2) ||
           zr_window::bind(pMemberVariableName, "m_pTime3", pNode, m_pTime3) ||
           zr_window::bind(pMemberVariableName, "m_pParticle", pNode, m_pParticle) ||
           zr_window::bind(pMemberVariableName, "m_pNodeTimes", pNode, m_pNodeTimes) ||
           zr_window::bind(pMemberVariableName, "m_pEffect0", pNode, m_pEffect0) ||
           zr_window::bind(pMemberVariableName, "m_pEffect1", pNode, m_pEffect1);
}

// The page's only click handler belongs to a control button, so it is resolved in the control
// method below.
SEL_MenuHandler ZR_LayerEventRecoveryEnergy::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventRecoveryEnergy::onResolveCCBCCControlSelector(CCObject* pTarget,
                                                                                const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onGetClick", ZR_LayerEventRecoveryEnergy::onGetClick);
    return nullptr;
}
