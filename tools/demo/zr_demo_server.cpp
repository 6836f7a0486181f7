// zr_demo_server: a game server and an account server for running the client
// without the real ones. Listens on 127.0.0.1, answers each request from a
// scenario file against the scenario's role values, pushes their recovery
// points as they come, answers the heartbeat with its own clock, and can record
// every frame it receives. When the scenario has an "account" part it also
// serves the account server's HTTP requests (AccountPeer.h).
//
//   zr_demo_server --scenario FILE [--scenario FILE ...] [--port N] [--http-port N] [--record FILE]
//
// Prints the port it listens on (useful with --port 0) on one line, then the
// account server's port on a second line when there is one, then serves until
// SIGINT or SIGTERM. Format of the scenario: README.md. A later --scenario
// overlays the ones before it (its answers take their place).

#include "AccountPeer.h"
#include "GamePeer.h"
#include "HttpPeer.h"
#include "Scenario.h"
#include "ZR_Settings.h"
#include "DeviceClock.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

void usage()
{
    fprintf(stderr, "usage: zr_demo_server --scenario FILE [--scenario FILE ...] [--port N] [--http-port N] [--record FILE]\n"
                    "                      [--fresh-on ID]\n");
}

bool parsePort(const std::string& text, unsigned short& port)
{
    if (text.empty() || text.size() > 5) return false;
    unsigned long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (unsigned long)(c - '0');
    }
    if (value > 65535) return false;
    port = (unsigned short)value;
    return true;
}

// "2026-01-02T03:04:05.678Z"
std::string timeText()
{
    const long long micros = DeviceClock::nowMicroseconds();
    const time_t seconds = (time_t)(micros / 1000000);
    tm utc;
    gmtime_r(&seconds, &utc);
    char buf[40];
    size_t n = strftime(buf, sizeof(buf), "%Y-%m-%dT%H:%M:%S", &utc);
    snprintf(buf + n, sizeof(buf) - n, ".%03dZ", (int)(micros % 1000000 / 1000));
    return buf;
}

// One line per account-server request: TIME HTTP METHOD PATH STATUS. The query
// (account names, login keys, tickets) is left out.
void recordHttp(FILE* record, const zrpeer::HttpRequest& request, const zrpeer::HttpReply& reply)
{
    if (!record) return;
    fprintf(record, "%s HTTP %s %s %d\n", timeText().c_str(), request.method.c_str(),
            request.path.empty() ? "/" : request.path.c_str(), reply.closeWithoutReply ? 0 : reply.status);
    fflush(record);
}

class DemoServer {
public:
    DemoServer(const zrdemo::Scenario& scenario, FILE* record, int freshOn)
        : m_scenario(scenario), m_responder(scenario, (unsigned long long)DeviceClock::now()), m_record(record),
          m_freshOn(freshOn)
    {
    }

    // Answers are written by the server itself, under its lock, so that an
    // answer and a recovery push leave in the order the state changed.
    void setPeer(zrpeer::GamePeer* peer)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_peer = peer;
    }

    // Runs on the peer's serving thread, one frame at a time.
    void onFrame(const zrpeer::Bytes& frame, zrpeer::Bytes& reply)
    {
        if (frame.size() < 5) {
            fprintf(stderr, "zr_demo_server: ignored a frame of %zu bytes\n", frame.size());
            return;
        }
        const unsigned short id = zrpeer::FrameId(frame);
        const zrpeer::Bytes payload(frame.begin() + 5, frame.end());
        std::lock_guard<std::mutex> lock(m_mutex);
        // The state and the remembered requests start over, as for a fresh account.
        if (m_freshOn >= 0 && id == m_freshOn) m_responder = zrdemo::Responder(m_scenario, (unsigned long long)DeviceClock::now());
        if (m_record) {
            fprintf(m_record, "%s %u %s\n", timeText().c_str(), (unsigned)id,
                    payload.empty() ? "-" : zrdemo::HexText(payload).c_str());
            fflush(m_record);
        }
        zrdemo::Answer answer = m_responder.answer(id, payload, (unsigned long long)DeviceClock::now());
        if (!answer.matched) {
            fprintf(stderr, "zr_demo_server: no answer for request %u%s%s\n", (unsigned)id,
                    payload.empty() ? "" : " with payload ", zrdemo::HexText(payload).c_str());
        } else if (answer.refusal && answer.refusal->refused.empty()) {
            fprintf(stderr, "zr_demo_server: no answer for request %u%s%s: \"%s\" would leave its range\n",
                    (unsigned)id, payload.empty() ? "" : " with payload ", zrdemo::HexText(payload).c_str(),
                    answer.refusal->value.c_str());
        }
        if (!answer.frames.empty() && (!m_peer || !m_peer->send(answer.frames))) reply = answer.frames;
        if (answer.close && m_peer) {
            // The frames are on their way; the client then finds the connection gone.
            m_peer->closeConnection();
            fprintf(stderr, "zr_demo_server: closed the connection after request %u\n", (unsigned)id);
        }
    }

    // Sends the recovery pushes that are due; run about once a second.
    void tick()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        zrpeer::Bytes pushes = m_responder.tick((unsigned long long)DeviceClock::now());
        if (!pushes.empty() && m_peer) m_peer->send(pushes);
    }

