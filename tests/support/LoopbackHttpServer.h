#ifndef ZR_TESTS_LOOPBACK_HTTP_SERVER_H
#define ZR_TESTS_LOOPBACK_HTTP_SERVER_H

// LoopbackHttpServer: the scripted HTTP peer of the tests, on 127.0.0.1 port
// 0 (tools/peer/HttpPeer.h documents it). The demo server's account server
// (tools/demo/AccountPeer.h) answers through the same peer.

#include "HttpPeer.h"

namespace zr_test {

typedef zrpeer::HttpRequest LoopbackHttpRequest;
typedef zrpeer::HttpReply LoopbackHttpReply;
typedef zrpeer::HttpPeer LoopbackHttpServer;

} // namespace zr_test

#endif
