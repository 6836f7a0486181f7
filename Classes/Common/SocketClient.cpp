#include "SocketClient.h"

#include "SerBuffer.h"
#include "SocketCallback.h"
#include "SocketConnection.h"
#include "SocketHeartBit.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketResponseWaker.h"
#include "ZR_CoreUi.h"

#include "DeviceClock.h"

#include "CCDirector.h"
#include "CCScheduler.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <memory>
#include <mutex>
#include <net/if.h>
#include <vector>

NS_CC_EXT_BEGIN

namespace {

// A received message for one owner, waiting for the main thread. Engine objects
// are made from it on the main thread only.
struct PendingResponse {
    CCObject* owner;
    SEL_CallFuncND func;
    unsigned short id;
    std::vector<char> body;
    time_t arrival;
};

}  // namespace

// The notice of a request too long to send.
static const char* const kRequestTooLongText = "内容太长了";

static SocketClient* s_pSocketClient = NULL;

// Server address; waited on by a send thread that has none yet.
static std::mutex s_addressMutex;
static std::condition_variable s_addressCond;
static std::string s_pServerIP;
static int s_iServerPort = 0;

// Response queue and, for the receive thread, the registrations.
static std::mutex s_socketResponseQueueMutex;
static std::deque<PendingResponse> s_socketResponseQueue;
// Size of the queue, written under its mutex, read without it by the dispatcher.
static std::atomic<unsigned int> s_queuedResponses(0);
static std::atomic<bool> s_wakePending(false);
// A connection's connected or partial-frame flag changed; the waker brings the
// heartbeat's tick forward. The mutex orders each change with its wake-up.
static std::mutex s_linkMutex;
static std::atomic<bool> s_linkChanged(false);

// Connections: the current one and those still ending.
static std::mutex s_connectionMutex;
static std::shared_ptr<SocketConnection> s_currentConnection;
static std::vector<std::shared_ptr<SocketConnection> > s_connections;
static std::atomic<unsigned int> s_currentGeneration(0);
static unsigned int s_lastGeneration = 0;
// The lost connection whose refused requests were logged.
static std::atomic<unsigned int> s_lostGenerationLogged(0);

static std::atomic<bool> s_bNeedQuit(false);

static std::atomic<unsigned long long> s_framesReceived(0);
// Requests queued for sending, the heartbeat's left out.
static std::atomic<unsigned long long> s_requestsSent(0);
static std::atomic<unsigned long long> s_bytesReceived(0);

static CCScheduler* scheduler()
{
    return CCDirector::sharedDirector()->getScheduler();
}

SocketClient* SocketClient::getInstance()
{
    if (!s_pSocketClient) {
        s_pSocketClient = new SocketClient();
        s_pSocketClient->m_pHeartBit = new SocketHeartBit();
    }
    return s_pSocketClient;
}

bool SocketClient::isAlive()
{
    return s_pSocketClient != NULL;
}

SocketClient::SocketClient() : m_pHeartBit(NULL), m_pCallbacks(NULL), m_iReconnectLevel(0), m_pWaker(NULL)
{
    {
        std::lock_guard<std::mutex> lock(s_addressMutex);
        s_pServerIP.clear();
        s_iServerPort = 0;
    }
    s_bNeedQuit = false;
    s_linkChanged = false;
    s_wakePending = false;
    scheduler()->scheduleSelector(schedule_selector(SocketClient::dispatchResponseCallbacks), this, 0, false);
    scheduler()->pauseTarget(this);
    m_pWaker = new SocketResponseWaker(this);
    m_pCallbacks = new CCArray();
    m_pCallbacks->init();
}

SocketClient::~SocketClient()
{
    CC_SAFE_RELEASE(m_pCallbacks);
}