private:
    std::mutex m_mutex;
    zrdemo::Scenario m_scenario;
    zrdemo::Responder m_responder;
    FILE* m_record;
    int m_freshOn;  // the request that starts the state over; -1: none
    zrpeer::GamePeer* m_peer = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> scenarioPaths;
    std::string recordPath;
    unsigned short port = 0, httpPort = 0;
    int freshOn = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            usage();
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--scenario") scenarioPaths.push_back(value);
        else if (arg == "--record") recordPath = value;
        else if (arg == "--fresh-on") {
            unsigned short id = 0;
            if (!parsePort(value, id)) {
                fprintf(stderr, "zr_demo_server: bad request id \"%s\" (0 to 65535)\n", value.c_str());
                return 2;
            }
            freshOn = id;
        }        else if (arg == "--port" || arg == "--http-port") {
            if (!parsePort(value, arg == "--port" ? port : httpPort)) {
                fprintf(stderr, "zr_demo_server: bad port \"%s\" (0 to 65535)\n", value.c_str());
                return 2;
            }
        } else {
            usage();
            return 2;
        }
    }
    if (scenarioPaths.empty()) {
        usage();
        return 2;
    }

    zrdemo::Scenario scenario;
    std::string error;
    for (size_t i = 0; i < scenarioPaths.size(); ++i) {
        zrdemo::Scenario part;
        if (!part.load(scenarioPaths[i], error)) {
            fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (i == 0) scenario = part;
        else scenario.overlay(part);
    }
    if (!scenario.checkState(error)) {
        fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    FILE* record = nullptr;
    if (!recordPath.empty()) {
        record = fopen(recordPath.c_str(), "w");
        if (!record) {
            fprintf(stderr, "%s: cannot write the record file\n", recordPath.c_str());
            return 1;
        }
    }

    // The quit signals are taken by sigwait below; the peer's thread inherits the mask.
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    sigaddset(&quit, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    signal(SIGPIPE, SIG_IGN);

    DemoServer server(scenario, record, freshOn);
    int status = 0;
    {
        zrpeer::GamePeer peer([&server](const zrpeer::Bytes& f, zrpeer::Bytes& r) { server.onFrame(f, r); }, port);
        if (peer.port() == 0) {
            fprintf(stderr, "zr_demo_server: cannot listen on 127.0.0.1 port %u\n", (unsigned)port);
            status = 1;
        } else {
            std::unique_ptr<zrdemo::AccountPeer> account;
            std::unique_ptr<zrpeer::HttpPeer> http;
            if (scenario.account().present) {
                ZR_Settings* settings = ZR_Settings::getInstance();
                account.reset(new zrdemo::AccountPeer(scenario.account(), settings->getString("account.password_salt"),
                                                      settings->getString("account.loginkey_salt"), peer.port()));
                http.reset(new zrpeer::HttpPeer(httpPort));
                zrdemo::AccountPeer* handler = account.get();
                http->setHandler([handler, record](const zrpeer::HttpRequest& r) {
                    zrpeer::HttpReply reply = handler->handle(r);
                    recordHttp(record, r, reply);
                    return reply;
                });
            }
            if (http && !http->isListening()) {
                fprintf(stderr, "zr_demo_server: cannot listen on 127.0.0.1 port %u for HTTP\n", (unsigned)httpPort);
                status = 1;
            } else {
                server.setPeer(&peer);
                printf("%d\n", peer.port());
                if (http) printf("%d\n", http->port());
                fflush(stdout);
                const timespec second = {1, 0};
                int sig;
                while ((sig = sigtimedwait(&quit, nullptr, &second)) < 0) server.tick();
                fprintf(stderr, "zr_demo_server: stopped by signal %d\n", sig);
                server.setPeer(nullptr);
            }
            if (http) http->stop();
        }
    }
    if (record) fclose(record);
    return status;
}
