#ifndef __SOCKET_CLIENT_H__
#define __SOCKET_CLIENT_H__

// The client's one connection to the game server. On the main thread it sends
// framed requests, keeps the registrations (owner and handler per message id)
// and hands each received message, one per frame, to every owner registered
// for its id, in registration order.

#include "cocoa/CCObject.h"

#include <atomic>
#include <string>
#include <functional>
#include <vector>

NS_CC_BEGIN
class CCArray;
NS_CC_END

class SocketConnection;

NS_CC_EXT_BEGIN

class SocketRequest;
class SocketHeartBit;
class SocketResponseWaker;

class SocketClient : public CCObject {
public:
    static SocketClient* getInstance();
    // Ends the connection, waits for its threads to leave and frees the client.
    static void destroyInstance();
    static bool isAlive();

    // Queues the request for the send thread (its bytes are copied; the caller
    // keeps its reference and releases it as usual). Starts a connection when
    // none is up, except after the login, when a lost connection comes back only
    // through the heartbeat's reconnect. False when nothing was queued: a null
    // request, one that is not a whole frame, a lost connection awaiting the
    // reconnect, or no send thread could be started. A request too long for
    // a frame (over 65535 bytes) is refused with a notice to the player, after
    // closing the wait box its sender opened for the reply.
    bool Send(SocketRequest* request);
    // Whole request frames handed to Send since the program began, sent or not
    // (no connection), the heartbeat's left out.
    static unsigned long long getRequestsSent();

    static void setServerIP(const char* ip);
    static void setServerPort(int port);
    static std::string getServerIP();
    static int getServerPort();

    // A second registration of the same (id, owner) is ignored.
    void registerResponseObject(int id, SEL_CallFuncND func, CCObject* owner);
    // Removes the registration and every queued response of that (id, owner),
    // logging one line with the count when any were queued.
    void unregisterResponseObject(int id, CCObject* owner);
    // Removes every registration; queued responses stay (unregistering an
    // owner's id afterwards still purges its own).
    void clearResponseObjects();

    void canAutoConnect(int level);
    int getCanAutoConnect() const { return m_iReconnectLevel; }

    unsigned int getServerTime();
    SocketHeartBit* getSocketHeartBit() { return m_pHeartBit; }
    CCArray* getCallbackArray() { return m_pCallbacks; }

    // Hardware address of the first non-loopback interface, 12 lowercase hex
    // digits in a new char[32] (release with delete[]); null when there is none.
    static char* getMacAddress();

    // The current connection's flag; clearing it ends that connection.
    static void setConnect(bool connected);
    static bool getConnect();
    // Main thread, each heartbeat tick, every frame while a frame is incomplete:
    // the current connection's watch for a stream out of step
    // (SocketConnection::watchStream).
    static void watchStream(float dt);
    // The current connection waits for the rest of a frame it has begun.
    static bool holdsPartialFrame();

    // Main thread, every frame while responses wait: delivers at most one.
    void dispatchResponseCallbacks(float dt);
    // Turns a wake-up from a connection thread into resuming the dispatcher (a
    // response queued) and bringing the heartbeat's tick forward (the link changed).
    void pollWakeUp();
    bool isDispatcherPaused();
    // Responses waiting for the dispatcher.
    unsigned int pendingResponseCount();

    // For the connection threads.
    // Frame bodies (flag byte, id, payload), in arrival order; the ids that
    // found no owner are added to `unheard` (when given).
    void deliverFrames(const std::vector<std::vector<char> >& bodies,
                       std::vector<unsigned short>* unheard = NULL);
    void onConnectionEnded(unsigned int generation);
    // Any thread: makes a change of a connection's connected or partial-frame
    // flag and wakes the heartbeat's tick for it. Whoever sees the change through
    // getConnect or holdsPartialFrame sees the wake-up too, so the next frame's
    // tick finds it, as a tick of every frame would.
    void changeLink(const std::function<void()>& change);
    // Receive thread: bytes read and whole frames cut from them (short ones too).
    static void countStream(unsigned long long frames, unsigned long long bytes);
    // Totals over every connection, for the stream watch.
    static void getStreamCounts(unsigned long long& frames, unsigned long long& bytes);
    static bool waitServerAddress(std::string& ip, int& port, const std::atomic<bool>& quit);
    static void wakeAddressWaiters();

private:
    SocketClient();
    ~SocketClient();
    void reapFinishedConnections(bool all);

    SocketHeartBit* m_pHeartBit;
    CCArray* m_pCallbacks;
    int m_iReconnectLevel;
    SocketResponseWaker* m_pWaker;
    // Main thread: the heartbeat ticks at its next step.
    void bringHeartbeatForward();
};

NS_CC_EXT_END

#endif