void SocketClient::destroyInstance()
{
    SocketClient* client = s_pSocketClient;
    if (!client) return;
    scheduler()->unscheduleAllForTarget(client);

    // Ask every connection to quit, then wait until all their threads have left.
    s_bNeedQuit = true;
    std::vector<std::shared_ptr<SocketConnection> > connections;
    {
        std::lock_guard<std::mutex> lock(s_connectionMutex);
        connections.swap(s_connections);
        s_currentConnection.reset();
        s_currentGeneration = 0;
    }
    for (size_t i = 0; i < connections.size(); ++i) connections[i]->quit();
    wakeAddressWaiters();
    for (size_t i = 0; i < connections.size(); ++i) connections[i]->join();
    connections.clear();

    // Its destructor unregisters its ids while the client still exists.
    if (client->m_pHeartBit) {
        scheduler()->unscheduleAllForTarget(client->m_pHeartBit);
        client->m_pHeartBit->release();
        client->m_pHeartBit = NULL;
    }
    {
        std::lock_guard<std::mutex> lock(s_socketResponseQueueMutex);
        s_socketResponseQueue.clear();
        s_queuedResponses = 0;
        client->m_pCallbacks->removeAllObjects();
    }
    s_wakePending = false;
    s_linkChanged = false;
    // After the threads have left: the receive thread wakes it until then.
    if (client->m_pWaker) {
        scheduler()->unscheduleAllForTarget(client->m_pWaker);
        client->m_pWaker->release();
        client->m_pWaker = NULL;
    }
    s_pSocketClient = NULL;
    client->release();
}

void SocketClient::setServerIP(const char* ip)
{
    {
        std::lock_guard<std::mutex> lock(s_addressMutex);
        s_pServerIP = ip ? ip : "";
    }
    s_addressCond.notify_all();
}

void SocketClient::setServerPort(int port)
{
    {
        std::lock_guard<std::mutex> lock(s_addressMutex);
        s_iServerPort = port;
    }
    s_addressCond.notify_all();
}

std::string SocketClient::getServerIP()
{
    std::lock_guard<std::mutex> lock(s_addressMutex);
    return s_pServerIP;
}

int SocketClient::getServerPort()
{
    std::lock_guard<std::mutex> lock(s_addressMutex);
    return s_iServerPort;
}

bool SocketClient::waitServerAddress(std::string& ip, int& port, const std::atomic<bool>& quit)
{
    // Host and port are stored one after the other; a port of 0 is not set yet.
    std::unique_lock<std::mutex> lock(s_addressMutex);
    while (s_pServerIP.empty() || s_iServerPort <= 0) {
        if (quit.load() || s_bNeedQuit.load()) return false;
        s_addressCond.wait_for(lock, std::chrono::seconds(1));
    }
    if (quit.load() || s_bNeedQuit.load()) return false;
    ip = s_pServerIP;
    port = s_iServerPort;
    return true;
}

void SocketClient::wakeAddressWaiters()
{
    { std::lock_guard<std::mutex> lock(s_addressMutex); }
    s_addressCond.notify_all();
}

// Joins the connections whose threads have left; `all` also waits for the rest.
void SocketClient::reapFinishedConnections(bool all)
{
    std::vector<std::shared_ptr<SocketConnection> > done;
    {
        std::lock_guard<std::mutex> lock(s_connectionMutex);
        for (size_t i = 0; i < s_connections.size();) {
            if (s_connections[i] != s_currentConnection && (all || s_connections[i]->isFinished())) {
                done.push_back(s_connections[i]);
                s_connections.erase(s_connections.begin() + i);
            } else {
                ++i;
            }
        }
    }
    for (size_t i = 0; i < done.size(); ++i) done[i]->join();
}

