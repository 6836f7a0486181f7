// Raid replies that carry lists: the first byte picks the reply (modulo the
// table below; the last entry is the Changban pass reward 13410 as its screen
// reads it), the rest is its payload, handed to the raid-event manager as the
// dispatcher hands a reply.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "SocketResponse.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCFileUtils.h"

#include "Game/Raid/ZR_EventData.h"
#include "Game/Raid/ZR_EventData2.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Raid/ZR_LayerChangbanReward.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {11213, 11214, 11218, 11203, 11202, 11244, 12501, 11312,
                                   11314, 11305, 11322, 11371, 13404, 12413, 12418, 13410};
const size_t kReplyCount = sizeof(kReplies) / sizeof(kReplies[0]);

// The smallest rows on the wire (empty names): a damage row, a rank row, a bundle.
const size_t kHarmRow = 6;
const size_t kRankRow = 8;

ZR_MessageSink g_quiet;

void checkHarms(cocos2d::CCArray* list, size_t size)
{
    if (list->count() * kHarmRow > size)
        abort();
    for (unsigned int i = 0; i < list->count(); ++i)
        if (!dynamic_cast<ZR_EventHarm*>(list->objectAtIndex(i)))
            abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(zrfuzz::Dir());
    const unsigned short id = kReplies[data[0] % kReplyCount];
    if (id == 13410)
    {
        SerBuffer reply;
        reply.Write(data + 1, (unsigned int)(size - 1));
        reply.Reset();
        reply.SkipUINT16();  // the count Write puts first
        cocos2d::CCArray* list = cocos2d::CCArray::create();
        ZR_LayerChangbanReward::readPassReward(&reply, list);
        // A bundle of 24 bytes gives at most five entries, each item or general one more.
        if (list->count() > size)
            abort();
        zrfuzz::Drain();
        return 0;
    }
    ZR_EventManager* events = ZR_EventManager::getInstence();
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    events->onServerMsgRecv(nullptr, response);
    response->release();

    if (events->getEvenlist()->count() != 3)
        abort();
    for (unsigned int index : {(unsigned int)kRaidEventHulao, (unsigned int)kRaidEventNanMan})
    {
        ZR_EventData* boss = events->getBossEvent(index);
        if (!boss)
            abort();
        checkHarms(boss->getHarmList(), size);
        checkHarms(boss->getEventLastReport()->getHuaInfoList(), size);
        if (boss->getEventLastReport()->getLuckyRoleList()->count() * 2 > size)
            abort();
    }
    ZR_EventData2* huarong = events->getHuaRongEvent();
    if (!huarong || (huarong->getRankList()->count() + huarong->getLastRankList()->count()) * kRankRow > size)
        abort();
    // Each input starts from a new manager without the rank files it saved.
    for (unsigned int index : {(unsigned int)kRaidEventHulao, (unsigned int)kRaidEventNanMan})
        remove(ZR_XmlReader::twinName(events->getBossEvent(index)->rankFileName()).c_str());
    ZR_EventManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
