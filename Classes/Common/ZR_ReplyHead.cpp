#include "ZR_ReplyHead.h"

#include "SerBuffer.h"
#include "SocketResponse.h"

USING_NS_CC_EXT;

SerBuffer* zr_replyBody(void* data, unsigned short* id)
{
    SocketResponse* response = (SocketResponse*)data;
    SerBuffer* buffer = response ? response->getResponseData() : nullptr;
    if (!buffer)
        return nullptr;
    buffer->Reset();
    buffer->SkipUINT16();
    buffer->SkipUINT8();
    if (!buffer->ReadUINT16(id))
        return nullptr;
    return buffer;
}
