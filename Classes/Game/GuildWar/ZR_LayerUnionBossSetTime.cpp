/*
 * Lets the player pick a whole hour within the coming day and sends it as a server time. The
 * choice is kept as an hour offset from a base computed by chooseBase(); step() moves the offset
 * and RefreshLabel() redraws from it, so the base must be chosen before the first refresh. Confirm
 * checks the chosen time against the server clock again and either sends it or has the player
 * start over from a new base. The reply, cancel and close button all end in Close(), which pops
 * the popup once.
 */
#include "ZR_LayerUnionBossSetTime.h"

#include <ctime>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenu.h"

#include "Game/GuildWar/ZR_UnionBossData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_RewardRows.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/gui_coalotionlist_times.ccbi";
const unsigned short kSetTimeReply = 14311;
const float kWaitSeconds = 15.0f;
const int kHour = 3600;
const size_t kLabelBytes = 31;

// Notice keys by result code 2 to 8.
const char* const kNotices[] = {"80000068", "80000069", "80000070", "80000071", "80000072", "80000073", "80000074"};

// Converts a timestamp to the hour 0 to 23 in the device's time zone, or 0 when the conversion
// fails.
int localHourOf(long long seconds)
{
    time_t t = (time_t)seconds;
    struct tm local;
    if (!localtime_r(&t, &local))
        return 0;
    return local.tm_hour;
}

}  // namespace

ZR_LayerUnionBossSetTime::ZR_LayerUnionBossSetTime()
    : m_pLabelTime(nullptr), m_nShownHour(0), m_nOffset(0), m_nBaseHour(0), m_nBaseTime(0), m_bClosed(false)
{
    // Registered in the constructor, so the destructor undoes it even when init() fails and
    // create() deletes the popup.
    SocketClient::getInstance()->registerResponseObject(
        kSetTimeReply, callfuncND_selector(ZR_LayerUnionBossSetTime::onServerMsgRecv), this);
}

ZR_LayerUnionBossSetTime::~ZR_LayerUnionBossSetTime()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kSetTimeReply, this);
    CC_SAFE_RELEASE_NULL(m_pLabelTime);
}

ZR_LayerUnionBossSetTime* ZR_LayerUnionBossSetTime::create()
{
    ZR_LayerUnionBossSetTime* popup = new ZR_LayerUnionBossSetTime();
    if (popup->init())
    {
        popup->autorelease();
        return popup;
    }
    delete popup;
    return nullptr;
}

// Picks the next full hour after the current server time and resets the offset to 0. Server time
// 7300 gives next = 10900, whose remainder 100 is cut off for a base of 10800. The base is thus 1
// to 3600 seconds ahead at the moment it is chosen.
void ZR_LayerUnionBossSetTime::chooseBase()
{
    const long long next = (long long)SocketClient::getInstance()->getServerTime() + kHour;
    m_nBaseHour = localHourOf(next);
    m_nBaseTime = (int)(next - next % kHour);
    m_nOffset = 0;
    m_nShownHour = m_nBaseHour;
}

bool ZR_LayerUnionBossSetTime::init()
{
    if (!CCLayer::init())
        return false;
    chooseBase();
    CCNode* root = zr_window::readLayout(kLayout, this);
    if (!root)
        return false;
    ZR_RaiseControls(root, kCCMenuHandlerPriority - 1);
    addChild(root);
    onResetWnd();
    return true;
}

void ZR_LayerUnionBossSetTime::onResetWnd()
{
    ZR_LayerWindow::onResetWnd();
    RefreshLabel();
}

void ZR_LayerUnionBossSetTime::RefreshLabel()
{
    if (!m_pLabelTime)
        return;
    // An hour smaller than the base means the choice has wrapped past midnight: base 22 with
    // offset 3 shows 1 and takes the next-day text. At offset 0 both hours are equal, so the plain
    // text is used.
    const bool nextDay = m_nShownHour < m_nBaseHour && m_nOffset > 0;
    const std::string& format = ZR_TextMgr::getText(nextDay ? "80000065" : "80000066");
    m_pLabelTime->setString(ZR_Format::fill(format, {m_nShownHour}, kLabelBytes).c_str());
}

