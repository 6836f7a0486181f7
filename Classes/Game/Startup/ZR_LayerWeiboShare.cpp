/*
 * Runs a share from confirmation to reward. The confirm button sends the label's text through
 * ZR_WeChatManager, for which the window registers itself as delegate; onSuccess() then reports to
 * the game server, and the reply passes through onServerMsgRecv() to sc_share_reward(), which
 * shows the outcome. The window takes over touch handling and forwards touches to its two buttons
 * by hand. The registrations made in the constructor are undone in the destructor, so the object
 * must not outlive its use as a receiver.
 */
#include "ZR_LayerWeiboShare.h"

#include "Game/Window/ZR_LayoutReader.h"
#include "CCDirector.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SinaWeibo/WeiboManager.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "WeChatSdk/ZR_WeChatManager.h"
#include "ZR_ReplyHead.h"
#include "actions/CCActionInstant.h"
#include "actions/CCActionInterval.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "touch_dispatcher/CCTouchDispatcher.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kShareRequest = 11812;
const unsigned short kShareReply = 11813;
const float kLockSeconds = 3.0f;
const int kTouchPriority = -128;
const int kPopupZOrder = 20;

void notice(const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(text);
}

}  // namespace

ZR_LayerWeiboShare::ZR_LayerWeiboShare()
    : m_title(nullptr)
    , text_message(nullptr)
    , m_onOk(nullptr)
    , m_onCancel(nullptr)
    , m_nType(0)
    , m_bOkTouched(false)
    , m_bCancelTouched(false)
    , m_bLocked(false)
{
    // Registered here rather than in init(), so even a window whose init() fails has
    // registrations, which the destructor removes when create() deletes it.
    ZR_WeChatManager::getInstance()->setDelegate(this);
    SocketClient::getInstance()->registerResponseObject(
        kShareReply, callfuncND_selector(ZR_LayerWeiboShare::onServerMsgRecv), this);
}

ZR_LayerWeiboShare::~ZR_LayerWeiboShare()
{
    // Balances the references that the member assignment glue took when the layout was read;
    // members that were never bound are null and skipped.
    CC_SAFE_RELEASE(m_title);
    CC_SAFE_RELEASE(text_message);
    CC_SAFE_RELEASE(m_onOk);
    CC_SAFE_RELEASE(m_onCancel);
    // The client is asked for only while it is alive, so a window destroyed after it at shutdown
    // skips this step.
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kShareReply, this);
    // Only this window's own registrations: a later window may have taken over.
    if (WeiboManager::isAlive() && WeiboManager::getInstance()->getDelegate() == this)
        WeiboManager::getInstance()->setDelegate(nullptr);
    ZR_WeChatManager* wechat = ZR_WeChatManager::getInstance();
    if (wechat->getDelegate() == this)
        wechat->setDelegate(nullptr);
}

ZR_LayerWeiboShare* ZR_LayerWeiboShare::create()
{
    ZR_LayerWeiboShare* window = new ZR_LayerWeiboShare();
    if (window->init())
    {
        window->autorelease();
        return window;
    }
    delete window;
    return nullptr;
}

bool ZR_LayerWeiboShare::init()
{
    if (!CCLayer::init())
        return false;
    setTouchPriority(kTouchPriority);
    setTouchMode(kCCTouchesOneByOne);
    setTouchEnabled(true);
    // An unreadable layout does not fail init(): the members stay null, which is why the touch and
    // text methods check them before use.
    CCNode* root = zr_window::readLayout("ccbfiles/gui_warning_share.ccbi", this);
    if (root)
        addChild(root);
    return true;
}

void ZR_LayerWeiboShare::registerWithTouchDispatcher()
{
    // The last argument makes the dispatcher swallow claimed touches, so delegates served after
    // this one do not see them.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

// Claims every touch, also one outside both buttons, which keeps the window modal. The two flags
// remember which button accepted the touch, so that later phases go only to that button.
bool ZR_LayerWeiboShare::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent)
{
    m_bOkTouched = m_onOk && m_onOk->isVisible() && m_onOk->ccTouchBegan(pTouch, pEvent);
    m_bCancelTouched = m_onCancel && m_onCancel->isVisible() && m_onCancel->ccTouchBegan(pTouch, pEvent);
    return true;
}

void ZR_LayerWeiboShare::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent)
{
    if (m_bOkTouched && m_onOk && m_onOk->isVisible())
        m_onOk->ccTouchMoved(pTouch, pEvent);
    if (m_bCancelTouched && m_onCancel && m_onCancel->isVisible())
        m_onCancel->ccTouchMoved(pTouch, pEvent);
}

void ZR_LayerWeiboShare::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent)
{
    // The cancel button closes the window.
    retain();
    // The flag is cleared before the button is told, because its action may run during that call
    // and close the window.
    if (m_bOkTouched && m_onOk && m_onOk->isVisible())
    {
        m_bOkTouched = false;
        m_onOk->ccTouchEnded(pTouch, pEvent);
    }
    if (m_bCancelTouched && m_onCancel && m_onCancel->isVisible())
    {
        m_bCancelTouched = false;
        m_onCancel->ccTouchEnded(pTouch, pEvent);
    }
    // Balances the retain above. It may destroy the window if a button closed it, so no member may
    // be used after this line.
    release();
}

// Unlike the move and end phases, this does not ask whether the button is visible: a button hidden
// during the touch must still drop its pressed state.
void ZR_LayerWeiboShare::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent)
{
    if (m_bOkTouched && m_onOk)
        m_onOk->ccTouchCancelled(pTouch, pEvent);
    if (m_bCancelTouched && m_onCancel)
        m_onCancel->ccTouchCancelled(pTouch, pEvent);
    m_bOkTouched = false;
    m_bCancelTouched = false;
}

