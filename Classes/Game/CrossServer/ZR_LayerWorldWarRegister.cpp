/*
 * Runs the sign-up page on data held by the ZR_WorldWarData singleton. init reads the layout,
 * which binds the labels, then starts a one-second countdown and fills the page. A press on the
 * button checks the limits locally before a request goes out, and the replies 14603 and 14622 mark
 * the page dirty so that its state can be shown afresh. The page keeps no sign-up state of its
 * own.
 */
#include "ZR_LayerWorldWarRegister.h"

#include <ctime>

#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/CrossServer/ZR_WorldWarUi.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_BindMember.h"
#include "Game/Window/ZR_LayoutReader.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "label_nodes/CCLabelTTF.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {14622, 14603};

}  // namespace

ZR_LayerWorldWarRegister::ZR_LayerWorldWarRegister()
    : m_pResultTime(nullptr), m_pWarTime(nullptr), m_pPreStart(nullptr), m_pPreEnd(nullptr),
      m_pCountDownTime(nullptr), m_pLevelLimit(nullptr), m_pVipLimit(nullptr), m_pNodeRegister(nullptr),
      m_pNodeHasRegister(nullptr)
{
    // Registered with this object as the target, so the destructor has to take out the same ids;
    // otherwise the socket client would keep a pointer to a deleted page.
    for (unsigned short id : kReplies)
        SocketClient::getInstance()->registerResponseObject(
            id, callfuncND_selector(ZR_LayerWorldWarRegister::onServerMsgRecv), this);
}

ZR_LayerWorldWarRegister::~ZR_LayerWorldWarRegister()
{
    CC_SAFE_RELEASE(m_pResultTime);
    CC_SAFE_RELEASE(m_pWarTime);
    CC_SAFE_RELEASE(m_pPreStart);
    CC_SAFE_RELEASE(m_pPreEnd);
    CC_SAFE_RELEASE(m_pCountDownTime);
    CC_SAFE_RELEASE(m_pLevelLimit);
    CC_SAFE_RELEASE(m_pVipLimit);
    CC_SAFE_RELEASE(m_pNodeRegister);
    CC_SAFE_RELEASE(m_pNodeHasRegister);
    if (SocketClient::isAlive())
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
}

ZR_LayerWorldWarRegister* ZR_LayerWorldWarRegister::create()
{
    ZR_LayerWorldWarRegister* page = new ZR_LayerWorldWarRegister();
    if (page->init())
    {
        page->autorelease();
        return page;
    }
    delete page;
    return nullptr;
}

bool ZR_LayerWorldWarRegister::init()
{
    if (!CCLayer::init())
        return false;
    // The layout comes before the first tick and the first reset, since both write into labels
    // that are bound while it is read.
    if (CCNode* root = zr_window::readLayout("ccbfiles/gui_main_killsger01.ccbi", this))
        addChild(root);
    schedule(schedule_selector(ZR_LayerWorldWarRegister::timeTick), 1.0f);
    timeTick(0);
    onResetWnd();
    return true;
}

// tm_mon counts from 0, hence the + 1: for 5 March it is 2, and the text becomes "3.5" with no
// padding. A time that cannot be converted gives the same "--" as no date.
std::string ZR_LayerWorldWarRegister::dayText(unsigned int time)
{
    if (time == 0)
        return "--";
    const time_t t = (time_t)time;
    struct tm local;
    if (!localtime_r(&t, &local))
        return "--";
    return ZR_Format::fill("%d.%d", {local.tm_mon + 1, local.tm_mday});
}