bool ZR_LayerUnionBossSetTime::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    return zr_window::bind(name, "m_pLabelTime", pNode, m_pLabelTime) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerUnionBossSetTime::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    if (pTarget != this || !pSelectorName)
        return nullptr;
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnConfirm", ZR_LayerUnionBossSetTime::onBtnConfirm);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnCancel", ZR_LayerUnionBossSetTime::onBtnCancel);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onCloseClick", ZR_LayerUnionBossSetTime::onCloseClick);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnMinus", ZR_LayerUnionBossSetTime::onBtnMinus);
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onBtnPlus", ZR_LayerUnionBossSetTime::onBtnPlus);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerUnionBossSetTime::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerUnionBossSetTime::step(int by)
{
    // Adding 24 keeps the sum from going negative, since % in C++ would keep the sign: minus at
    // offset 0 gives 23, and plus at 23 gives 0. With base hour 20, offset 23 shows 43 % 24 = 19.
    // This holds for by no lower than -24; the buttons pass 1 and -1.
    m_nOffset = (m_nOffset + by + 24) % 24;
    m_nShownHour = (m_nBaseHour + m_nOffset) % 24;
    RefreshLabel();
}

void ZR_LayerUnionBossSetTime::onBtnPlus(CCObject*)
{
    step(1);
}

void ZR_LayerUnionBossSetTime::onBtnMinus(CCObject*)
{
    step(-1);
}

void ZR_LayerUnionBossSetTime::onBtnConfirm(CCObject*)
{
    if (m_bClosed)
        return;
    // The sent time comes from the base timestamp and the offset, not from the shown hour: base
    // 10800 with offset 3 gives 21600.
    const long long target = (long long)m_nBaseTime + (long long)m_nOffset * kHour;
    // The popup may have stayed open past the chosen hour, so the time is compared with the server
    // clock once more. Only a time strictly in the future is sent; otherwise a message leads to
    // ErrorCallBack.
    if (target > (long long)SocketClient::getInstance()->getServerTime())
    {
        ZR_Message::sharedZR_Message()->showMessage(" ", kWaitSeconds);
        ZR_UnionBossData::getInstance()->cs_familyBoss_set_boss_time((int)target);
        return;
    }
    ZR_Message::sharedZR_Message()->showMessage("", ZR_TextMgr::getText("80000067").c_str(),
                                                ZR_TextMgr::getText("10000014").c_str(), this,
                                                menu_selector(ZR_LayerUnionBossSetTime::ErrorCallBack));
}

// Starts again from the current server time, which drops the player's earlier offset, and redraws
// the label to match.
void ZR_LayerUnionBossSetTime::ErrorCallBack(CCObject*)
{
    chooseBase();
    RefreshLabel();
}

void ZR_LayerUnionBossSetTime::onBtnCancel(CCObject*)
{
    Close();
}

void ZR_LayerUnionBossSetTime::onCloseClick(CCObject*)
{
    Close();
}

void ZR_LayerUnionBossSetTime::Close()
{
    if (m_bClosed)
        return;
    // Marks the popup as closed before popping, so later taps on close or confirm and late replies
    // have no effect.
    m_bClosed = true;
    popLayer(true);
}

void ZR_LayerUnionBossSetTime::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kSetTimeReply || m_bClosed)
        return;
    // Clears the waiting message first, so that the notice chosen below is not removed with it.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    buffer->ReadUINT8(&result);
    // Success asks for the base info again. Results 2 to 8 index the notice table from 0, so 5
    // shows "80000071"; 9 opens a message with a button instead. Other values show nothing, and
    // the popup closes in every case.
    if (result == 1)
        ZR_UnionBossData::getInstance()->cs_familyBoss_base_info();
    else if (result >= 2 && result <= 8)
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(kNotices[result - 2]).c_str());
    else if (result == 9)
        ZR_Message::sharedZR_Message()->showMessage("", ZR_TextMgr::getText("80000075").c_str(), "确定");
    Close();
}
