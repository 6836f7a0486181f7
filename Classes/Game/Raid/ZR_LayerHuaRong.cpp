/*
 * Runs the trial's entry screen from one record, m_pEvent, and from server replies. The buttons
 * and the countdown send requests, onServerMsgRecv takes the answers, and onResetWnd redraws the
 * screen from the record. While the record has an opening time, tickCount counts down to it and
 * asks for fresh information at zero. Starting or resuming a trial replaces this layer with a
 * ZR_NodeHuaRong. init has to read the layout before the first onResetWnd, because that call works
 * on the nodes bound during the reading.
 */
#include "ZR_LayerHuaRong.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_HuaRongCommon.h"
#include "Game/Raid/ZR_LayerHuarongReward.h"
#include "Game/Raid/ZR_NodeHuaRong.h"
#include "Game/Role/ZR_LayerMainCampaign.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"

#include <cstring>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_main_huarong.ccbi";
const char* const kRulesLayout = "ccbfiles/gui_huarong_des.ccbi";

const unsigned short kInfoRequest = 11301;
const unsigned short kInfoWait = 11302;
const unsigned short kInfoStop = 11303;
const unsigned short kStartRequest = 11304;
const unsigned short kInfoOn = 11305;
const unsigned short kStartRefused = 11306;
const unsigned short kLastRank = 11312;
const unsigned short kCurRank = 11314;
const unsigned short kTrialStop = 11341;

// The constructor and the destructor both walk this table, so an id added here is registered and
// unregistered together. It also needs a case in onServerMsgRecv, whose default drops it. The two
// request ids are absent because they are sent, not received.
const unsigned short kReplies[] = {kInfoWait, kInfoStop, kCurRank, kLastRank, kInfoOn, kTrialStop, kStartRefused};

// The pass-reward screen this screen adds over the scene.
const int kRewardZOrder = 5;

// A label the layout did not supply stays null, and its text is dropped.
void setText(CCLabelTTF* label, const std::string& text)
{
    if (label)
        label->setString(text.c_str());
}

void setShown(CCNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

}  // namespace

ZR_LayerHuaRong::ZR_LayerHuaRong()
    : m_pNotActive(nullptr)
    , m_pNodeActive(nullptr)
    , m_pTimeStart(nullptr)
    , m_pNowRank(nullptr)
    , m_pNowTotalDamage(nullptr)
    , m_pRulesPanel(nullptr)
    , m_pNext(nullptr)
    , m_pNextGoOn(nullptr)
    , m_pNormal(nullptr)
    , m_pNodeGoOn(nullptr)
    , m_bTimeUp(false)
    , m_bCounting(false)
{
    // The destructor releases every slot, so a star that was never bound must be null.
    for (CCSprite*& star : m_pStar)
        star = nullptr;
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_LayerHuaRong::onServerMsgRecv), this);
}

ZR_LayerHuaRong::~ZR_LayerHuaRong()
{
    // Replies are delivered to a raw pointer to this layer, so a live client has to forget it
    // before the object goes.
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    // Gives up the references to the bound nodes. m_pRulesPanel is left out because it is stored
    // without a retain and is owned as a child of this layer.
    CC_SAFE_RELEASE(m_pNotActive);
    CC_SAFE_RELEASE(m_pNodeActive);
    CC_SAFE_RELEASE(m_pTimeStart);
    CC_SAFE_RELEASE(m_pNowRank);
    CC_SAFE_RELEASE(m_pNowTotalDamage);
    for (CCSprite* star : m_pStar)
        CC_SAFE_RELEASE(star);
    CC_SAFE_RELEASE(m_pNext);
    CC_SAFE_RELEASE(m_pNextGoOn);
    CC_SAFE_RELEASE(m_pNormal);
    CC_SAFE_RELEASE(m_pNodeGoOn);
}

