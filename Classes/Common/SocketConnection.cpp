/*
 * Runs one socket on two threads that the main thread steers through atomic flags and one
 * condition variable. The send thread owns the whole course: it connects, starts the receive
 * thread, drains the queue, then joins the receive thread and closes the descriptor. A failed
 * read, the stream watch, a cleared connected flag and quit all go through markEnding, which
 * refuses further requests, shuts the socket down and wakes the send thread to do that final work.
 * The finished flag is set last, once nothing uses the socket any more.
 */
#include "SocketConnection.h"

#include "SocketClient.h"
#include "SocketFrameReader.h"
#include "platform/CCCommon.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

USING_NS_CC;
USING_NS_CC_EXT;

static std::atomic<int> s_startDelayMs(1000);
static std::atomic<int> s_liveConnections(0);

int SocketConnection::liveCount()
{
    return s_liveConnections.load();
}

void SocketConnection::setStartDelay(float seconds)
{
    // Rounds to the nearest millisecond: 0.25 gives 250, and zero or less means no pause. A
    // connection reads the value when its pause begins, so a later change does not affect a pause
    // already running.
    s_startDelayMs = seconds <= 0 ? 0 : (int)(seconds * 1000.0f + 0.5f);
}

int SocketConnection::getError()
{
    return errno;
}

SocketConnection::SocketConnection(SocketClient* client, unsigned int generation)
    : m_client(client), m_generation(generation), m_fd(-1), m_connected(false), m_quit(false),
      m_ending(false), m_finished(false), m_reader(NULL), m_unheardCount(0), m_partial(false),
      m_framesRead(0), m_watchFrames(0), m_watchTime(0.0f)
{
    ++s_liveConnections;
}

SocketConnection::~SocketConnection()
{
    quit();
    join();
    --s_liveConnections;
}

bool SocketConnection::start()
{
    try {
        m_sendThread = std::thread(&SocketConnection::sendThreadMain, this);
    } catch (...) {
        CCLog("socket: cannot start the send thread");
        // No thread will run to set these flags, so they are set here: enqueue refuses requests
        // and isFinished is true at once.
        m_ending = true;
        m_finished = true;
        return false;
    }
    return true;
}

void SocketConnection::join()
{
    // Joining the send thread is enough, because it joins the receive thread before it returns.
    if (m_sendThread.joinable()) m_sendThread.join();
}

bool SocketConnection::enqueue(std::vector<char>& frame)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // A refusal leaves the caller's bytes untouched, so they can still go to another
        // connection. On success the swap takes them without a copy and leaves the caller's vector
        // empty.
        if (m_ending) return false;
        m_queue.push_back(std::vector<char>());
        m_queue.back().swap(frame);
    }
    m_queueCond.notify_one();
    return true;
}

void SocketConnection::shutdownSocket()
{
    std::lock_guard<std::mutex> lock(m_fdMutex);
    int fd = m_fd.load();
    // Shutdown wakes a blocked read or write but keeps the descriptor number valid for the thread
    // still using it. The mutex keeps Close from releasing that number between the load and this
    // call.
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

// Ending is marked before the flag is cleared, so whoever sees the connection
// down also sees that it takes no more requests.
void SocketConnection::markEnding()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_ending = true;
    }
    if (m_connected.load()) m_client->changeLink([this] { m_connected = false; });
    shutdownSocket();
    m_queueCond.notify_all();
}

void SocketConnection::quit()
{
    m_quit = true;
    markEnding();
    SocketClient::wakeAddressWaiters();
}

void SocketConnection::setConnected(bool connected)
{
    if (connected) {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        // Test and change share the queue mutex with markEnding's setting of m_ending. Either the
        // ending comes first and the flag stays down, or markEnding finds it up and clears it.
        if (!m_ending && !m_connected.load()) m_client->changeLink([this] { m_connected = true; });
        return;
    }
    // A connection declared dead takes no more requests: the next one goes out
    // on a new connection.
    markEnding();
}

void SocketConnection::Close()
{
    std::lock_guard<std::mutex> lock(m_fdMutex);
    // The exchange makes a repeated Close harmless: the second call finds -1 and does nothing.
    int fd = m_fd.exchange(-1);
    if (fd >= 0) ::close(fd);
}

