// Merging a mail list reply of 1,000 mails (11402) into a mail table that
// already holds 1,000: arg 0 brings 1,000 new ids (the table grows to 2,000),
// arg 1 the same 1,000 ids again (each replaces the one held). Reported: the
// time of one reply, decoded and merged by the mail data's reply handler.

#include <string>
#include <vector>

#include "SocketResponse.h"

#include "Game/Social/ZR_MailData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include <benchmark/benchmark.h>

USING_NS_CC_EXT;

namespace {

const int kMails = 1000;

void put16(std::vector<char>& out, unsigned int v)
{
    out.push_back((char)(v >> 8));
    out.push_back((char)v);
}

void put32(std::vector<char>& out, unsigned int v)
{
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

void putString(std::vector<char>& out, const std::string& s)
{
    put16(out, (unsigned int)s.size());
    out.insert(out.end(), s.begin(), s.end());
}

// 11402, result 1, table 1, no clear, mails with ids first .. first + kMails - 1
// (each with a name, a text and two attachments), then five unread counts.
std::vector<char> listReply(unsigned long long first)
{
    std::vector<char> out = {0, (char)(11402 >> 8), (char)(11402 & 0xFF), 1, 1, 0};
    put16(out, kMails);
    for (int i = 0; i < kMails; ++i)
    {
        const unsigned long long uid = first + (unsigned long long)i;
        put32(out, (unsigned int)(uid >> 32));
        put32(out, (unsigned int)uid);
        out.push_back(2);
        put32(out, 30000 + i);
        putString(out, "\xE5\xAD\x99\xE4\xBB\xB2\xE8\xB0\x8B");
        putString(out, "\xE4\xB8\xBB\xE5\x85\xAC\xE5\x9C\xA8\xE7\xAB\x9E\xE6\x8A\x80\xE5\x9C\xBA\xE4\xB8\xAD\xE8\xA1\xA8\xE7\x8E\xB0\xE5\x87\xBA\xE8\x89\xB2");
        put32(out, 1766000000u + i);
        put16(out, 0);
        put16(out, 0);  // no parameters
        put16(out, 1);  // attachments
        put16(out, 2);
        put16(out, 21100);
        put32(out, 5000);
        put16(out, 21101);
        put32(out, 50);
        put16(out, 0);
    }
    put16(out, 5);
    for (int t = 0; t < 5; ++t)
        out.push_back(1);
    return out;
}

void deliver(const std::vector<char>& body)
{
    SocketResponse* response = new SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    ZR_MailData::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
}

ZR_MessageSink g_quiet;

void BM_MailListMerge(benchmark::State& state)
{
    ZR_Message::setSink(&g_quiet);
    const std::vector<char> held = listReply(1);
    const std::vector<char> incoming = listReply(state.range(0) == 0 ? 1 + kMails : 1);
    for (auto _ : state)
    {
        state.PauseTiming();
        ZR_MailData::destroyInstance();
        deliver(held);
        if (ZR_MailData::getInstance()->getMails(1).size() != (size_t)kMails)
        {
            state.SkipWithError("the table was not filled");
            break;
        }
        state.ResumeTiming();
        deliver(incoming);
    }
    state.counters["mails_held"] = (double)ZR_MailData::getInstance()->getMails(1).size();
    ZR_MailData::destroyInstance();
    ZR_Message::setSink(nullptr);
}

}  // namespace

BENCHMARK(BM_MailListMerge)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