ZR_LayerHuaRong* ZR_LayerHuaRong::create()
{
    ZR_LayerHuaRong* window = new ZR_LayerHuaRong();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerHuaRong::init()
{
    if (!CCLayer::init())
        return false;
    m_bTimeUp = false;
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    // The record must be set before onResetWnd, which stops after hiding the stars and enabling
    // the buttons when there is none.
    m_pEvent = zr_huarong::record();
    onResetWnd();
    return true;
}

void ZR_LayerHuaRong::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    for (CCSprite* star : m_pStar)
        setShown(star, false);
    // Both buttons start enabled on every redraw, because the branch for no remaining challenges
    // below only disables them. Without this they would stay disabled after the record gains
    // challenges again.
    if (m_pNext)
        m_pNext->setEnabled(true);
    if (m_pNextGoOn)
        m_pNextGoOn->setEnabled(true);
    if (!m_pEvent)
        return;
    // An opening time above zero selects the countdown view; zero selects the active view with
    // lives, best stage and stars.
    if (m_pEvent->getBeginTime() > 0)
    {
        setShown(m_pNodeActive, false);
        setShown(m_pNotActive, true);
        // The flag keeps repeated redraws from scheduling the timer again. It is set before the
        // direct tickCount call, which shows the time without waiting a second and needs the flag
        // to stop the timer and send the request if the opening is already due.
        if (!m_bCounting)
        {
            m_bCounting = true;
            schedule(schedule_selector(ZR_LayerHuaRong::tickCount), 1.0f);
        }
        tickCount(0);
    }
    else
    {
        setShown(m_pNodeActive, true);
        setShown(m_pNotActive, false);
        setText(m_pNowTotalDamage, ZR_Format::fill("%d", {(int)m_pEvent->getChallengeTimes()}));
        setText(m_pNowRank, ZR_Format::fill("%d关", {(int)m_pEvent->getBestScore()}));
        // Star i is lit when i is below the tier: a tier of 2 lights slots 0 and 1 and hides 2 and
        // 3.
        for (int i = 0; i < 4; ++i)
            setShown(m_pStar[i], i < (int)m_pEvent->getStar());
        if (m_pEvent->getChallengeTimes() == 0)
        {
            if (m_pNext)
                m_pNext->setEnabled(false);
            if (m_pNextGoOn)
                m_pNextGoOn->setEnabled(false);
        }
        // A nonzero dungeon number means a trial is in progress, so the continue button takes the
        // place of the normal node.
        const bool running = m_pEvent->getCurDungeonNum() != 0;
        setShown(m_pNextGoOn, running);
        setShown(m_pNormal, !running);
    }
    // m_bTimeUp is set by the stop reply and not cleared by a redraw. Closing the box leads
    // through onTimeUpClosed to the same exit as the close button.
    if (m_bTimeUp)
        ZR_Message::sharedZR_Message()->showMessage("闯关结束", zr_huarong::timeUpText(m_pEvent).c_str(), "确定",
                                                    this, callfuncO_selector(ZR_LayerHuaRong::onTimeUpClosed));
}

void ZR_LayerHuaRong::tickCount(float)
{
    if (!m_pEvent)
        return;
    CCLog("zr_log_time %d", m_pEvent->getBeginTime());
    // Both times are widened before the subtraction so that a passed opening gives a negative
    // number instead of wrapping.
    long long remaining = (long long)m_pEvent->getBeginTime() - (long long)SocketClient::getInstance()->getServerTime();
    // The opening has come: the count stops at zero rather than going below it.
    const bool due = remaining <= 0;
    if (due)
        remaining = 0;
    // Splits the seconds into hours, minutes and seconds: 3745 gives 3745 / 3600 = 1, then 145 /
    // 60 = 2 and a rest of 25, shown as 01:02:25.
    setText(m_pTimeStart, ZR_Format::fill("%02d:%02d:%02d", {(long long)(remaining / 3600),
                                                               (long long)((remaining % 3600) / 60),
                                                               (long long)((remaining % 3600) % 60)}));
    // The flag falls before the request goes out, so one countdown sends one request. A redraw
    // that still finds an opening time can then start a new count.
    if (due && m_bCounting)
    {
        m_bCounting = false;
        unschedule(schedule_selector(ZR_LayerHuaRong::tickCount));
        cs_huarong_info();
    }
}

