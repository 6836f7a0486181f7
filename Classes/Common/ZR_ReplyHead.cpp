/*
 * Finds the payload of a server reply: zr_replyBody unwraps the response and zr_replyBodyOf
 * rewinds the buffer first, so several readers of one reply each start at the same place.
 */
#include "ZR_ReplyHead.h"

#include "SerBuffer.h"
#include "SocketResponse.h"
#include "platform/CCCommon.h"

USING_NS_CC_EXT;

SerBuffer* zr_replyBody(void* data, unsigned short* id)
{
    SocketResponse* response = (SocketResponse*)data;
    return zr_replyBodyOf(response ? response->getResponseData() : nullptr, id);
}

SerBuffer* zr_replyBodyOf(SerBuffer* buffer, unsigned short* id)
{
    if (!buffer)
        return nullptr;
    buffer->Reset();
    buffer->SkipUINT16();
    buffer->SkipUINT8();
    if (!buffer->ReadUINT16(id))
        return nullptr;
    return buffer;
}

void zr_logCutReply(unsigned short id)
{
    cocos2d::CCLog("zr_log_ reply %u cut short", (unsigned int)id);
}
