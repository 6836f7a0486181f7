/*
 * Drives two switches, each shown as a pair of buttons of which one is visible. The night mute
 * lives with the role on the server: a click only sends a request, and the buttons change when
 * reply 10151 arrives. The screen lock is local: a click stores "LockScreen", swaps the buttons
 * and tells the device at once. The row listens for the reply from construction to destruction.
 */
#include "ZR_NodeUnitLock.h"

#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/DeviceHelper.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "support/user_default/CCUserDefault.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kPushSettingReply = 10151;
// First argument of cs_role_push_setting for both mute clicks; the second is 1 to mute and 0 to
// unmute.
const unsigned char kPushKindNightMute = 2;

}  // namespace

ZR_NodeUnitLock::ZR_NodeUnitLock()
    : TimeTipOpen(nullptr)
    , TimeTipClose(nullptr)
    , m_pLockScreenOpen(nullptr)
    , m_pLockScreenClose(nullptr)
{
    // Registered before init runs; if init then fails, createUnit deletes the row and the
    // destructor takes the registration back.
    SocketClient::getInstance()->registerResponseObject(
        kPushSettingReply, callfuncND_selector(ZR_NodeUnitLock::onServerMsgRecv), this);
}

ZR_NodeUnitLock::~ZR_NodeUnitLock()
{
    // The client holds this row as a receiver, so the entry must go before the row does. The
    // instance is fetched only while the client reports itself alive.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kPushSettingReply, this);
    CC_SAFE_RELEASE(TimeTipOpen);
    CC_SAFE_RELEASE(TimeTipClose);
    CC_SAFE_RELEASE(m_pLockScreenOpen);
    CC_SAFE_RELEASE(m_pLockScreenClose);
}

ZR_NodeUnitLock* ZR_NodeUnitLock::create()
{
    return createUnit<ZR_NodeUnitLock>();
}

bool ZR_NodeUnitLock::init()
{
    if (!initWithLayout("ccbfiles/obj_setting_unit07.ccbi"))
        return false;
    // Runs after the layout is read, because the buttons are null before that. Only the button
    // that doesn't apply is hidden: with the mute on, TimeTipOpen goes and TimeTipClose stays as
    // the layout set it.
    if (ZR_RoleData::getInstance()->getisPushNightMute())
        setShown(TimeTipOpen, false);
    else
        setShown(TimeTipClose, false);
    // An absent key counts as false, which leaves the Open button. Only the buttons are set here;
    // the device setting is not touched.
    if (CCUserDefault::sharedUserDefault()->getBoolForKey("LockScreen", false))
        setShown(m_pLockScreenOpen, false);
    else
        setShown(m_pLockScreenClose, false);
    return true;
}

bool ZR_NodeUnitLock::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    if (ZR_NodeSettingUnit::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    // The base compares names without needing this check, but the four names below are taken only
    // for this row as owner.
    if (pTarget != this)
        return false;
    return bindButton(pMemberVariableName, "TimeTipOpen", pNode, TimeTipOpen) ||
           bindButton(pMemberVariableName, "TimeTipClose", pNode, TimeTipClose) ||
           bindButton(pMemberVariableName, "m_pLockScreenOpen", pNode, m_pLockScreenOpen) ||
           bindButton(pMemberVariableName, "m_pLockScreenClose", pNode, m_pLockScreenClose);
}

SEL_CCControlHandler ZR_NodeUnitLock::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTimeTipOpenClick", ZR_NodeUnitLock::onTimeTipOpenClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onTimeTipCloseClick", ZR_NodeUnitLock::onTimeTipCloseClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLockScreenOpenClick", ZR_NodeUnitLock::onLockScreenOpenClick);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onLockScreenCloseClick", ZR_NodeUnitLock::onLockScreenCloseClick);
    return nullptr;
}

void ZR_NodeUnitLock::onTimeTipOpenClick(CCObject*, CCControlEvent)
{
    // The blank message stays up while the request is under way; onServerMsgRecv removes it. The
    // buttons are left alone until then, so they never show a state the server has not answered.
    ZR_Message::sharedZR_Message()->showMessage(" ", 600.0f);
    ZR_RoleData::getInstance()->cs_role_push_setting(kPushKindNightMute, 1);
}

void ZR_NodeUnitLock::onTimeTipCloseClick(CCObject*, CCControlEvent)
{
    ZR_Message::sharedZR_Message()->showMessage(" ", 600.0f);
    ZR_RoleData::getInstance()->cs_role_push_setting(kPushKindNightMute, 0);
}

void ZR_NodeUnitLock::onLockScreenOpenClick(CCObject*, CCControlEvent)
{
    // No server is involved, so the stored value, the buttons and the device change together in
    // one click.
    CCUserDefault::sharedUserDefault()->setBoolForKey("LockScreen", true);
    setShown(m_pLockScreenOpen, false);
    setShown(m_pLockScreenClose, true);
    DeviceHelper::setLockSceen(true);
}

void ZR_NodeUnitLock::onLockScreenCloseClick(CCObject*, CCControlEvent)
{
    CCUserDefault::sharedUserDefault()->setBoolForKey("LockScreen", false);
    setShown(m_pLockScreenOpen, true);
    setShown(m_pLockScreenClose, false);
    DeviceHelper::setLockSceen(false);
}

void ZR_NodeUnitLock::showNightMute(bool muted)
{
    // Sets both buttons, unlike init, since either may be hidden by now: muted shows Close and
    // hides Open.
    setShown(TimeTipClose, muted);
    setShown(TimeTipOpen, !muted);
}

void ZR_NodeUnitLock::onServerMsgRecv(CCNode* sender, void* data)
{
    (void)sender;
    // Starts at 0, which differs from the expected 10151, so an id that was not filled in is
    // turned away below.
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer || id != kPushSettingReply)
        return;
    // The new state is read from the role data, not from the reply body, so the role's flag must
    // be up to date before this handler runs.
    ZR_Message::removeALLMessage();
    showNightMute(ZR_RoleData::getInstance()->getisPushNightMute());
}
