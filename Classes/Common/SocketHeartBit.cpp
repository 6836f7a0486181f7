#include "SocketHeartBit.h"
#include "Util.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "platform/CCCommon.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "ZR_CoreUi.h"
#include "ZR_MessageTags.h"

NS_CC_EXT_BEGIN

SocketHeartBit::SocketHeartBit()
    : m_uServerTime(0), m_fBeatTimer(10.0f), m_iHeartBitCount(0), m_fSecondFraction(0.0f),
      m_bConnecting(false), m_bPromptShown(false), m_bLogoutRegistered(false), m_pPrompt(NULL),
      m_bClockSet(false)
{
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(SocketHeartBit::Tick), this, 0, false);
}

SocketHeartBit::~SocketHeartBit()
{
    if (SocketClient::isAlive()) {
        SocketClient::getInstance()->unregisterResponseObject(kHeartReply, this);
        SocketClient::getInstance()->unregisterResponseObject(kForcedLogout, this);
    }
    CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
    CC_SAFE_RELEASE(m_pPrompt);
}

void SocketHeartBit::Tick(float dt)
{
    tickOnce(dt);
    setTickInterval(timeToNextTick());
}

float SocketHeartBit::timeToNextTick() const
{
    // The prompt is watched for being taken away, a reconnect for its end (the
    // send thread clears connecting), an incomplete frame counted frame by frame.
    if (m_bConnecting || m_bPromptShown || SocketClient::holdsPartialFrame()) return 0.0f;
    // The clock moves once the fraction is above 1.0: a tick that reaches 1.0
    // exactly asks again at the next step.
    float next = 1.0f - m_fSecondFraction;
    if (SocketClient::getConnect() && 10.0f - m_fBeatTimer < next) next = 10.0f - m_fBeatTimer;
    return next > 0.0f ? next : 0.0f;
}

void SocketHeartBit::setTickInterval(float interval)
{
    Util::setTimerInterval(this, schedule_selector(SocketHeartBit::Tick), interval);
}

void SocketHeartBit::bringTickForward()
{
    setTickInterval(0.0f);
}

void SocketHeartBit::tickOnce(float dt)
{
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    const float frame = CCDirector::sharedDirector()->getDeltaTime() * scheduler->getTimeScale();
    m_fBeatTimer += dt;
    // After a reply set the clock, only this frame's time counts on it, as if the
    // tick had run every frame.
    m_fSecondFraction += m_bClockSet && frame < dt ? frame : dt;
    m_bClockSet = false;
    if (m_fSecondFraction > 1.0f) {
        unsigned int whole = (unsigned int)m_fSecondFraction;
        m_uServerTime += whole;
        m_fSecondFraction -= (float)whole;
    }

    // A stream out of step ends the connection; the prompt below follows. The
    // watch counts this frame's time: it ticks every frame while it counts, and a
    // frame begun brings the tick forward.
    SocketClient::watchStream(frame);

    if (m_fBeatTimer > 10.0f && SocketClient::getConnect()) {
        m_fBeatTimer = 0.0f;
        cs_account_heart();
    }

    // The prompt can be taken away while the connection is still down (a reply
    // handled after the loss removes the open boxes, a scene change): it comes back.
    if (m_bPromptShown && !m_bConnecting && m_pPrompt && !m_pPrompt->isRunning()) {
        CC_SAFE_RELEASE_NULL(m_pPrompt);
        m_bPromptShown = false;
    }
    if (m_bConnecting || m_bPromptShown) return;
    if (!SocketClient::isAlive() || SocketClient::getInstance()->getCanAutoConnect() <= 0) return;
    if (SocketClient::getConnect()) return;
    showReconnectPrompt();
}

void SocketHeartBit::showReconnectPrompt()
{
    ZR_CoreUi* ui = ZR_CoreUi::shared();
    ui->removeAllMessages();
    ui->showMessageBox("", "服务器断开,请重新连接", "确定", this, menu_selector(SocketHeartBit::onReconnectClicked));
    // Above every other layer, the tutorial's included, and first to be touched.
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCNode* box = scene ? scene->getChildByTag(kZRMessageBoxTag) : NULL;
    if (box) {
        CCLayer* layer = dynamic_cast<CCLayer*>(box);
        if (layer) {
            layer->setTouchPriority(kPromptTouchPriority);
            layer->setTouchEnabled(false);
        }
        scene->reorderChild(box, kPromptZOrder);
        if (layer) layer->setTouchEnabled(true);
    }
    CC_SAFE_RETAIN(box);
    CC_SAFE_RELEASE(m_pPrompt);
    m_pPrompt = box;
    m_bPromptShown = true;
}

