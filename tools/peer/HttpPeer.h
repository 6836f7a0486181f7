#ifndef ZR_HTTP_PEER_H
#define ZR_HTTP_PEER_H

// HttpPeer: a small HTTP/1.1 server on 127.0.0.1, shared by the tests'
// loopback HTTP peer and the demo server's account server. It listens on the
// given port, or on one the system picks (port 0, the default), so that
// tests never need a fixed port or the outside network.
//
// - Every request is parsed (request line, headers, a Content-Length body,
//   "Expect: 100-continue") and recorded in arrival order (requests()).
// - Replies are scripted: setReply(path, reply) answers every request for that
//   path (the path is the request target without the query); setHandler()
//   decides for every request instead (peers such as the account server build
//   their protocol on it). Without either the reply is 404.
// - A reply may carry a status, headers, a body, a delay before it is sent
//   (cut short when the server stops) or close the connection without answer;
//   its body may go without a Content-Length, ended by the close.
// - Each connection is served on its own thread and closed after one reply
//   ("Connection: close"). The destructor stops and joins everything.
//
// Handlers run on server threads: keep what they share with the caller guarded.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace zrpeer {

struct HttpRequest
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

struct HttpReply
{
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string> > headers;
    int delayMs = 0;
    bool closeWithoutReply = false;
    bool withoutLength = false; // no Content-Length: the body ends with the connection

    HttpReply() {}
    HttpReply(int status_, std::string body_, int delayMs_ = 0)
        : status(status_), body(std::move(body_)), delayMs(delayMs_)
    {
    }
};

class HttpPeer
{
public:
    typedef std::function<HttpReply(const HttpRequest&)> Handler;

    explicit HttpPeer(unsigned short port = 0);
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    bool isListening() const { return m_listenFd >= 0; }
    unsigned short port() const { return m_port; }
    /** "http://127.0.0.1:<port>" + path. */
    std::string url(const std::string& path) const;

    void setReply(const std::string& path, const HttpReply& reply);
    void setHandler(Handler handler);

    std::vector<HttpRequest> requests() const;
    size_t requestCount() const;

    /** Stops accepting, cuts delays short, closes connections, joins the threads. */
    void stop();

private:
    void acceptLoop();
    void serve(int fd);
    HttpReply replyFor(const HttpRequest& request);
    bool sleepUnlessStopped(int ms);

    int m_listenFd;
    unsigned short m_port;
    std::atomic<bool> m_stopping;
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopSignal;
    std::vector<std::thread> m_connections;
    std::vector<int> m_openFds;
    std::vector<HttpRequest> m_requests;
    std::map<std::string, HttpReply> m_replies;
    Handler m_handler;
};

} // namespace zrpeer

#endif