void ZR_LayerHuaRong::cs_huarong_info()
{
    SocketRequest::sendEmpty(kInfoRequest, kInfoStop);
}

void ZR_LayerHuaRong::cs_hron_info_on()
{
    SocketRequest::sendEmpty(kStartRequest, kInfoOn);
}

void ZR_LayerHuaRong::replaceByRun()
{
    if (ZR_NodeHuaRong* run = ZR_NodeHuaRong::create())
        replaceLayer(run, false);
}

void ZR_LayerHuaRong::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    // The body is not read here; the redraw uses the record as it stands.
    case kInfoWait:
    case kInfoStop:
        onResetWnd();
        break;
    case kInfoOn:
    {
        ZR_Message::removeALLMessage();
        // The reward flag is read before the swap, and the layer retains itself because replacing
        // it may drop its last reference. The reward screen comes after the swap and is added to
        // the running scene, not to this layer.
        const bool reward = m_pEvent && m_pEvent->getIsHaveSyccReward() != 0;
        retain();
        replaceByRun();
        if (reward)
            ZR_LayerHuarongReward::showOnce(kRewardZOrder);
        release();
        break;
    }
    case kStartRefused:
        sc_hron_info_on_fail(buffer);
        break;
    case kLastRank:
    case kCurRank:
        ZR_Message::removeALLMessage();
        onEnterLayerRank();
        break;
    case kTrialStop:
    {
        m_bTimeUp = true;
        unsigned short best = 0;
        unsigned short rank = 0;
        // The reads run in wire order, best then rank, and the record changes only if both
        // succeed. A cut body still marks the time as up and redraws with the old values.
        if (m_pEvent && buffer->ReadUINT16(&best) && buffer->ReadUINT16(&rank))
        {
            m_pEvent->setBestScore((short)best);
            m_pEvent->setRank((short)rank);
        }
        onResetWnd();
        break;
    }
    default:
        break;
    }
}

void ZR_LayerHuaRong::sc_hron_info_on_fail(SerBuffer* buffer)
{
    unsigned char code = 0;
    // A missing code counts as 0, which has no text, so it ends like an unknown code: messages are
    // cleared, including the waiting one from onBattleClick.
    if (!buffer->ReadUINT8(&code))
        code = 0;
    const char* text = nullptr;
    switch (code)
    {
    case 1: text = "活动未开始"; break;
    case 2: text = "你闯关次数不够"; break;
    case 3: text = "你正在进行活动中，请继续上一次闯关"; break;
    default: break;
    }
    if (text)
        ZR_Message::sharedZR_Message()->showMessage("闯关失败", text, "确定");
    else
        ZR_Message::removeALLMessage();
}

void ZR_LayerHuaRong::onRankFilled(unsigned char curStar, unsigned char tier)
{
    CCLog("zr_log_curstar %d %d", (int)curStar, (int)tier);
}

void ZR_LayerHuaRong::onCloseClick(CCObject*)
{
    if (isRankOpen())
        return;
    // Looks upwards for the campaign layer that hosts this screen and lets it do the leaving.
    // Without such an ancestor nothing happens.
    for (CCNode* node = getParent(); node; node = node->getParent())
    {
        if (ZR_LayerMainCampaign* campaign = dynamic_cast<ZR_LayerMainCampaign*>(node))
        {
            campaign->leaveFeature();
            return;
        }
    }
}

void ZR_LayerHuaRong::onTimeUpClosed(CCObject* sender)
{
    onCloseClick(sender);
}

