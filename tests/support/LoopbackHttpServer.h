#ifndef ZR_TESTS_LOOPBACK_HTTP_SERVER_H
#define ZR_TESTS_LOOPBACK_HTTP_SERVER_H

// LoopbackHttpServer: a small HTTP/1.1 server for tests, listening on
// 127.0.0.1 on a port the system picks (port 0), so that tests never need a
// fixed port or the outside network.
//
// - Every request is parsed (request line, headers, a Content-Length body,
//   "Expect: 100-continue") and recorded in arrival order (requests()).
// - Replies are scripted: setReply(path, reply) answers every request for that
//   path (the path is the request target without the query); setHandler()
//   decides for every request instead (peers such as the account server build
//   their protocol on it). Without either the reply is 404.
// - A reply may carry a status, headers, a body, a delay before it is sent
//   (cut short when the server stops) or close the connection without answer.
// - Each connection is served on its own thread and closed after one reply
//   ("Connection: close"). The destructor stops and joins everything.
//
// Handlers run on server threads: keep what they share with the test guarded.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zr_test {

struct LoopbackHttpRequest
{
    std::string method;
    std::string target; // as sent, with the query
    std::string path;   // target without the query
    std::string query;  // after '?', or empty
    std::vector<std::pair<std::string, std::string> > headers;
    std::string body;

    /** The first header of that name (case-insensitive), or "". */
    std::string header(const std::string& name) const;
};

struct LoopbackHttpReply
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string> > headers;
    int delayMs = 0;
    bool closeWithoutReply = false;

    LoopbackHttpReply() {}
    LoopbackHttpReply(int status_, std::string body_, int delayMs_ = 0)
        : status(status_), body(std::move(body_)), delayMs(delayMs_)
    {
    }
};

class LoopbackHttpServer
{
public:
    typedef std::function<LoopbackHttpReply(const LoopbackHttpRequest&)> Handler;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool isListening() const { return m_listenFd >= 0; }
    unsigned short port() const { return m_port; }
    /** "http://127.0.0.1:<port>" + path. */
    std::string url(const std::string& path) const;

    void setReply(const std::string& path, const LoopbackHttpReply& reply);
    void setHandler(Handler handler);

    std::vector<LoopbackHttpRequest> requests() const;
    size_t requestCount() const;

    /** Stops accepting, cuts delays short, closes connections, joins the threads. */
    void stop();

private:
    void acceptLoop();
    void serve(int fd);
    LoopbackHttpReply replyFor(const LoopbackHttpRequest& request);
    bool sleepUnlessStopped(int ms);

    int m_listenFd;
    unsigned short m_port;
    std::atomic<bool> m_stopping;
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopSignal;
    std::vector<std::thread> m_connections;
    std::vector<int> m_openFds;
    std::vector<LoopbackHttpRequest> m_requests;
    std::map<std::string, LoopbackHttpReply> m_replies;
    Handler m_handler;
};

} // namespace zr_test

#endif
