// The invited players' list (11831): the payload read into invite records as
// the invitation window reads it.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"

#include "Game/Social/ZR_LayerInviteHelp.h"

namespace {

// The smallest record on the wire: an empty name.
const size_t kRecordSize = 10;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 65000)
        return 0;
    std::vector<char> body = {0, (char)(11831 >> 8), (char)(11831 & 0xFF)};
    body.insert(body.end(), data, data + size);
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    unsigned short id = 0;
    unsigned short count = 0;
    cocos2d::CCArray* players = ZR_LayerInviteHelp::parseInviteList(zr_replyBody(response, &id), &count);
    // Only whole records are kept: a bare count makes no players.
    if (players->count() * kRecordSize > size || players->count() > count)
        abort();
    response->release();
    zrfuzz::Drain();
    return 0;
}
