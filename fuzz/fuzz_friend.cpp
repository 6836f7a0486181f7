// Friend replies that carry lists or records: the first byte picks the reply
// (modulo 6: 11702, 11707, 11721, 11740, 11731, 11709), the rest is its
// payload, handed to the friend data as the dispatcher hands a reply.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"

#include "Game/Social/ZR_FriendManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

// The smallest record on the wire: empty names, the guild name left out.
const size_t kRecordSize = 21;

const unsigned short kReplies[] = {11702, 11707, 11721, 11740, 11731, 11709};

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_FriendManager* friends = ZR_FriendManager::getInstance();
    const unsigned short id = kReplies[data[0] % 6];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    friends->onServerMsgRecv(nullptr, response);
    response->release();

    // Only whole records are kept: a bare count makes no players.
    const size_t records = friends->getFriendArray()->count() + friends->getEnemyArray()->count() +
                           friends->getExploreArray()->count();
    if (records * kRecordSize > size)
        abort();
    ZR_FriendManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
