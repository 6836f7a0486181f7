// Star-slot replies: the first byte picks the reply (13802, 13805, 13807,
// 13809, 13811), the rest is its payload, handed to the star-slot manager as
// the dispatcher hands a reply.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"

#include "Game/Training/ZR_StarGerManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {13802, 13805, 13807, 13809, 13811};
// One slot record on the wire.
const size_t kRecordSize = 54;

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_StarGerManager* stars = ZR_StarGerManager::getInstance();
    const unsigned short id = kReplies[data[0] % 5];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    stars->onServerMsgRecv(nullptr, response);
    response->release();

    // Only whole records are kept: never more than the payload carries.
    cocos2d::CCArray* array = stars->getStarArray();
    if (array->count() * kRecordSize > size)
        abort();
    unsigned long long sum = 0;
    for (unsigned int i = 0; i < array->count(); ++i)
    {
        ZR_GerStarDel* star = static_cast<ZR_GerStarDel*>(array->objectAtIndex(i));
        sum += star->getOpenID() + star->getAddHp() + star->getAttris()[ZR_GerStarDel::kAttriCount - 1];
    }
    (void)sum;
    // Each input starts from an empty manager.
    ZR_StarGerManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