void ZR_LayerHuaRong::onRankClick(CCObject*)
{
    if (isRankOpen())
        return;
    askOwnRank(600.0f);
}

void ZR_LayerHuaRong::onDetailClick(CCObject*)
{
    if (m_pRulesPanel || isRankOpen())
        return;
    // This layer is also the owner passed for the rules layout, so that layout's close button
    // resolves to onDetailCloseClick here.
    if (CCNode* root = zr_huarong::panelWindow(zr_window::readLayout(kRulesLayout, this)))
    {
        m_pRulesPanel = root;
        addChild(root);
    }
}

void ZR_LayerHuaRong::onDetailCloseClick(CCObject*)
{
    if (!m_pRulesPanel)
        return;
    m_pRulesPanel->removeFromParentAndCleanup(true);
    // Removal may free the panel, so the pointer is dropped at once; null is also what lets
    // onDetailClick open it again.
    m_pRulesPanel = nullptr;
}

void ZR_LayerHuaRong::onBattleClick(CCObject*, unsigned int)
{
    if (isRankOpen() || !m_pEvent)
        return;
    // A trial in progress is resumed without asking the server. Otherwise the request goes out,
    // and the swap waits for kInfoOn or ends in kStartRefused.
    if (m_pEvent->getCurDungeonNum() != 0)
    {
        retain();
        replaceByRun();
        release();
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("闯关", 15.0f);
    cs_hron_info_on();
}

bool ZR_LayerHuaRong::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* node)
{
    if (pTarget != this)
        return false;
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, node))
        return true;
    // Names are offered to the base window, then to the rank panel, then to this screen; the first
    // taker ends the search.
    if (bindRankMember(name, node))
        return true;
    for (int i = 0; i < 4; ++i)
    {
        std::string want = "star3";
        // Overwrites the last character, giving star0 to star3 for slots 0 to 3.
        want[4] = (char)('0' + i);
        if (zr_window::bind(name, want.c_str(), node, m_pStar[i]))
            return true;
    }
    return zr_window::bind(name, "m_pNotActive", node, m_pNotActive) ||
           zr_window::bind(name, "m_pNodeActive", node, m_pNodeActive) ||
           zr_window::bind(name, "m_pTimeStart", node, m_pTimeStart) ||
           zr_window::bind(name, "m_pNowRank", node, m_pNowRank) ||
           zr_window::bind(name, "m_pNowTotalDamage", node, m_pNowTotalDamage) ||
           zr_window::bind(name, "m_pNext", node, m_pNext) ||
           zr_window::bind(name, "m_pNextGoOn", node, m_pNextGoOn) ||
           zr_window::bind(name, "m_pNormal", node, m_pNormal) ||
           zr_window::bind(name, "m_pNodeGoOn", node, m_pNodeGoOn);
}

SEL_MenuHandler ZR_LayerHuaRong::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (std::strcmp(name, "onCloseClick") == 0)
        return menu_selector(ZR_LayerHuaRong::onCloseClick);
    if (std::strcmp(name, "onRankClick") == 0)
        return menu_selector(ZR_LayerHuaRong::onRankClick);
    if (std::strcmp(name, "onDetailClick") == 0)
        return menu_selector(ZR_LayerHuaRong::onDetailClick);
    if (std::strcmp(name, "onDetailCloseClick") == 0)
        return menu_selector(ZR_LayerHuaRong::onDetailCloseClick);
    // Names this screen does not know belong to the rank panel of the base class.
    return resolveRankMenu(name);
}

SEL_CCControlHandler ZR_LayerHuaRong::onResolveCCBCCControlSelector(CCObject* pTarget, const char* name)
{
    if (pTarget != this || !name)
        return nullptr;
    if (std::strcmp(name, "onBattleClick") == 0)
        return cccontrol_selector(ZR_LayerHuaRong::onBattleClick);
    return resolveRankControl(name);
}