int SocketConnection::Connect()
{
    signal(SIGPIPE, SIG_IGN);

    std::string host;
    int port = 0;
    // The ending flag is passed as the wait's quit signal, so a connection told to end need not
    // wait for an address.
    if (!SocketClient::waitServerAddress(host, port, m_ending)) return -1;

    addrinfo hints;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = NULL;
    if (getaddrinfo(host.c_str(), NULL, &hints, &found) != 0 || !found) {
        CCLog("socket: cannot resolve %s", host.c_str());
        return -1;
    }
    // The address is copied out because freeaddrinfo releases the list. Only the first result is
    // tried, and the port is filled in afterwards since the lookup was given no service.
    sockaddr_in addr;
    memcpy(&addr, found->ai_addr, sizeof(addr));
    int family = found->ai_family;
    freeaddrinfo(found);
    addr.sin_port = htons((unsigned short)port);

    int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    {
        std::lock_guard<std::mutex> lock(m_fdMutex);
        m_fd = fd;
    }
    // An ending marked before m_fd was set found no socket to shut down, so it has to be noticed
    // here. One marked later finds the descriptor.
    if (m_ending) {
        Close();
        return -1;
    }

    timeval timeout;
    // A silent server makes recv fail with EAGAIN after a second, which lets the receive loop look
    // at its flags again.
    timeout.tv_sec = 1;
    timeout.tv_usec = 0;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0) {
        Close();
        return -1;
    }

    // Connect without blocking so that a quit is noticed while the peer is slow.
    int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, (sockaddr*)&addr, sizeof(addr));
    int failure = rc != 0 ? errno : 0;
    if (rc != 0 && errno == EINPROGRESS) {
        for (;;) {
            if (m_ending) {
                Close();
                return -1;
            }
            pollfd p = {fd, POLLOUT, 0};
            // The 100 ms limit bounds how long an ending goes unnoticed. Poll also reports a
            // failed attempt as ready, so SO_ERROR decides whether the connect succeeded.
            int r = poll(&p, 1, 100);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) break;
            if (r == 0) continue;
            int err = 0;
            socklen_t len = sizeof(err);
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err == 0 ? 0 : -1;
            failure = err;
            break;
        }
    }
    if (rc != 0) {
        CCLog("socket: can't connect to %s port %d (%s)", host.c_str(), port, strerror(failure));
        Close();
        return -1;
    }
    // Back to blocking mode: writes wait for room in the socket, and reads wait up to the time-out
    // set above.
    fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    // Each request goes out whole at once: held back behind a segment not yet
    // acknowledged, a request and the heartbeats after it could wait unsent.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return 0;
}

int SocketConnection::Send(const char* data, int len, int flags)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    int fd = m_fd.load();
    int sent = 0;
    while (sent < len) {
        // The kernel may take only part of the data: if 60 of 100 bytes go, the next turn sends 40
        // from offset 60. The lock is held until the frame is through, so two writers cannot mix
        // their bytes.
        ssize_t n = ::send(fd, data + sent, (size_t)(len - sent), flags | MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n == 0 ? EPIPE : errno;
        sent += (int)n;
    }
    return 0;
}

void SocketConnection::sendThreadMain()
{
    if (Connect() == 0) {
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (!m_ending) m_client->changeLink([this] { m_connected = true; });
        }
        bool recvStarted = false;
        if (m_connected) try {
            m_recvThread = std::thread(&SocketConnection::recvThreadMain, this);
            recvStarted = true;
        } catch (...) {
            CCLog("socket: cannot start the receive thread");
            // With the flag down, the send loop below leaves on its first turn and the cleanup
            // follows.
            m_client->changeLink([this] { m_connected = false; });
        }
        if (recvStarted) {
            std::unique_lock<std::mutex> lock(m_queueMutex);
            // Requests queued during the pause do not shorten it; only an ending or a lost
            // connection does.
            m_queueCond.wait_for(lock, std::chrono::milliseconds(s_startDelayMs.load()),
                                 [this] { return m_ending.load() || !m_connected.load(); });
        }
        for (;;) {
            std::vector<char> frame;
            {
                std::unique_lock<std::mutex> lock(m_queueMutex);
                // m_ending is set under this mutex, so its wake-up cannot be missed.
                m_queueCond.wait(lock, [this] {
                    return m_ending.load() || !m_connected.load() || !m_queue.empty();
                });
                // Ending wins over waiting requests, which are dropped below rather than sent.
                if (m_ending || !m_connected) break;
                frame.swap(m_queue.front());
                m_queue.pop_front();
            }
            // Written outside the queue mutex, so a slow socket does not hold up enqueue on the
            // main thread.
            Send(frame.data(), (int)frame.size(), 0);
        }
    }

    // The connection is over: refuse and drop the requests still queued.
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_ending = true;
        m_queue.clear();
    }
    if (m_connected.load()) m_client->changeLink([this] { m_connected = false; });
    m_client->onConnectionEnded(m_generation);
    // The order matters: the shutdown wakes a blocked read, the join waits for the receive thread,
    // and only then is the descriptor closed. Closed earlier, its number could be reused while
    // that thread still reads from it.
    shutdownSocket();
    if (m_recvThread.joinable()) m_recvThread.join();
    Close();
    m_finished = true;
}

