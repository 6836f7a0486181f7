/*
 * Feeds server-list text, recent-id text and JSON login replies to the ZR_ServerList singleton and
 * checks what it holds afterwards. Each test starts on an instance the fixture has just created,
 * but the table cases inside a test share it, so a parse must replace whatever the case before
 * left behind. Two helpers flatten the records and the recent ids so that one comparison covers
 * content and order. The selected server id is static and survives the instance, so the test that
 * sets it also puts it back to 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/json.h>

#include "Game/Login/ZR_ServerList.h"

namespace test_server_list {

namespace {

// "id:name@address:port/status" of every record, in list order.
std::string Records(ZR_ServerList* list)
{
    std::string out;
    for (int i = 0; i < list->getServerListCount(); ++i) {
        const ServerList* s = list->getServerListByIndex(i);
        if (!out.empty()) out += " ";
        out += std::to_string(s->id) + ":" + s->name + "@" + s->address + ":" + std::to_string(s->port) + "/"
               + std::to_string(s->status);
    }
    return out;
}

// Goes by the count and not by a -1 end mark, because -1 can be a stored id, as in "5,,x,-1".
std::vector<int> Latest(ZR_ServerList* list)
{
    std::vector<int> out;
    for (int i = 0; i < list->getLatestServerIDsCount(); ++i) out.push_back(list->getLatestServerIDByIndex(i));
    return out;
}

class ServerListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Drops an instance left by earlier code in the same process; getInstance would otherwise
        // hand back its records.
        ZR_ServerList::destroyInstance();
        list = ZR_ServerList::getInstance();
    }
    void TearDown() override { ZR_ServerList::destroyInstance(); }
    ZR_ServerList* list = nullptr;
};

}  // namespace

TEST_F(ServerListTest, ServerLinesAsRead)
{
    struct Case {
        const char* text;
        int result;
        const char* records;
    } cases[] = {
        {"", -1, ""},
        {"2,Alpha,12,10.1.2.3,8001", 0, "12:Alpha@10.1.2.3:8001/2"},
        {"1,A,5,a,1\n2,B,9,b,2\n3,C,7,c,3", 0, "9:B@b:2/2 7:C@c:3/3 5:A@a:1/1"},
        {"1,A,5,a,1\n2,B,9,b,2\n", 0, "9:B@b:2/2 5:A@a:1/1"},              // final line feed
        {"1,A,5,a,8001\r\n2,B,9,b,8002\r\n", 0, "9:B@b:8002/2 5:A@a:8001/1"},  // CR ignored by the port
        {"2, spaced name ,3, host ,x", 0, "3: spaced name @ host :0/2"},  // names untrimmed, no digits read 0
        {"7,汉字服,4,h,10", 0, "4:汉字服@h:10/7"},
        {"1,A,5,a,1,extra", 0, "5:A@a:1/1"},
        {"1,A,5,a\n2,B,9,b,2", 0, "9:B@b:2/2"},   // a line short of a field is left out
        {"garbage", -1, ""},
        {"1,A,70000,a,1\n1,B,-1,b,1", -1, ""},  // ids outside 0..65535 can't be entered
        // The exchange sort: C moves to the front past A, which goes to its place.
        {"1,A,3,a,1\n1,B,3,b,2\n1,C,4,c,3", 0, "4:C@c:3/1 3:B@b:2/1 3:A@a:1/1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, list->parseServerList2(c.text)) << c.text;
        // A parse that returns -1 must also empty the list: "garbage" comes after a case that left
        // server 9 in it.
        EXPECT_EQ(c.records, Records(list)) << c.text;
    }
    // The last case left three records, where index 2 would be valid; with two it is the first
    // index past the end.
    list->parseServerList2("1,A,5,a,1\n2,B,9,b,2");
    EXPECT_EQ(nullptr, list->getServerListByIndex(-1));
    EXPECT_EQ(nullptr, list->getServerListByIndex(2));
    ASSERT_NE(nullptr, list->getServerListByID(5));
    EXPECT_EQ("A", list->getServerListByID(5)->name);
    EXPECT_EQ(nullptr, list->getServerListByID(6));
}

TEST_F(ServerListTest, RecentIds)
{
    // Empty or non-numeric pieces between commas keep their place as 0, yet an empty text gives no
    // ids at all.
    struct Case {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"", {}}, {"12,7,3", {12, 7, 3}}, {"4", {4}}, {"5,,x,-1", {5, 0, 0, -1}},
    };
    for (const auto& c : cases) {
        // Unlike parseServerList2, an empty text is no failure here.
        EXPECT_EQ(0, list->parseLatestServerIDs2(c.text));
        EXPECT_EQ(c.ids, Latest(list)) << c.text;
    }
    // The last case left four ids, so 4 is just past the end. Index 3 holds a real -1, so the
    // value alone doesn't tell a stored id from a missing one.
    EXPECT_EQ(-1, list->getLatestServerIDByIndex(4));
    EXPECT_EQ(-1, list->getLatestServerIDByIndex(-1));
}

// The reply members, the default server and what a new login clears.
TEST_F(ServerListTest, InitListFromALoginReply)
{
    // The order of the cases matters: "3" names no listed server and expects the h9 that "-1,7"
    // set; placed after "7,9" it would find h7. In "-1,7" the leading -1 counts as no history, and
    // the 7 behind it isn't tried.
    struct Case {
        const char* history;
        const char* address;  // default server after initList
        int port;
    } cases[] = {
        {"", "h9", 9009},     // no history: the largest id
        {"7,9", "h7", 7007},  // the most recent
        {"-1,7", "h9", 9009},
        {"3", "h9", 9009},    // not listed: the earlier default stays
    };
    for (const auto& c : cases) {
        Json::Value reply;
        reply["result"] = 0;
        reply["login_history"] = c.history;
        reply["server_list"] = "2,Seven,7,h7,7007\n1,Nine,9,h9,9009\n";
        reply["login_ticket"] = "ticket-1";
        // Set again for each case, so that the false read below can only come from initList.
        list->setIsGuest(true);
        list->initList(reply);
        EXPECT_FALSE(list->getIsGuest());
        EXPECT_EQ("ticket-1", list->getServerKey());
        EXPECT_EQ(2, list->getServerListCount());
        EXPECT_EQ(c.address, list->getDefaultServerAddress()) << c.history;
        EXPECT_EQ(c.port, list->getDefaultServerPort()) << c.history;
    }

    // Members of the wrong type read as empty; a reply that is no object too.
    Json::Value odd;
    // The instance still holds two servers, one recent id and "ticket-1" from the last case, so
    // the empty values below show that they were replaced.
    odd["login_history"] = 5;
    odd["server_list"] = Json::Value(Json::arrayValue);
    odd["login_ticket"] = true;
    list->initList(odd);
    EXPECT_EQ(0, list->getServerListCount());
    EXPECT_EQ(0, list->getLatestServerIDsCount());
    EXPECT_EQ("", list->getServerKey());
    Json::Value text("not an object");
    list->initList(text);
    EXPECT_EQ(0, list->getServerListCount());
}

TEST_F(ServerListTest, SelectedServerNameAndAFreshInstance)
{
    list->parseServerList2("2,Alpha,12,a,1\n2,Beta,7,b,1");
    // Matched against the record's id, not its index: 7 finds Beta, which stands second after 12.
    ZR_ServerList::m_nSelectServerid = 7;
    EXPECT_EQ("Beta", list->getNowServerName());
    EXPECT_EQ(7, list->getNowServerID());
    ZR_ServerList::m_nSelectServerid = 8;
    // An id without a record gives a single space, not an empty string.
    EXPECT_EQ(" ", list->getNowServerName());

    list->setAccName("a");
    list->setPassword("p");
    list->setAccid("1");
    list->setTimeStamp(5);
    list->setIsGuest(true);
    list->setIsShowCode(1);
    list->setInviteCode("c");
    ZR_ServerList::destroyInstance();
    // The old pointer is dangling once the instance is destroyed, so it has to be fetched again.
    list = ZR_ServerList::getInstance();
    EXPECT_EQ(0, list->getServerListCount());
    EXPECT_EQ(0, list->getLatestServerIDsCount());
    EXPECT_EQ("", list->getAccName());
    EXPECT_EQ("", list->getPassword());
    EXPECT_EQ("", list->getAccid());
    EXPECT_EQ("", list->getServerKey());
    EXPECT_EQ("", list->getInviteCode());
    EXPECT_EQ(0, list->getTimeStamp());
    EXPECT_FALSE(list->getIsGuest());
    EXPECT_EQ(0, list->getIsShowCode());
    EXPECT_EQ(8, list->getNowServerID()) << "the selected id outlives the instance";
    // SetUp and TearDown leave this static member alone, so 8 would carry over into later tests.
    ZR_ServerList::m_nSelectServerid = 0;
}

}  // namespace test_server_list
