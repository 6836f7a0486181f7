/*
 * Serves HTTP on loopback, one request per connection, with canned replies or a handler. An accept
 * thread starts one thread per client, which parses the request, logs it, obtains the reply, sends
 * it and closes. The mutex guards the reply table, handler, request log, open descriptors and
 * thread list. Stopping sets an atomic flag, wakes blocked reads and delayed replies, then joins
 * the accept thread before the connection threads.
 */
#include "HttpPeer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zrpeer {

namespace {

std::string lower(std::string s)
{
    // Taking unsigned char matters: tolower() is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
    return s;
}

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t");
    size_t e = s.find_last_not_of(" \t\r");
    // For a lone "\r", b is 0 and e is npos, so the length wraps to 0 and the result is empty.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool sendAll(int fd, const std::string& data)
{
    size_t off = 0;
    while (off < data.size()) {
        ssize_t n = ::send(fd, data.data() + off, data.size() - off, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        off += (size_t)n;
    }
    return true;
}

const char* reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    // An unlisted code still gets a complete status line, such as "HTTP/1.1 418 Status".
    default: return "Status";
    }
}

} // namespace

std::string HttpRequest::header(const std::string& name) const
{
    // Names compare without regard to case and the first match wins. A missing header and one with
    // an empty value look the same to the caller.
    std::string key = lower(name);
    for (size_t i = 0; i < headers.size(); ++i)
        if (lower(headers[i].first) == key)
            return headers[i].second;
    return std::string();
}

HttpPeer::HttpPeer(unsigned short port)
    : m_listenFd(-1)
    , m_port(0)
    , m_stopping(false)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (port != 0) {
        int on = 1;
        // A fixed port may still have old connections in TIME_WAIT, which would otherwise make
        // bind() fail.
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    }
    sockaddr_in addr;
    memset(&addr, 0, sizeof(addr));
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    socklen_t len = sizeof(addr);
    // On failure the port stays 0 and no thread starts; stop() copes with both.
    if (bind(fd, (sockaddr*)&addr, sizeof(addr)) != 0 || listen(fd, 16) != 0
        || getsockname(fd, (sockaddr*)&addr, &len) != 0) {
        close(fd);
        return;
    }
    m_listenFd = fd;
    m_port = ntohs(addr.sin_port);
    m_acceptThread = std::thread(&HttpPeer::acceptLoop, this);
}

HttpPeer::~HttpPeer()
{
    stop();
}

std::string HttpPeer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void HttpPeer::setReply(const std::string& path, const HttpReply& reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The key is the path without its query, and a later reply for the same path replaces the
    // earlier one. The table is consulted only while no handler is set.
    m_replies[path] = reply;
}

void HttpPeer::setHandler(Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_handler = handler;
}

std::vector<HttpRequest> HttpPeer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t HttpPeer::requestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

void HttpPeer::stop()
{
    // Only the first call does the work, so the destructor may follow an explicit stop().
    if (m_stopping.exchange(true))
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Shutdown wakes a thread blocked in recv() or send(); closing is left to serve(), which
        // owns the descriptor.
        for (size_t i = 0; i < m_openFds.size(); ++i)
            shutdown(m_openFds[i], SHUT_RDWR);
    }
    // The flag changes without the lock, but the locked block above lies between that change and
    // this notify. A waiter that saw the old value is therefore already asleep and gets woken.
    m_stopSignal.notify_all();
    // Joined first, so that no connection thread can be added after the list is taken.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Moved out so the joins run without the lock, which serve() needs in order to finish.
        connections.swap(m_connections);
    }
    for (size_t i = 0; i < connections.size(); ++i)
        connections[i].join();
    if (m_listenFd >= 0) {
        close(m_listenFd);
        m_listenFd = -1;
    }
}

void HttpPeer::acceptLoop()
{
    while (!m_stopping) {
        pollfd p;
        p.fd = m_listenFd;
        p.events = POLLIN;
        p.revents = 0;
        // The 20 ms time-out bounds how long an idle loop takes to notice m_stopping.
        int rc = poll(&p, 1, 20);
        if (rc <= 0)
            continue;
        int fd = accept4(m_listenFd, NULL, NULL, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> lock(m_mutex);
        // Checked again under the lock: a client is either listed before stop() sweeps the
        // descriptors, or closed here.
        if (m_stopping) {
            close(fd);
            break;
        }
        m_openFds.push_back(fd);
        m_connections.push_back(std::thread(&HttpPeer::serve, this, fd));
    }
}

bool HttpPeer::sleepUnlessStopped(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // True when the whole delay has passed, false when stop() cut it short.
    return !m_stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stopping.load(); });
}

