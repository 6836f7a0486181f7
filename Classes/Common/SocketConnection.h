#ifndef __SOCKET_CONNECTION_H__
#define __SOCKET_CONNECTION_H__

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace cocos2d { namespace extension { class SocketClient; } }
class SocketFrameReader;

// One connection to the game server, the life of one send thread: the send
// thread waits for an address, connects, starts the receive thread and writes
// queued requests in order; the receive thread reads whole frames and hands
// them to the client. Either side ending (read failure, end of stream, the
// heartbeat giving up, quit) ends both; the connection never reconnects, the
// client makes a new one for the next request. A stream out of step ends it
// too: a frame length below 5 at once, a frame begun and not completed within
// kOutOfStepSeconds (measured by the main thread's frames, watchStream).
//
// Locks: the request queue mutex, the socket mutex (writes) and the descriptor
// mutex (setting, shutting down and closing the descriptor, held only for that
// call, so a write blocked on a full socket never holds up a shutdown). No code
// holds two of them. Engine objects are never
// touched here: requests are queued as bytes and frames go to the client as
// bytes.
class SocketConnection {
public:
    SocketConnection(cocos2d::extension::SocketClient* client, unsigned int generation);
    // Joins the threads (call quit() first to make that prompt).
    ~SocketConnection();

    // Starts the send thread; false when the system refuses a thread.
    bool start();

    // Queues one framed request; false once the connection is ending (the
    // caller then starts a new connection).
    bool enqueue(std::vector<char>& frame);

    // Asks both threads to leave: flags, a wake-up of the send thread, and a
    // shutdown of the socket to wake a blocked read.
    void quit();

    // Clearing the flag ends the connection: it takes no more requests and the
    // socket is shut down at once.
    void setConnected(bool connected);
    bool isConnected() const { return m_connected.load(); }
    bool isEnding() const { return m_ending.load(); }
    // True once both threads have left; join() then returns at once.
    bool isFinished() const { return m_finished.load(); }
    void join();

    unsigned int generation() const { return m_generation; }

    enum { kOutOfStepSeconds = 5, kUnheardIdsLogged = 16 };
    // The receive thread waits for the rest of a frame it has begun.
    bool holdsPartialFrame() const { return m_partial.load(); }
    // Main thread, every frame: counts the time a begun frame stays incomplete
    // and ends the connection once that reaches kOutOfStepSeconds. True when it
    // ended it.
    bool watchStream(float dt);

    // Pause between connecting and the first write (1 second by default).
    static void setStartDelay(float seconds);

    // Connections not yet freed (each one's threads have left before it is).
    static int liveCount();

    // The calling thread's last error number.
    static int getError();

private:
    void sendThreadMain();
    void recvThreadMain();
    int Connect();
    int Send(const char* data, int len, int flags);
    void Close();
    void shutdownSocket();
    void markEnding();
    static long readSocket(void* ctx, char* buf, unsigned long len);
    void logUnheard(const std::vector<unsigned short>& ids);

    cocos2d::extension::SocketClient* m_client;
    const unsigned int m_generation;

    std::atomic<int> m_fd;
    std::atomic<bool> m_connected;
    std::atomic<bool> m_quit;
    std::atomic<bool> m_ending;
    std::atomic<bool> m_finished;

    std::mutex m_queueMutex;
    std::condition_variable m_queueCond;
    std::deque<std::vector<char> > m_queue;

    std::mutex m_socketMutex;
    std::mutex m_fdMutex;

    std::thread m_sendThread;
    std::thread m_recvThread;

    // Receive thread: its reader, and the ids that came without an owner,
    // logged once each on this connection.
    SocketFrameReader* m_reader;
    std::vector<bool> m_unheardLogged;
    unsigned int m_unheardCount;
    // Written by the receive thread, read by the watch.
    std::atomic<bool> m_partial;
    std::atomic<unsigned long long> m_framesRead;
    // Main thread (the watch).
    unsigned long long m_watchFrames;
    float m_watchTime;
};

#endif
