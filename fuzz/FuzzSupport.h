#ifndef ZR_FUZZ_SUPPORT_H
#define ZR_FUZZ_SUPPORT_H

// Shared pieces of the fuzz harnesses: a per-process folder on the engine's
// search paths for readers that only take a file, and the autorelease drain.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "SocketResponse.h"

namespace zrfuzz {

// The folder (with a trailing '/'), created and put first on the search
// paths on first use, with a 16x16 "page.png" in it; removed at exit.
const std::string& Dir();

// Writes the bytes to Dir() + name (sub-folders made), replacing the file;
// returns the full path.
std::string WriteFile(const std::string& name, const uint8_t* data, size_t size);

// Releases what the run autoreleased.
void Drain();

// Splits the input at the first zero byte: the part before it in `head`,
// the rest (maybe empty) in `tail`.
void SplitAtZero(const uint8_t* data, size_t size, std::string& head, std::string& tail);

// Hands `owner` the reply `id` with `payload`, as the socket client's
// dispatcher hands a received message to a registered owner.
template <class Owner>
void Deliver(Owner* owner, unsigned short id, const uint8_t* payload, size_t size)
{
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), payload, payload + size);
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    owner->onServerMsgRecv(nullptr, response);
    response->release();
}

// Reads the input as a run of messages, each a selector byte, a big-endian
// u16 length (cut to the bytes left) and that payload, and calls
// each(selector, payload, length) for every one.
template <class Each>
void ForEachMessage(const uint8_t* data, size_t size, Each each)
{
    size_t at = 0;
    while (at + 3 <= size)
    {
        const uint8_t selector = data[at];
        size_t length = ((size_t)data[at + 1] << 8) | data[at + 2];
        at += 3;
        if (length > size - at)
            length = size - at;
        each(selector, data + at, length);
        at += length;
    }
}

}  // namespace zrfuzz

#endif
