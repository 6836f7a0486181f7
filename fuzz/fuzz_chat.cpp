// Chat replies that carry records and lists: the first byte picks the reply
// (modulo 4: 12603 a pushed message, 12609 a recent list, 12607 the gag list,
// 12602 a talk result), the rest is its payload, decoded by the chat data;
// then every held message is checked and laid out as a chat line's text.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SerBuffer.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"

#include "Game/Social/ZR_ChatDataManager.h"
#include "Game/Social/ZR_NodeChatInformation.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

const unsigned short kReplies[] = {12603, 12609, 12607, 12602};

ZR_MessageSink g_quiet;

void check(cocos2d::CCArray* array, unsigned char channel)
{
    if (array->count() > ZR_ChatDataManager::kMaxMessages)
        abort();
    for (unsigned int i = 0; i < array->count(); ++i)
    {
        ZR_ChatData* d = dynamic_cast<ZR_ChatData*>(array->objectAtIndex(i));
        if (!d || d->getChannel() != channel || !d->getRoleName()[0])
            abort();
        if (ZR_NodeChatInformation::lineText(d).size() >= ZR_NodeChatInformation::kLineBytes)
            abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_ChatDataManager* chat = ZR_ChatDataManager::getInstance();
    const unsigned short id = kReplies[data[0] % 4];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    if (id == 12609)
    {
        // The chat window's decoding of the recent list.
        unsigned short read = 0;
        if (SerBuffer* buffer = zr_replyBody(response, &read))
            chat->sc_talk_recent_list(buffer);
    }
    else
    {
        chat->onServerMsgRecv(nullptr, response);
    }
    response->release();

    check(chat->getTalkArray(), kChatChannelWorld);
    check(chat->getGuildArray(), kChatChannelGuild);
    // Each name is at least its two length bytes.
    if (chat->getGagArray()->count() * 2 > size)
        abort();
    ZR_ChatDataManager::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