long SocketConnection::readSocket(void* ctx, char* buf, unsigned long len)
{
    SocketConnection* self = (SocketConnection*)ctx;
    // Asked for bytes only once those held are used up: a frame begun now
    // waits for its rest.
    const bool partial = self->m_reader && self->m_reader->holdsPartialFrame();
    // Goes through changeLink only when the value differs, so a long frame read in many pieces
    // does not wake the main thread for each one.
    if (partial != self->m_partial.load()) self->m_client->changeLink([self, partial] { self->m_partial = partial; });
    for (;;) {
        ssize_t n = ::recv(self->m_fd.load(), buf, len, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) SocketClient::countStream(0, (unsigned long long)n);
        return (long)n;
    }
}

bool SocketConnection::watchStream(float dt)
{
    // Each whole frame starts the count anew.
    unsigned long long frames = m_framesRead.load();
    // One frame may end and another begin between two calls, with the partial flag up both times.
    // The changed total tells this from a single stuck frame. With calls 0.5 s apart, a stuck
    // frame ends the connection on the tenth.
    if (frames != m_watchFrames) {
        m_watchFrames = frames;
        m_watchTime = 0.0f;
    }
    if (!m_partial.load() || !m_connected.load()) {
        m_watchTime = 0.0f;
        return false;
    }
    m_watchTime += dt;
    if (m_watchTime < (float)kOutOfStepSeconds) return false;
    m_watchTime = 0.0f;
    CCLog("zr_log_ socket: a frame begun %d s ago is still not whole, the stream is out of step; "
          "connection closed", (int)kOutOfStepSeconds);
    setConnected(false);
    return true;
}

void SocketConnection::logUnheard(const std::vector<unsigned short>& ids)
{
    for (size_t i = 0; i < ids.size(); ++i) {
        // The table is made on the first unheard id. It has one entry for each 16-bit value, so an
        // id is always a valid index.
        if (m_unheardLogged.empty()) m_unheardLogged.resize(65536, false);
        if (m_unheardLogged[ids[i]]) continue;
        m_unheardLogged[ids[i]] = true;
        ++m_unheardCount;
        if (m_unheardCount <= kUnheardIdsLogged)
            CCLog("zr_log_ socket: message %u has no owner, dropped (logged once a connection)", ids[i]);
        // The sixteenth id gets its own line and then this one; later ids are counted silently.
        if (m_unheardCount == kUnheardIdsLogged)
            CCLog("zr_log_ socket: %d ids without an owner, the next ones are not logged", (int)kUnheardIdsLogged);
    }
}

void SocketConnection::recvThreadMain()
{
    SocketFrameReader reader(&SocketConnection::readSocket, this);
    m_reader = &reader;
    std::vector<std::vector<char> > frames;
    std::vector<unsigned short> unheard;
    while (!m_quit && m_connected) {
        frames.resize(1);
        int n = reader.readFrame(frames[0]);
        if (n > 0) {
            // The frames that arrived in the same read go to the client together.
            while (reader.frameBuffered()) {
                // frameBuffered has just found a whole frame in memory, so this readFrame neither
                // blocks nor fails.
                frames.resize(frames.size() + 1);
                reader.readFrame(frames.back());
            }
            SocketClient::countStream(frames.size(), 0);
            unheard.clear();
            m_client->deliverFrames(frames, &unheard);
            m_framesRead += frames.size();
            logUnheard(unheard);
            continue;
        }
        // A time-out is no failure: the reader keeps its partial frame and the loop tests the
        // flags again. End of stream and other errors leave the loop.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n < 0 && errno == EPROTO)
            CCLog("zr_log_ socket: frame length %u is below 5, the stream is out of step; connection closed",
                  reader.badLength());
        break;
    }
    if (m_partial.load()) m_client->changeLink([this] { m_partial = false; });
    // The reader lives on this thread's stack, so the pointer is cleared before it goes.
    m_reader = NULL;
    markEnding();
}