HttpReply HttpPeer::replyFor(const HttpRequest& request)
{
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Logged before the reply is chosen, so requests that end in a 404 or get no reply count
        // too.
        m_requests.push_back(request);
        handler = m_handler;
        if (!handler) {
            std::map<std::string, HttpReply>::const_iterator it = m_replies.find(request.path);
            if (it != m_replies.end())
                return it->second;
            return HttpReply(404, "not found");
        }
    }
    // Runs on a copy and outside the lock, so the handler may call setReply() or requests().
    // Several connections can be in it at once, so state it shares needs its own locking.
    return handler(request);
}

void HttpPeer::serve(int fd)
{
    std::string buffer;
    char chunk[4096];
    size_t headerEnd = std::string::npos;
    bool ok = true;
    // The whole buffer is searched each round, since the blank line may be split between two
    // reads.
    while (ok && (headerEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
        // A client that leaves early or exceeds the limit of 1048576 buffered bytes is closed
        // without a reply or a log entry.
        if (n <= 0 || buffer.size() > (1u << 20))
            ok = false;
        else
            buffer.append(chunk, (size_t)n);
    }

    HttpRequest request;
    if (ok) {
        std::string head = buffer.substr(0, headerEnd);
        size_t lineEnd = head.find("\r\n");
        std::string requestLine = head.substr(0, lineEnd);
        size_t sp1 = requestLine.find(' ');
        // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, giving target "/a?b=1", path "/a"
        // and query "b=1".
        size_t sp2 = requestLine.find(' ', sp1 == std::string::npos ? 0 : sp1 + 1);
        if (sp1 == std::string::npos || sp2 == std::string::npos) {
            ok = false;
        } else {
            request.method = requestLine.substr(0, sp1);
            request.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
            size_t q = request.target.find('?');
            request.path = request.target.substr(0, q);
            if (q != std::string::npos)
                request.query = request.target.substr(q + 1);
        }
        size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
        while (ok && pos < head.size()) {
            size_t next = head.find("\r\n", pos);
            // The last header line has no line end of its own, because head stops before the blank
            // line.
            if (next == std::string::npos)
                next = head.size();
            std::string line = head.substr(pos, next - pos);
            size_t colon = line.find(':');
            // Splitting at the first colon keeps later ones in the value; a line without a colon
            // is skipped.
            if (colon != std::string::npos)
                request.headers.push_back(std::make_pair(trim(line.substr(0, colon)), trim(line.substr(colon + 1))));
            pos = next + 2;
        }
    }
    if (ok) {
        size_t length = (size_t)strtoul(request.header("Content-Length").c_str(), NULL, 10);
        // Must precede the body loop: such a client may hold the body back until it sees this
        // answer.
        if (lower(request.header("Expect")) == "100-continue")
            sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
        // Skips the 4 bytes of the blank line; body bytes that arrived along with the headers are
        // kept.
        request.body = buffer.substr(headerEnd + 4);
        while (ok && request.body.size() < length) {
            ssize_t n = recv(fd, chunk, sizeof(chunk), 0);
            if (n <= 0)
                ok = false;
            else
                request.body.append(chunk, (size_t)n);
        }
        // Bytes beyond the declared length are dropped, as the connection carries only one
        // request.
        if (request.body.size() > length)
            request.body.resize(length);
    }

    if (ok) {
        HttpReply reply = replyFor(request);
        if (reply.delayMs > 0 && !sleepUnlessStopped(reply.delayMs))
            reply.closeWithoutReply = true;
        if (!reply.closeWithoutReply) {
            std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonPhrase(reply.status) + "\r\n";
            bool hasType = false;
            for (size_t i = 0; i < reply.headers.size(); ++i) {
                out += reply.headers[i].first + ": " + reply.headers[i].second + "\r\n";
                if (lower(reply.headers[i].first) == "content-type")
                    hasType = true;
            }
            if (!hasType)
                out += "Content-Type: text/plain\r\n";
            // Without a length the client finds the end of the body by the connection closing.
            if (!reply.withoutLength)
                out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
            out += "Connection: close\r\n\r\n";
            out += reply.body;
            sendAll(fd, out);
        }
    }

    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Unlisted before closing, since the system may reuse the number for a new client and
        // stop() would then shut down the wrong one.
        m_openFds.erase(std::remove(m_openFds.begin(), m_openFds.end(), fd), m_openFds.end());
    }
    shutdown(fd, SHUT_RDWR);
    close(fd);
}

} // namespace zrpeer