bool SocketClient::Send(SocketRequest* request)
{
    if (!request) return false;
    SerBuffer* data = request->getRequestData();
    unsigned int len = data->GetLength();
    const unsigned char* bytes = (const unsigned char*)data->GetData();
    // Nothing of it goes out: the player is told, and the wait for its reply ends.
    if (len > 65535) {
        CCLog("zr_log_ socket: request of %u bytes for reply %u is too long for a frame, not sent", len,
              (unsigned int)request->getTag());
        ZR_CoreUi* ui = ZR_CoreUi::shared();
        ui->removeAllMessages();
        ui->showLite(kRequestTooLongText);
        return false;
    }
    // A frame is 5 to 65535 bytes and starts with its own length; anything else
    // would put the stream out of step with the server.
    if (len < 5 || (((unsigned int)bytes[0] << 8) | bytes[1]) != len) {
        CCLog("socket: request of %u bytes for reply %u is not a whole frame, not sent", len,
              (unsigned int)request->getTag());
        return false;
    }
    std::vector<char> frame((const char*)bytes, (const char*)bytes + len);
    if ((((unsigned int)bytes[3] << 8) | bytes[4]) != SocketHeartBit::kHeartRequest) ++s_requestsSent;

    reapFinishedConnections(false);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::shared_ptr<SocketConnection> current;
        {
            std::lock_guard<std::mutex> lock(s_connectionMutex);
            current = s_currentConnection;
        }
        if (current && current->enqueue(frame)) return true;

        // After the login a lost connection comes back through the heartbeat's
        // reconnect only, which logs in again and asks for the data anew: a
        // request that started a connection of its own would reach the server
        // outside any session, and its screen would go on without what the lost
        // connection took with it.
        if (current && m_iReconnectLevel >= 1 && !(m_pHeartBit && m_pHeartBit->isConnecting())) {
            if (s_lostGenerationLogged.exchange(current->generation()) != current->generation())
                CCLog("zr_log_ socket: the connection is lost; requests wait for the reconnect and are not sent");
            return false;
        }

        // No connection, or the current one is ending: the next starts here.
        std::shared_ptr<SocketConnection> fresh;
        {
            std::lock_guard<std::mutex> lock(s_connectionMutex);
            if (s_currentConnection == current) {
                unsigned int generation = ++s_lastGeneration;
                if (generation == 0) generation = ++s_lastGeneration;
                fresh = std::make_shared<SocketConnection>(this, generation);
                s_currentConnection = fresh;
                s_currentGeneration = generation;
                s_connections.push_back(fresh);
            }
        }
        // Not connected yet: the heartbeat's tick looks at it from its next step.
        if (fresh) bringHeartbeatForward();
        if (fresh && !fresh->start()) {
            CCLog("socket: no connection thread, request for reply %u dropped", (unsigned int)request->getTag());
            return false;
        }
    }
    CCLog("socket: connection ended at once, request for reply %u dropped", (unsigned int)request->getTag());
    return false;
}

void SocketClient::registerResponseObject(int id, SEL_CallFuncND func, CCObject* owner)
{
    std::lock_guard<std::mutex> lock(s_socketResponseQueueMutex);
    for (unsigned int i = 0; i < m_pCallbacks->count(); ++i) {
        SocketCallback* cb = (SocketCallback*)m_pCallbacks->objectAtIndex(i);
        if (cb->getProto() == (unsigned short)id && cb->getOwner() == owner) return;
    }
    SocketCallback* cb = new SocketCallback((unsigned short)id, owner, func);
    m_pCallbacks->addObject(cb);
    cb->release();
}

void SocketClient::unregisterResponseObject(int id, CCObject* owner)
{
    unsigned int purged = 0;
    {
        std::lock_guard<std::mutex> lock(s_socketResponseQueueMutex);
        for (unsigned int i = 0; i < m_pCallbacks->count(); ++i) {
            SocketCallback* cb = (SocketCallback*)m_pCallbacks->objectAtIndex(i);
            if (cb->getProto() == (unsigned short)id && cb->getOwner() == owner) {
                m_pCallbacks->removeObjectAtIndex(i);
                break;
            }
        }
        // Purged even without a registration (after clearResponseObjects), so that
        // no response ever reaches an owner that has let go of its id.
        for (std::deque<PendingResponse>::iterator it = s_socketResponseQueue.begin();
             it != s_socketResponseQueue.end();) {
            if (it->owner == owner && it->id == (unsigned short)id) {
                it = s_socketResponseQueue.erase(it);
                ++purged;
                --s_queuedResponses;
            } else {
                ++it;
            }
        }
    }
    // One line for the lot: a flood purged at once is not a line a response.
    if (purged) CCLog("s_socketResponseQueue unregist proto:%d (%u queued responses dropped)", id, purged);
}

