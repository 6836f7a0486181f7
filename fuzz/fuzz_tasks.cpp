// Mission and online reward replies: the first byte picks the reply (13602,
// 13604, 14102, 14104), the rest is its payload, handed to the missions
// manager and the online reward manager as the dispatcher hands a reply.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"

#include "Game/Reward/ZR_OnlineRewardData.h"
#include "Game/Reward/ZR_TaskManager.h"

namespace {

const unsigned short kReplies[] = {13602, 13604, 14102, 14104};
// A list entry on the wire; a bundle's item and general records.
const size_t kEntrySize = 4;
const size_t kRecordSize = 6;

// Missions 1 (kind 1) and 2 (kind 2), so that counts and the badge have templates.
void writeTable()
{
    static bool written = false;
    if (written)
        return;
    written = true;
    const char table[] = "<missions><mission missionsid=\"1\" missionstype=\"1\" missionstimes=\"2\"/>"
                         "<mission missionsid=\"2\" missionstype=\"2\" missionstimes=\"1\"/></missions>";
    zrfuzz::WriteFile("xml/mission.xml", (const uint8_t*)table, sizeof(table) - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    writeTable();
    ZR_TaskManager* tasks = ZR_TaskManager::getInstance();
    ZR_OnlineRewardData* online = ZR_OnlineRewardData::getInstance();
    const unsigned short id = kReplies[data[0] % 4];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    if (id < 14000)
        tasks->onServerMsgRecv(nullptr, response);
    else
        online->onServerMsgRecv(nullptr, response);
    response->release();

    // Only whole records are kept: never more than the payload carries.
    cocos2d::CCArray* list = tasks->getTaskArray();
    ZR_RewardData* bundle = online->GetRewardData();
    if (list->count() * kEntrySize > size || (bundle->m_items.size() + bundle->m_gers.size()) * kRecordSize > size)
        abort();
    tasks->addTime(1);
    if (tasks->getTaskNum() > (int)list->count())
        abort();
    cocos2d::CCArray* entries = cocos2d::CCArray::create();
    bundle->convert2TemplateValueArray(entries);
    (void)ZR_OnlineRewardData::countdownText(online->secondsLeft());

    // Each input starts from new managers.
    ZR_TaskManager::destroyInstance();
    ZR_OnlineRewardData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
