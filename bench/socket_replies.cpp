// Throughput and latency of the game-server connection over loopback: the peer
// writes 100,000 small replies to one registered owner; the main thread calls
// the dispatcher in a loop (the one-response-per-frame rule is lifted here only).
// Reported: replies per second (first write to last handler call) and the
// median time from the peer's write to the handler call.
// Modes: 0 one write per reply as fast as the peer can; 1 one write per reply
// every 10 microseconds (latency without a backlog); 2 writes of 64 replies
// (the client's own rate, not bounded by the peer's system calls).

#include "LoopbackGameServer.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kReplyId = 20001;
const int kReplies = 100000;

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class Owner : public CCObject {
public:
    std::vector<long long> latencies;
    void onReply(CCNode*, void* data)
    {
        long long now = nowNs();
        SerBuffer* b = ((SocketResponse*)data)->getResponseData();
        unsigned long long sent = 0;
        b->Reset();
        b->SkipUINT16();
        b->SkipUINT8();
        b->SkipUINT16();
        if (b->ReadUINT64(&sent)) latencies.push_back(now - (long long)sent);
    }
};

void BM_SocketReplies(benchmark::State& state)
{
    const int mode = (int)state.range(0);
    const bool paced = mode == 1;
    const int batch = mode == 2 ? 64 : 1;
    for (auto _ : state) {
        zrtest::LoopbackGameServer server;
        SocketConnection::setStartDelay(0);
        SocketClient* client = SocketClient::getInstance();
        SocketClient::setServerIP("127.0.0.1");
        SocketClient::setServerPort(server.port());
        Owner* owner = new Owner();
        owner->latencies.reserve(kReplies);
        client->registerResponseObject(kReplyId, callfuncND_selector(Owner::onReply), owner);

        SocketRequest* hello = new SocketRequest();
        hello->getRequestData()->WriteBegin();
        hello->getRequestData()->WriteUINT8(0);
        hello->getRequestData()->WriteUINT16(kReplyId - 1);
        hello->getRequestData()->WriteEnd();
        client->Send(hello);
        hello->release();
        if (!server.waitForFrames(1)) {
            state.SkipWithError("no connection");
            break;
        }

        long long start = nowNs();
        std::thread writer([&] {
            zrtest::Bytes out;
            for (int i = 0; i < kReplies; i += batch) {
                if (paced) {
                    long long due = start + (long long)i * 10000;
                    while (nowNs() < due) {
                    }
                }
                out.clear();
                unsigned long long t = (unsigned long long)nowNs();
                for (int j = i; j < i + batch && j < kReplies; ++j) {
                    zrtest::Bytes payload(8);
                    unsigned long long v = t;
                    for (int k = 7; k >= 0; --k, v >>= 8) payload[k] = (unsigned char)(v & 0xFF);
                    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(kReplyId, payload);
                    out.insert(out.end(), frame.begin(), frame.end());
                }
                server.send(out);
            }
        });
        long long deadline = start + 60LL * 1000000000LL;
        while ((int)owner->latencies.size() < kReplies && nowNs() < deadline)
            client->dispatchResponseCallbacks(0);
        long long end = nowNs();
        writer.join();

        std::vector<long long> lat = owner->latencies;
        client->unregisterResponseObject(kReplyId, owner);
        owner->release();
        SocketClient::destroyInstance();
        if ((int)lat.size() < kReplies) {
            state.SkipWithError("replies missing");
            break;
        }
        std::nth_element(lat.begin(), lat.begin() + lat.size() / 2, lat.end());
        double median = (double)lat[lat.size() / 2];
        std::nth_element(lat.begin(), lat.begin() + lat.size() * 99 / 100, lat.end());
        double p99 = (double)lat[lat.size() * 99 / 100];
        state.counters["replies_per_s"] = kReplies / ((end - start) / 1e9);
        state.counters["median_latency_us"] = median / 1000.0;
        state.counters["p99_latency_us"] = p99 / 1000.0;
    }
}

}  // namespace

BENCHMARK(BM_SocketReplies)->Arg(0)->Arg(1)->Arg(2)->ArgName("mode")->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
