#ifndef ZR_TEST_GENERAL_SUPPORT_H
#define ZR_TEST_GENERAL_SUPPORT_H

// Shared pieces of the general data tests: a dialog recorder, replies handed
// to the general manager as the dispatcher does, roster records and the
// table files the tests write.

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketRequest.h"
#include "SocketResponse.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"

#include <string>
#include <vector>

namespace gertest {

struct Dialogs : ZR_MessageSink {
    struct Box {
        std::string title, text, button;
    };
    std::vector<Box> boxes;
    int removals = 0;

    void removeALLMessage() override { ++removals; }
    void showBox(const char* title, const char* text, const char* button1, const char*, cocos2d::CCObject*,
                 cocos2d::SEL_MenuHandler, cocos2d::SEL_MenuHandler, cocos2d::CCPoint*) override
    {
        boxes.push_back({title ? title : "", text ? text : "", button1 ? button1 : ""});
    }
    void clear()
    {
        boxes.clear();
        removals = 0;
    }
};

// Hands `payloadHex` as message `id` to the general manager's reply handler.
inline void Deliver(unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketRequest* request = new cocos2d::extension::SocketRequest();
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(request);
    request->release();
    zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex));
    response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
    response->setSucceed(true);
    ZR_GerManager::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
}

// Appends an owned general to the roster.
inline GerData* AddGer(unsigned long long id, unsigned short type, unsigned short quality = 0,
                       unsigned short level = 1, unsigned long long exp = 0)
{
    GerData* ger = new GerData();
    ger->setGerID(id);
    ger->setGerTypeID(type);
    ger->setGerQuallity(quality);
    ger->setGerLevel(level);
    ger->setGerExp(exp);
    ZR_GerManager::getInstance()->getGerDataArray()->addObject(ger);
    ger->release();
    return ger;
}

// The unique ids of the roster in order.
inline std::vector<unsigned long long> RosterIds()
{
    std::vector<unsigned long long> ids;
    cocos2d::CCArray* roster = ZR_GerManager::getInstance()->getGerDataArray();
    for (unsigned int i = 0; i < roster->count(); ++i)
        ids.push_back(static_cast<GerData*>(roster->objectAtIndex(i))->getGerID());
    return ids;
}

// Writes a table file with `body` under its root and returns its name.
inline std::string WriteTable(const std::string& stem, const std::string& body)
{
    static int serial = 0;
    std::string name = "xml/test_" + stem + "_" + std::to_string(++serial) + ".xml";
    zrtest::WriteDataFile(name, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>" + body + "</root>");
    return name;
}

// Hex of an unsigned value of `bytes` bytes, big-endian.
inline std::string Be(unsigned long long value, int bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (int i = bytes - 1; i >= 0; --i)
    {
        unsigned int byte = (unsigned int)((value >> (8 * i)) & 0xFF);
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
        hex += ' ';
    }
    return hex;
}

// One general record of the roster and new-general messages.
inline std::string GerRecord(unsigned long long id, unsigned short type, unsigned short quality, unsigned short level,
                             unsigned int attack, unsigned int hp, unsigned long long power, unsigned long long exp)
{
    return Be(id, 8) + Be(type, 2) + Be(quality, 2) + Be(level, 2) + Be(attack, 4) + Be(hp, 4) + Be(power, 8) +
           Be(exp, 8);
}

}  // namespace gertest

#endif
