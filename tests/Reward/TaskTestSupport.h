/*
 * Builds mission tables and server replies for tests without a real server. missionXml turns each
 * Mission into one XML element, the vector form of writeTable joins those and passes them to the
 * string form, and that writes the file and drops the file lookup cache. removeTable undoes the
 * write, so a test that writes a table should call it before a later test expects the shipped one.
 * Payloads are spaced hex text from hex16 and listPayload, which deliver turns into a frame and
 * passes straight to an owner's onServerMsgRecv.
 */
#ifndef ZR_TESTS_REWARD_TASK_TEST_SUPPORT_H
#define ZR_TESTS_REWARD_TASK_TEST_SUPPORT_H

// Mission tables and replies for the mission and online reward tests.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "platform/CCFileUtils.h"

namespace tasktest {

const char* const kTable = "xml/mission.xb";

struct Mission
{
    unsigned short id;
    int kind;
    unsigned short times;
    std::vector<std::pair<unsigned short, unsigned int>> rewards;  // item id, number
};

inline std::string missionXml(const Mission& m)
{
    char head[256];
    snprintf(head, sizeof(head),
             "<mission missionsid=\"%u\" missionstype=\"%d\" missionstimes=\"%u\" missionsname=\"任务%u\" "
             "missionsicon=\"images/item/icon_11001.png\" missionsdec=\"说明%u\">",
             m.id, m.kind, m.times, m.id, m.id);
    std::string out = head;
    out += "<missionsrewards>";
    for (const auto& r : m.rewards)
    {
        // The type is fixed at 1, so the pair (21100, 50) becomes tempid 21100 and num 50.
        char reward[96];
        snprintf(reward, sizeof(reward), "<reward type=\"1\" tempid=\"%u\" num=\"%u\"/>", r.first, r.second);
        out += reward;
    }
    return out + "</missionsrewards></mission>";
}

// Writes the table (scrambled, so that it goes ahead of a shipped one).
inline void writeTable(const std::string& body)
{
    zrtest::WriteScrambledDataFile(kTable, "<missions>" + body + "</missions>");
    // Cached lookups must go after the write, or a path found earlier could still be used.
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

inline void writeTable(const std::vector<Mission>& missions)
{
    std::string body;
    for (const Mission& m : missions)
        body += missionXml(m);
    writeTable(body);
}

inline void removeTable()
{
    zrtest::RemoveDataFile(kTable);
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// High byte first: 13602 is 0x3522 and gives "35 22". Bits above the low sixteen are dropped.
inline std::string hex16(unsigned int v)
{
    char out[8];
    snprintf(out, sizeof(out), "%02X %02X", (v >> 8) & 0xFF, v & 0xFF);
    return out;
}

// The payload of 13602 for (id, count) entries.
inline std::string listPayload(const std::vector<std::pair<unsigned short, unsigned short>>& entries)
{
    // The entry count leads, so the single entry (258, 3) gives "00 01 01 02 00 03" and an empty
    // list gives "00 00".
    std::string out = hex16((unsigned int)entries.size());
    for (const auto& e : entries)
        out += " " + hex16(e.first) + " " + hex16(e.second);
    return out;
}

// A reply handed to an owner as the dispatcher does.
template <class Owner>
void deliver(Owner* owner, unsigned short id, const std::string& payloadHex)
{
    using namespace cocos2d::extension;
    SocketRequest* request = new SocketRequest();
    SocketResponse* response = new SocketResponse(request);
    request->release();
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex));
    // The first two bytes of the frame are left out, so both the pointer and the size move by two.
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

}  // namespace tasktest

#endif
