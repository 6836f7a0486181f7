#ifndef ZR_TEST_GER_SCREEN_TEST_SUPPORT_H
#define ZR_TEST_GER_SCREEN_TEST_SUPPORT_H

// Replies handed to a handler as the dispatcher hands them: a response whose
// buffer holds the frame of `id` with the payload written as hex.

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include "cocoa/CCObject.h"

#include <string>

namespace zrtest {

inline void DeliverReply(cocos2d::CCObject* owner, cocos2d::SEL_CallFuncND handler, unsigned short id,
                         const std::string& payloadHex)
{
    cocos2d::extension::SocketRequest* request = new cocos2d::extension::SocketRequest();
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(request);
    request->release();
    Bytes frame = LoopbackGameServer::Frame(id, HexBytes(payloadHex));
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    (owner->*handler)(nullptr, response);
    response->release();
}

}  // namespace zrtest

#endif