void SocketClient::clearResponseObjects()
{
    std::lock_guard<std::mutex> lock(s_socketResponseQueueMutex);
    m_pCallbacks->removeAllObjects();
}

unsigned int SocketClient::getServerTime()
{
    return m_pHeartBit ? m_pHeartBit->getServerTime() : 0;
}

void SocketClient::setConnect(bool connected)
{
    std::shared_ptr<SocketConnection> current;
    {
        std::lock_guard<std::mutex> lock(s_connectionMutex);
        current = s_currentConnection;
        if (!connected) {
            // Given up: it is no longer the current connection, so its ending
            // cannot be taken for the end of a reconnect begun after this.
            s_currentConnection.reset();
            s_currentGeneration = 0;
        }
    }
    if (current) current->setConnected(connected);
    if (s_pSocketClient) s_pSocketClient->bringHeartbeatForward();
}

void SocketClient::watchStream(float dt)
{
    std::shared_ptr<SocketConnection> current;
    {
        std::lock_guard<std::mutex> lock(s_connectionMutex);
        current = s_currentConnection;
    }
    if (current) current->watchStream(dt);
}

bool SocketClient::holdsPartialFrame()
{
    std::lock_guard<std::mutex> link(s_linkMutex);
    std::lock_guard<std::mutex> lock(s_connectionMutex);
    return s_currentConnection && s_currentConnection->holdsPartialFrame();
}

bool SocketClient::getConnect()
{
    std::lock_guard<std::mutex> link(s_linkMutex);
    std::lock_guard<std::mutex> lock(s_connectionMutex);
    return s_currentConnection && s_currentConnection->isConnected();
}

void SocketClient::changeLink(const std::function<void()>& change)
{
    std::lock_guard<std::mutex> link(s_linkMutex);
    change();
    s_linkChanged = true;
    m_pWaker->wake();
}

void SocketClient::bringHeartbeatForward()
{
    if (m_pHeartBit) m_pHeartBit->bringTickForward();
}

void SocketClient::canAutoConnect(int level)
{
    m_iReconnectLevel = level;
    // A connection already down is prompted for from the next tick.
    bringHeartbeatForward();
}

void SocketClient::onConnectionEnded(unsigned int generation)
{
    if (generation == s_currentGeneration.load() && m_pHeartBit) m_pHeartBit->setConnecting(false);
}

void SocketClient::countStream(unsigned long long frames, unsigned long long bytes)
{
    if (frames) s_framesReceived += frames;
    if (bytes) s_bytesReceived += bytes;
}

unsigned long long SocketClient::getRequestsSent()
{
    return s_requestsSent.load();
}

void SocketClient::getStreamCounts(unsigned long long& frames, unsigned long long& bytes)
{
    frames = s_framesReceived.load();
    bytes = s_bytesReceived.load();
}