void ZR_LayerWorldWarRegister::onResetWnd()
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    // Both nodes are hidden first and one is shown at the end, so the button and the signed-up
    // mark are not visible together, whichever was showing before.
    if (m_pNodeRegister)
        m_pNodeRegister->setVisible(false);
    if (m_pNodeHasRegister)
        m_pNodeHasRegister->setVisible(false);
    zr_worldwar::setText(m_pVipLimit, ZR_Format::fill("1)VIP 限制：VIP%d", {(int)ladder->getVipLimit()}));
    zr_worldwar::setText(m_pLevelLimit, ZR_Format::fill("2)等级限制：%d", {(int)ladder->getLevelLimit()}));
    zr_worldwar::setText(m_pPreStart, dayText(ladder->getBeginRegisterTime()));
    zr_worldwar::setText(m_pPreEnd, dayText(ladder->getEndRegisterTime()));
    zr_worldwar::setText(m_pWarTime, dayText(ladder->getBeginWarTime()));
    zr_worldwar::setText(m_pResultTime, dayText(ladder->getBeginResultTime()));
    // Any state above 0 counts as signed up, the same test that onRegisterClick uses to ignore a
    // press.
    CCNode* shown = ladder->getRegisterState() > 0 ? m_pNodeHasRegister : m_pNodeRegister;
    if (shown)
        shown->setVisible(true);
    ZR_LayerWindow::onResetWnd();
}

void ZR_LayerWorldWarRegister::timeTick(float)
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    // Zero means there is no end time to count towards. The timer is then removed and the label
    // keeps its present text; as init calls this directly, that can happen before the first second
    // has passed.
    if (ladder->getRegisterCountDown() == 0)
    {
        unschedule(schedule_selector(ZR_LayerWorldWarRegister::timeTick));
        return;
    }
    zr_worldwar::setText(m_pCountDownTime, zr_worldwar::clockText("报名倒计时:%02d:%02d:%02d",
                                                                  zr_worldwar::secondsUntil(ladder->getRegisterCountDown())));
}

// Sends the sign-up request only when all checks pass. The limits are inclusive: with a limit of
// 3, a role at 3 goes on because 3 > 3 is false. VIP is checked before level, so a role that fails
// both sees only the VIP message.
void ZR_LayerWorldWarRegister::onRegisterClick(CCObject*)
{
    ZR_WorldWarData* ladder = ZR_WorldWarData::getInstance();
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (ladder->getRegisterState() > 0)
        return;
    if (ladder->getVipLimit() > role->getVipLevel())
    {
        // The charge handler is called on the role data rather than on this page.
        ZR_Message::sharedZR_Message()->showMessage(
            "温馨提示", ZR_Format::fill("vip%d以上玩家才能参加斩将台，是否前往充值", {(int)ladder->getVipLimit()}).c_str(),
            "前往", "取消", role, menu_selector(ZR_RoleData::goCharge), nullptr);
        return;
    }
    if (ladder->getLevelLimit() > role->getLevel())
    {
        ZR_Message::sharedZR_Message()->showMessage("等级不足");
        return;
    }
    ladder->cs_alien_sign();
}

void ZR_LayerWorldWarRegister::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    if (!zr_replyBody(data, &id))
        return;
    if (id == 14603 || id == 14622)
    {
        ZR_Message::removeALLMessage();
        dirty();
    }
}

bool ZR_LayerWorldWarRegister::onAssignCCBMemberVariable(CCObject* pTarget, const char* name, CCNode* pNode)
{
    if (pTarget != this)
        return ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
    using zr_window::bind;
    // The chain stops at the first name that binds; a name matching none of these goes on to the
    // base class.
    return bind(name, "m_pResultTime", pNode, m_pResultTime) || bind(name, "m_pWarTime", pNode, m_pWarTime) ||
           bind(name, "m_pPreStart", pNode, m_pPreStart) || bind(name, "m_pPreEnd", pNode, m_pPreEnd) ||
           bind(name, "m_pCountDownTime", pNode, m_pCountDownTime) ||
           bind(name, "m_pLevelLimit", pNode, m_pLevelLimit) || bind(name, "m_pVipLimit", pNode, m_pVipLimit) ||
           bind(name, "m_pNodeRegister", pNode, m_pNodeRegister) ||
           bind(name, "m_pNodeHasRegister", pNode, m_pNodeHasRegister) ||
           ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, name, pNode);
}

SEL_MenuHandler ZR_LayerWorldWarRegister::onResolveCCBCCMenuItemSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The macro returns the handler from inside itself when target and name match, so the null
    // below is reached only for other names.
    CCB_SELECTORRESOLVER_CCMENUITEM_GLUE(this, "onRegisterClick", ZR_LayerWorldWarRegister::onRegisterClick);
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWorldWarRegister::onResolveCCBCCControlSelector(CCObject*, const char*)
{
    return nullptr;
}
