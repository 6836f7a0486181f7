#ifndef ZR_TEST_CALL_GENERAL_SUPPORT_H
#define ZR_TEST_CALL_GENERAL_SUPPORT_H

// Shared helpers of the card-draw tests: the card-draw description tables
// (registered once per process, before its first test by CallGeneralTables.cpp;
// the registry keeps a table's first load), a
// dialog recorder, wire entries written as hex and replies handed to the
// data manager as the dispatcher does.

#include "DataFixtures.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketResponse.h"

#include "DescriptionCommonUnit.h"
#include "ZR_DescriptionCommonTable.h"

#include "Game/Training/ZR_CallGeneralData.h"
#include "Game/Window/ZR_MessageSink.h"

#include <cstdio>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace calltest {

// The draw talisman of the tables below.
const unsigned short kTalisman = 21300;
// "num" of rows 1 to 6: every sum of consecutive rows is unique.
const int kPrice[7] = {0, 5, 20, 40, 80, 160, 320};
// "costRatio" of rows 1 to 6: gold per missing talisman.
const int kRatio[7] = {0, 20, 2, 3, 4, 5, 6};
// "levellimit" of "callgeneral_openall_viplevel.xml": the lowest VIP level that opens all.
const int kOpenAllVip = 3;

// Writes and registers the card-draw tables and the "gameinfo.xml" rows they
// use. A process whose registry already holds other card-draw tables fails
// here rather than in the tests that rely on these prices.
inline void LoadTables()
{
    static bool loaded = false;
    if (!loaded)
    {
        loaded = true;
        std::string cost = "<callgeneral_cost>\n";
        for (int row = 1; row <= 6; ++row)
            cost += "  <row id=\"" + std::to_string(row) + "\" costItem=\"" + std::to_string(kTalisman) +
                    "\" num=\"" + std::to_string(kPrice[row]) + "\" costBackItem=\"" + std::to_string(100 + row) +
                    "\" costRatio=\"" + std::to_string(kRatio[row]) + "\"/>\n";
        cost += "</callgeneral_cost>\n";
        const struct {
            const char* name;
            std::string body;
        } tables[] = {
            {"callgeneral_cost.xml", cost},
            {"callgeneral_take_result.xml",
             "<t><row id=\"2\" 汉语=\"元宝不足\"/><row id=\"3\" 汉语=\"抽取失败三\"/><row id=\"4\" 汉语=\"抽取失败四\"/></t>"},
            {"callgeneral_refresh_result.xml", "<t><row id=\"3\" 汉语=\"刷新失败三\"/></t>"},
            {"callgeneral_state_des.xml",
             "<t><row id=\"0\" 汉语=\"状态零\"/><row id=\"1\" 汉语=\"状态一\"/><row id=\"2\" 汉语=\"状态二\"/>"
             "<row id=\"3\" 汉语=\"状态三\"/><row id=\"4\" 汉语=\"状态四\"/></t>"},
            {"callgeneral_openall_viplevel.xml",
             "<t><row id=\"1\" levellimit=\"" + std::to_string(kOpenAllVip) + "\"/></t>"},
            {"gameinfo.xml", "<t><row id=\"0\" 汉语=\"请稍候\"/><row id=\"15\" 汉语=\"取消\"/><row id=\"23\" 汉语=\"提示\"/>"
                             "<row id=\"30\" 汉语=\"充值\"/></t>"},
        };
        ZR_DescriptionCommonTable* registry = ZR_DescriptionCommonTable::getInstance();
        for (const auto& t : tables)
        {
            zrtest::WriteDataFile(std::string("xml/description/") + t.name, t.body);
            registry->loadDesCommon(t.name);
        }
    }
    DescriptionCommonUnit* last = ZR_DescriptionCommonTable::getInstance()->getDesCommon("callgeneral_cost.xml", 6);
    ASSERT_TRUE(last && last->queryValue("num")->toInt() == kPrice[6])
        << "callgeneral_cost.xml was registered from other fixtures first; load it through calltest::LoadTables";
}