void SocketHeartBit::cs_account_heart()
{
    bool lost = false;
    if (m_iHeartBitCount < kMaxUnansweredBeats) {
        // The count, not this beat's increment, may have been cleared by a reply meanwhile.
        if (++m_iHeartBitCount == kSilentBeatsLogged + 1)
            CCLog("zr_log_ socket: the server has not answered %d heartbeats", (int)kSilentBeatsLogged);
    } else {
        SocketClient::setConnect(false);
        lost = true;
    }
    SocketClient* client = SocketClient::getInstance();
    client->registerResponseObject(kHeartReply, callfuncND_selector(SocketHeartBit::onServerMsgRecv), this);
    if (!m_bLogoutRegistered) {
        client->registerResponseObject(kForcedLogout, callfuncND_selector(SocketHeartBit::onServerMsgRecv), this);
        m_bLogoutRegistered = true;
    }
    // The beat that declares the loss goes nowhere: the connection is dead and a
    // new one starts only from a reconnect, whose first message is this beat.
    if (lost && !m_bConnecting) return;

    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(kHeartRequest);
    data->WriteEnd();
    request->setTag(kHeartReply);
    client->Send(request);
    request->release();
}

void SocketHeartBit::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer) return;

    if (id == kHeartReply) {
        SocketClient::getInstance()->unregisterResponseObject(kHeartReply, this);
        m_iHeartBitCount = 0;
        unsigned int serverTime = 0;
        if (buffer->ReadUINT32(&serverTime) && serverTime != 0) {
            m_uServerTime = serverTime;
            m_fSecondFraction = 0.0f;
            m_bClockSet = true;
            bringTickForward();
        }
        if (m_bConnecting) {
            m_bConnecting = false;
            finishReconnect();
        }
    } else if (id == kForcedLogout) {
        unsigned char reason = 0;
        buffer->ReadUINT8(&reason);
        const char* text;
        if (reason == 1)
            text = "帐号异地登录强制下线";
        else if (reason == 2)
            text = "帐号被封禁强制下线";
        else
            text = "帐号强制下线，未知原因";
        ZR_CoreUi::shared()->showLite(text);
    }
}

void SocketHeartBit::finishReconnect()
{
    CCDirector* director = CCDirector::sharedDirector();
    ZR_CoreUi* ui = ZR_CoreUi::shared();
    CCScene* next;
    if (SocketClient::getInstance()->getCanAutoConnect() < 2) {
        next = ui->makeLoginRootScene();
    } else {
        ui->stopAudio();
        next = NULL;
    }
    if (!director->getRunningScene()) {
        CCLog("socket: reconnected without a running scene");
        return;
    }
    director->popToRootScene();
    // Also when the login root scene could not be made.
    if (!next) next = ui->makeReconnectScene();
    if (next) director->replaceScene(next);
}

void SocketHeartBit::onReconnectClicked(CCObject*)
{
    ZR_CoreUi::shared()->showWait("", 30.0f);
    cs_autoconnect();
}

void SocketHeartBit::cs_autoconnect()
{
    // Let go of the old connection first: its send thread may still be ending,
    // and its end must not clear the connecting flag set below.
    SocketClient::setConnect(false);
    m_bPromptShown = false;
    CC_SAFE_RELEASE_NULL(m_pPrompt);
    m_bConnecting = true;
    SocketClient::getInstance()->clearResponseObjects();
    // Every registration is gone, the forced-logout one included: the next beat
    // registers it again.
    m_bLogoutRegistered = false;
    m_iHeartBitCount = kMaxUnansweredBeats;
    // This beat is the latest one: the next is due 10 s after it. A timer left
    // above the interval (it runs on while the connection is down) would beat at
    // once on the new connection and, the count being at the limit, end it.
    m_fBeatTimer = 0.0f;
    cs_account_heart();
    // Also called from outside the tick (the return from the background): the
    // attempt is watched from the next step.
    bringTickForward();
}

NS_CC_EXT_END
