#ifndef ZR_TESTS_SOCIAL_CHAT_TEST_SUPPORT_H
#define ZR_TESTS_SOCIAL_CHAT_TEST_SUPPORT_H

// The chat data and its windows from their shipped layouts on the phone stage:
// chat message records written as wire bytes and replies handed to the owners
// as the dispatcher does.

#include <string>
#include <vector>

#include "ChatWireTestSupport.h"
#include "MailTestSupport.h"

#include "cocoa/CCArray.h"
#include "cocoa/CCString.h"
#include "SerBuffer.h"
#include "ZR_ReplyHead.h"

#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Social/ZR_ChatDataManager.h"

namespace chattest {

using arenatab::hex;

// "name@time" of each message of an array, in order.
inline std::vector<std::string> said(cocos2d::CCArray* array)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; array && i < array->count(); ++i)
        if (ZR_ChatData* d = dynamic_cast<ZR_ChatData*>(array->objectAtIndex(i)))
            out.push_back(std::string(d->getRoleName()) + "@" + std::to_string(d->getTime()));
    return out;
}

inline std::vector<std::string> names(cocos2d::CCArray* array)
{
    std::vector<std::string> out;
    for (unsigned int i = 0; array && i < array->count(); ++i)
        if (cocos2d::CCString* s = dynamic_cast<cocos2d::CCString*>(array->objectAtIndex(i)))
            out.push_back(s->getCString());
    return out;
}

// A reply whose buffer stands at its payload, for a decoder called by hand.
struct Reply
{
    Reply(unsigned short id, const std::string& payload) : response(gerscreens::makeResponse(id, payload))
    {
        unsigned short read = 0;
        buffer = zr_replyBody(response, &read);
    }
    ~Reply() { response->release(); }
    cocos2d::extension::SocketResponse* response;
    SerBuffer* buffer;
};

class ChatTest : public mailtest::MailTest
{
protected:
    void SetUp() override
    {
        mailtest::MailTest::SetUp();
        setenv("TZ", "UTC", 1);
        tzset();
        ZR_ChatDataManager::getInstance();
    }
    void TearDown() override
    {
        mailtest::MailTest::TearDown();
        ZR_ChatDataManager::destroyInstance();
    }
    ZR_ChatDataManager* chat() { return ZR_ChatDataManager::getInstance(); }
    // The role's id, usable where a reference is taken.
    static constexpr unsigned int kOwnId = arenatab::ArenaTabTest::kOwnId;
    // A push handed to the chat data alone.
    void push(const Said& s) { reply(12603, record(s), chat()); }
    void setEmperor(const char* name)
    {
        ZR_MoneyEevntManager::getInstance()->getSignEmperor()->setEmperor(name);
    }
};

}  // namespace chattest

#endif
