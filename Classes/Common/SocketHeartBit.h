#ifndef __SOCKET_HEART_BIT_H__
#define __SOCKET_HEART_BIT_H__

// Heartbeat of the game-server connection: a beat (10013) every 10 seconds,
// the server clock from its reply (10014), the loss after 30 unanswered beats,
// the reconnect prompt and the reconnect itself, and the forced-logout notice
// (10007). The prompt, the notices, the wait box, the audio stop and the scene
// after the reconnect are asked of the game's user interface (ZR_CoreUi).
// Owned by the socket client; everything runs on the main thread except the
// connecting flag, which the send thread clears when it ends, and the count of
// unanswered beats, which the receive thread clears when a reply arrives (the
// reply's handler still runs in its turn behind the replies queued before it).
// Each tick also runs the connection's watch for a stream out of step, which
// ends the connection (SocketClient::watchStream), so the prompt follows.
// The tick is due only when something of it is: the server clock's next whole
// second, the next beat while connected, every frame while a frame is
// incomplete, the prompt is shown or a reconnect runs. A change of the link
// (connected, lost, a frame begun) and of the reconnect level bring it forward,
// so a still screen lets the main loop sleep between ticks.

#include "cocoa/CCObject.h"

#include <atomic>

NS_CC_BEGIN
class CCNode;
NS_CC_END

NS_CC_EXT_BEGIN

class SocketHeartBit : public CCObject {
public:
    enum {
        kHeartRequest = 10013,
        kHeartReply = 10014,
        kForcedLogout = 10007,
        kMaxUnansweredBeats = 30,
        kSilentBeatsLogged = 3,
        kPromptZOrder = 10087,
        kPromptTouchPriority = -129
    };

    SocketHeartBit();
    ~SocketHeartBit();

    virtual int getHeartBitCount() { return m_iHeartBitCount.load(); }
    virtual void setHeartBitCount(int count) { m_iHeartBitCount = count; }
    // Receive thread: a heartbeat reply has arrived.
    void onReplyArrived() { m_iHeartBitCount = 0; }

    void Tick(float dt);
    // Main thread: the tick runs at the scheduler's next step.
    void bringTickForward();
    void cs_account_heart();
    void onServerMsgRecv(CCNode* sender, void* data);
    void onReconnectClicked(CCObject* sender);
    void cs_autoconnect();

    unsigned int getServerTime() const { return m_uServerTime; }
    void setConnecting(bool connecting) { m_bConnecting = connecting; }
    bool isConnecting() const { return m_bConnecting.load(); }
    bool isPromptShown() const { return m_bPromptShown; }

private:
    void tickOnce(float dt);
    // Seconds until the tick has something to do again (0: every frame).
    float timeToNextTick() const;
    void setTickInterval(float interval);
    void showReconnectPrompt();
    void finishReconnect();

    unsigned int m_uServerTime;
    float m_fBeatTimer;
    std::atomic<int> m_iHeartBitCount;
    float m_fSecondFraction;
    std::atomic<bool> m_bConnecting;
    bool m_bPromptShown;
    bool m_bLogoutRegistered;
    // The prompt's box while it is shown (retained), to see it taken away.
    CCNode* m_pPrompt;
    // The clock was set by a reply since the last tick: the time the tick brings
    // from before it is not counted on the new clock.
    bool m_bClockSet;
};

NS_CC_EXT_END

#endif
