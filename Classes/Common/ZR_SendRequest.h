#pragma once

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

// Frames a request of `id` whose payload `fill(SerBuffer*)` writes, tags it
// with the id of its reply, sends it and releases it.
template <typename Fill>
void ZR_SendRequest(unsigned short id, unsigned short reply, Fill fill)
{
    cocos2d::extension::SocketRequest* request = new cocos2d::extension::SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    fill(data);
    data->WriteEnd();
    request->setTag(reply);
    cocos2d::extension::SocketClient::getInstance()->Send(request);
    request->release();
}
