/*
 * Shows an activity's remaining time, description and progress in labels that a layout supplies.
 * The setters fill the labels; a one-second tick then counts down to the stop time and, at the
 * end, takes the activity out of the manager's list and asks the enclosing hall for a redraw. A
 * server push rewrites the progress line from the manager's data. Both paths find the activity
 * through its id, so the id has to be set before the stop time.
 */
#include "ZR_LayerEventDiscription.h"

#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kLayout = "ccbfiles/obj_event_unit_0.ccbi";
const unsigned short kProgressPush = 11941;
const char* const kRechargeYuan = "活动期间，已经累计充值%d元";
const char* const kRechargeDays = "活动期间，已经累计充值%d天";
const char* const kSpent = "活动期间，已经累计消费%d元宝";

}  // namespace

ZR_LayerEventDiscription::ZR_LayerEventDiscription()
    : m_pTimeCount(nullptr), m_pDiscription(nullptr), m_pDetail(nullptr), m_clostTime(0), m_activyID(0)
{
    SocketClient::getInstance()->registerResponseObject(
        kProgressPush, callfuncND_selector(ZR_LayerEventDiscription::onServerMsgRecv), this);
}

ZR_LayerEventDiscription::~ZR_LayerEventDiscription()
{
    CC_SAFE_RELEASE(m_pTimeCount);
    CC_SAFE_RELEASE(m_pDiscription);
    CC_SAFE_RELEASE(m_pDetail);
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kProgressPush, this);
}

ZR_LayerEventDiscription* ZR_LayerEventDiscription::create()
{
    ZR_LayerEventDiscription* header = new ZR_LayerEventDiscription();
    if (header->init())
    {
        header->autorelease();
        return header;
    }
    delete header;
    return nullptr;
}

bool ZR_LayerEventDiscription::init()
{
    if (!CCLayer::init())
        return false;
    // A layout that cannot be read does not fail init. The labels then stay null, which is why the
    // setters and the tick test them.
    if (CCNode* root = zr_window::readLayout(kLayout, this))
        addChild(root);
    return true;
}

bool ZR_LayerEventDiscription::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this || !name)
        return false;
    using zr_window::bind;
    return bind(name, "m_pTimeCount", pNode, m_pTimeCount) || bind(name, "m_pDiscription", pNode, m_pDiscription) ||
           bind(name, "m_pDetail", pNode, m_pDetail) || ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerEventDiscription::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerEventDiscription::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}

void ZR_LayerEventDiscription::setClostTime(int closeTime)
{
    m_clostTime = closeTime;
    if (closeTime < 1)
    {
        if (m_pTimeCount)
            m_pTimeCount->setString("永久");
        return;
    }
    // Fills the label without waiting a second. If the stop time has already passed, this call
    // ends the activity at once, looking it up by m_activyID.
    tickTime(0);
    schedule(schedule_selector(ZR_LayerEventDiscription::tickTime), 1.0f);
}

void ZR_LayerEventDiscription::setDiscription(const char* text)
{
    if (m_pDiscription)
        m_pDiscription->setString(text ? text : "");
}

void ZR_LayerEventDiscription::setNomCount(int type, int value)
{
    if (!m_pDetail)
        return;
    std::string line;
    switch (type)
    {
    // The yuan figure is a tenth of the value, cut to a whole number: 65 shows as 6.
    case 2: line = ZR_Format::fill(kRechargeYuan, {value / 10}); break;
    case 4: line = ZR_Format::fill(kRechargeDays, {value}); break;
    case 6: line = ZR_Format::fill(kSpent, {value}); break;
    // Other types leave the label's text and visibility as they are, and a hidden label also makes
    // onServerMsgRecv ignore the push.
    default: return;
    }
    m_pDetail->setVisible(true);
    m_pDetail->setString(line.c_str());
}

void ZR_LayerEventDiscription::tickTime(float)
{
    // Seconds left on the server's clock, so the device clock plays no part. With r = 93784 the
    // label reads 1天02时03分04秒: one day leaves 7384 seconds, which are 2 hours, 3 minutes and 4
    // seconds.
    const int r = m_clostTime - (int)SocketClient::getInstance()->getServerTime();
    if (m_pTimeCount)
        m_pTimeCount->setString(
            ZR_Format::fill("%d天%02d时%02d分%02d秒", {r / 86400, (r % 86400) / 3600, (r % 3600) / 60, r % 60}).c_str());
    if (r > 0)
        return;
    unschedule(schedule_selector(ZR_LayerEventDiscription::tickTime));
    ZR_MoneyEevntManager* events = ZR_MoneyEevntManager::getInstance();
    // The lookup may find nothing, for instance when the activity has already left the list; the
    // hall is still asked to redraw.
    if (ZR_MoneyEevntData* activity = events->getEventDataByActivityID((unsigned short)m_activyID))
    {
        if (CCArray* list = events->getEventList())
            list->removeObject(activity);
        events->sethasChange(true);
    }
    for (CCNode* node = getParent(); node; node = node->getParent())
        if (ZR_LayerAllEvent* hall = dynamic_cast<ZR_LayerAllEvent*>(node))
        {
            hall->dirty();
            break;
        }
}

void ZR_LayerEventDiscription::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    zr_replyBody(data, &id);
    if (id != kProgressPush || !m_pDetail || !m_pDetail->isVisible())
        return;
    // The new figure is taken from the manager, not from the message, so the manager must hold it
    // by the time this runs.
    ZR_MoneyEevntData* activity =
        ZR_MoneyEevntManager::getInstance()->getEventDataByActivityID((unsigned short)m_activyID);
    if (!activity)
        return;
    if (activity->getType() == 4)
        m_pDetail->setString(ZR_Format::fill(kRechargeDays, {(int)activity->getTypeValue()}).c_str());
    else if (activity->getType() == 2)
        m_pDetail->setString(ZR_Format::fill(kRechargeYuan, {(int)(activity->getTypeValue() / 10)}).c_str());
}