// A null text keeps the label as it is, while a null number clears the stored one. A touch in
// progress is forgotten, so lifting the finger afterwards triggers neither button.
void ZR_LayerWeiboShare::setString(const char* text, const char* number)
{
    if (text && text_message)
        text_message->setString(text);
    m_numberText = number ? number : "";
    m_bOkTouched = false;
    m_bCancelTouched = false;
}

// Reads the label itself, so what is shared is what the player sees; without a label the result is
// empty.
std::string ZR_LayerWeiboShare::getShareText() const
{
    return text_message ? text_message->getString() : "";
}

void ZR_LayerWeiboShare::unlock()
{
    m_bLocked = false;
}

// The first click locks the button and starts a timer that calls unlock() after 3 seconds; clicks
// in between are ignored. The lock depends on time alone, not on the outcome of the share. The
// timer is an action of this layer, so it advances only while the layer is running.
void ZR_LayerWeiboShare::onConfirmClicked(CCObject*, CCControlEvent)
{
    if (m_bLocked)
        return;
    m_bLocked = true;
    runAction(CCSequence::create(CCDelayTime::create(kLockSeconds),
                                 CCCallFunc::create(this, callfunc_selector(ZR_LayerWeiboShare::unlock)), NULL));
    // Held in a local because getShareText() returns a temporary, and the pointer from c_str()
    // must stay valid during the call.
    std::string text = getShareText();
    ZR_WeChatManager::getInstance()->sendText(text.c_str(), 1);
}

void ZR_LayerWeiboShare::onBackClicked(CCObject*, CCControlEvent)
{
    popLayer(false);
}

// Reports the share to the server and leaves the window open, since the reply decides whether it
// closes.
void ZR_LayerWeiboShare::onSuccess()
{
    // A set type wins over the role's level: type 7 sends 7, while type 0 at level 35 sends 35.
    unsigned short kind = m_nType != 0 ? m_nType : ZR_RoleData::getInstance()->getLevel();
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    // The body is one zero byte, the request number and the kind, in that order, between
    // WriteBegin and WriteEnd.
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kShareRequest);
    data->WriteUINT16(kind);
    data->WriteEnd();
    // The request is tagged with the number of the reply it expects, the same one the constructor
    // registered for.
    request->setTag(kShareReply);
    SocketClient::getInstance()->Send(request);
    // Gives up the reference that came from new; the request must not be used after this.
    request->release();
}

void ZR_LayerWeiboShare::onFail()
{
    notice("分享失败");
    popLayer(false);
}

void ZR_LayerWeiboShare::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Yields the reply's body and fills in its number; a missing body or another number is
    // ignored.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kShareReply)
        sc_share_reward(buffer);
}

void ZR_LayerWeiboShare::sc_share_reward(SerBuffer* buffer)
{
    // Old messages go first, so that the notices raised further down are not removed with them.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        // Without a result byte nothing is known about the outcome, so the window stays open and
        // no notice appears.
        CCLog("zr_log_ share: short reply %d", (int)kShareReply);
        return;
    }
    switch (result)
    {
    case 1:
    {
        // Stays 0 if the count cannot be read, which leads to the success notice without a reward
        // pop-up.
        unsigned short count = 0;
        buffer->ReadUINT16(&count);
        CCArray* rewards = CCArray::create();
        for (unsigned short i = 0; i < count; ++i)
        {
            // A bundle cut short ends the list; the bundles before it stay.
            ZR_RewardData* bundle = ZR_RewardData::create(buffer);
            if (!bundle)
            {
                CCLog("zr_log_ share: reply %d cut short in bundle %d", (int)kShareReply, (int)i);
                break;
            }
            // Each bundle adds its entries to the same array, so a single pop-up shows the rewards
            // of all bundles.
            bundle->convert2TemplateValueArray(rewards);
        }
        if (rewards->count() > 0)
        {
            ZR_LayerRewardMore* popup = ZR_LayerRewardMore::create(rewards);
            if (popup)
            {
                // Success is the one result that does not close this window, because the reward
                // pop-up is pushed from it.
                pushLayer(popup, true);
                popup->setZOrder(kPopupZOrder);
                // setZOrder only marks the parent's children for sorting; doing it now puts the
                // pop-up in its new place at once.
                if (popup->getParent())
                    popup->getParent()->sortAllChildren();
            }
        }
        notice("分享成功");
        break;
    }
    case 2:
        notice("不能重复分享");
        popLayer(false);
        break;
    case 3:
        notice("没有可以分享的事件");
        popLayer(false);
        break;
    // Any other code, 0 included, counts as success without rewards: no further data is read and
    // the window closes.
    default:
        notice("分享成功");
        popLayer(false);
        break;
    }
}

bool ZR_LayerWeiboShare::onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
{
    // The base class gets the first chance to take a name; the names below are tried only if it
    // declines.
    if (ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode))
        return true;
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_title", CCLabelTTF*, m_title);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "text_message", CCLabelTTF*, text_message);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_onOk", CCControlButton*, m_onOk);
    CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_onCancel", CCControlButton*, m_onCancel);
    return false;
}

SEL_MenuHandler ZR_LayerWeiboShare::onResolveCCBCCMenuItemSelector(CCObject*, const char*)
{
    return nullptr;
}

SEL_CCControlHandler ZR_LayerWeiboShare::onResolveCCBCCControlSelector(CCObject* pTarget, const char* pSelectorName)
{
    // The glue returns the handler as soon as the target and name match, so null is reached only
    // for unknown names.
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onConfirmClicked", ZR_LayerWeiboShare::onConfirmClicked);
    CCB_SELECTORRESOLVER_CCCONTROL_GLUE(this, "onBackClicked", ZR_LayerWeiboShare::onBackClicked);
    return nullptr;
}