// Receive thread: one response per registered owner of each frame's id, in
// registration order.
void SocketClient::deliverFrames(const std::vector<std::vector<char> >& bodies,
                                 std::vector<unsigned short>* unheard)
{
    time_t arrival = DeviceClock::now();
    std::lock_guard<std::mutex> lock(s_socketResponseQueueMutex);
    if (s_bNeedQuit) return;
    bool queued = false;
    for (size_t f = 0; f < bodies.size(); ++f) {
        const std::vector<char>& body = bodies[f];
        if (body.size() < 3) continue;
        unsigned short id = (unsigned short)(((unsigned char)body[1] << 8) | (unsigned char)body[2]);
        // Answered now, however many responses wait before its handler.
        if (id == SocketHeartBit::kHeartReply && m_pHeartBit) m_pHeartBit->onReplyArrived();
        bool heard = false;
        for (unsigned int i = 0; i < m_pCallbacks->count(); ++i) {
            SocketCallback* cb = (SocketCallback*)m_pCallbacks->objectAtIndex(i);
            if (cb->getProto() != id) continue;
            heard = true;
            s_socketResponseQueue.push_back(PendingResponse());
            PendingResponse& r = s_socketResponseQueue.back();
            r.owner = cb->getOwner();
            r.func = cb->getFunc();
            r.id = id;
            r.body = body;
            r.arrival = arrival;
            ++s_queuedResponses;
            queued = true;
        }
        if (!heard && unheard) unheard->push_back(id);
    }
    // Set with the push, before the wake-up: the waker's poll resumes the
    // dispatcher, and whoever sees the response queued sees the flag too.
    if (queued) {
        s_wakePending = true;
        m_pWaker->wake();
    }
}

void SocketClient::pollWakeUp()
{
    if (s_wakePending.exchange(false)) scheduler()->resumeTarget(this);
    if (s_linkChanged.exchange(false)) bringHeartbeatForward();
}

bool SocketClient::isDispatcherPaused()
{
    return scheduler()->isTargetPaused(this);
}

unsigned int SocketClient::pendingResponseCount()
{
    std::lock_guard<std::mutex> lock(s_socketResponseQueueMutex);
    return (unsigned int)s_socketResponseQueue.size();
}

void SocketClient::dispatchResponseCallbacks(float)
{
    if (s_queuedResponses.load() == 0) {
        // Nothing waiting; a response queued after this test raises the wake-up flag.
        scheduler()->pauseTarget(this);
        return;
    }
    PendingResponse r;
    bool have = false;
    bool empty;
    {
        std::lock_guard<std::mutex> lock(s_socketResponseQueueMutex);
        if (!s_socketResponseQueue.empty()) {
            r.owner = s_socketResponseQueue.front().owner;
            r.func = s_socketResponseQueue.front().func;
            r.id = s_socketResponseQueue.front().id;
            r.arrival = s_socketResponseQueue.front().arrival;
            r.body.swap(s_socketResponseQueue.front().body);
            s_socketResponseQueue.pop_front();
            --s_queuedResponses;
            have = true;
        }
        empty = s_socketResponseQueue.empty();
    }
    // A response queued after this test sets the wake-up flag, which resumes us.
    if (empty) scheduler()->pauseTarget(this);
    if (!have) return;

    SocketRequest* request = new SocketRequest();
    request->setTag(r.id);
    request->setResponseCallback(r.owner, r.func);
    SocketResponse* response = new SocketResponse(request);
    request->release();
    response->setResponseData(r.body.empty() ? NULL : &r.body[0], (unsigned int)r.body.size());
    response->setSucceed(true);
    response->setTime(r.arrival);
    if (r.owner && r.func) {
        // The handler may release its own owner (close its window, destroy its manager).
        r.owner->retain();
        (r.owner->*r.func)(reinterpret_cast<CCNode*>(this), response);
        r.owner->release();
    }
    response->release();
}

char* SocketClient::getMacAddress()
{
    ifaddrs* list = NULL;
    if (getifaddrs(&list) != 0) return NULL;
    char* out = NULL;
    for (ifaddrs* it = list; it && !out; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_PACKET) continue;
        if (it->ifa_flags & IFF_LOOPBACK) continue;
        const sockaddr_ll* ll = (const sockaddr_ll*)it->ifa_addr;
        if (ll->sll_halen != 6) continue;
        const unsigned char* a = ll->sll_addr;
        if ((a[0] | a[1] | a[2] | a[3] | a[4] | a[5]) == 0) continue;
        out = new char[32];
        snprintf(out, 32, "%02x%02x%02x%02x%02x%02x", a[0], a[1], a[2], a[3], a[4], a[5]);
    }
    freeifaddrs(list);
    return out;
}

NS_CC_EXT_END