// Records the dialog requests as lines: "remove", "wait <text> <seconds>",
// "lite <text>", "box <title>|<text>|<button1>|<button2>".
struct Dialogs : ZR_MessageSink {
    std::vector<std::string> lines;
    cocos2d::CCObject* target = nullptr;
    cocos2d::SEL_MenuHandler on1 = nullptr;
    cocos2d::SEL_MenuHandler on2 = nullptr;

    void removeALLMessage() override { lines.push_back("remove"); }
    void showWait(const char* text, float seconds, cocos2d::CCObject*, cocos2d::SEL_CallFunc,
                  cocos2d::CCPoint*) override
    {
        char s[32];
        snprintf(s, sizeof(s), "%g", seconds);
        lines.push_back(std::string("wait ") + (text ? text : "(null)") + " " + s);
    }
    void showBlocker(float seconds) override
    {
        char s[32];
        snprintf(s, sizeof(s), "%g", seconds);
        lines.push_back(std::string("blocker ") + s);
    }
    void showLite(const char* text) override { lines.push_back(std::string("lite ") + (text ? text : "")); }
    void showBox(const char* title, const char* text, const char* button1, const char* button2,
                 cocos2d::CCObject* t, cocos2d::SEL_MenuHandler b1, cocos2d::SEL_MenuHandler b2,
                 cocos2d::CCPoint*) override
    {
        lines.push_back(std::string("box ") + (title ? title : "") + "|" + (text ? text : "") + "|" +
                        (button1 ? button1 : "") + "|" + (button2 ? button2 : ""));
        target = t;
        on1 = b1;
        on2 = b2;
    }
};

// Big-endian hex of an unsigned value of `bytes` bytes.
inline std::string H(unsigned long long value, int bytes)
{
    return zrtest::HexOf(value, bytes);
}
inline std::string U8(unsigned long long v) { return H(v, 1); }
inline std::string U16(unsigned long long v) { return H(v, 2); }
inline std::string U32(unsigned long long v) { return H(v, 4); }

// A card entry with a position (taken cards, open all) and without (open cards).
inline std::string At(int pos, int kind, unsigned int value) { return U8(pos) + U8(kind) + U32(value); }
inline std::string Card(int kind, unsigned int value) { return U8(kind) + U32(value); }

// Hands `payloadHex` as reply `id` to the data manager.
inline void Deliver(unsigned short id, const std::string& payloadHex)
{
    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    zrtest::FillReplyBuffer(*response->getResponseData(),
                            zrtest::ToHex(zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payloadHex))));
    ZR_CallGeneralData::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
}

// The card at each position 0 to 5: "-" empty, "g<id>" general, "i<id>x<num>"
// item (no "x" for 1), "?<id>" another type, "*" appended when taken, "!" when
// no card holds the position, "=" when a card is found at two positions.
inline std::vector<std::string> Table()
{
    ZR_CallGeneralData* data = ZR_CallGeneralData::getInstance();
    std::vector<std::string> out;
    std::vector<sCallGeneralCard*> seen;
    for (unsigned char pos = 0; pos < 6; ++pos)
    {
        sCallGeneralCard* card = data->queryCallGeneralCard(pos);
        if (!card)
        {
            out.push_back("!");
            continue;
        }
        std::string s;
        for (sCallGeneralCard* other : seen)
            if (other == card)
                s = "=";
        seen.push_back(card);
        if (card->getID() == 0)
            s += "-";
        else if (card->getType() == kCardTypeGeneral)
            s += "g" + std::to_string(card->getID());
        else if (card->getType() == kCardTypeItem)
            s += "i" + std::to_string(card->getID()) + (card->getNum() != 1 ? "x" + std::to_string(card->getNum()) : "");
        else
            s += "?" + std::to_string(card->getID());
        if (card->getIsTaked())
            s += "*";
        out.push_back(s);
    }
    return out;
}

}  // namespace calltest

#endif
