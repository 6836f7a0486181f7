// The general replies and pushes decoded from byte fixtures (short replies
// included), the failure texts of feeding and rank-up, and the frames of the
// general requests.

#include "GeneralTestSupport.h"
#include "ShippedResources.h"
#include "SocketTestSupport.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_DestinyAttribute.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "ZR_TextMgr.h"

#include <gtest/gtest.h>

namespace test_ger_messages {

USING_NS_CC;
USING_NS_CC_EXT;
using gertest::AddGer;
using gertest::Be;
using gertest::Deliver;
using gertest::GerRecord;
using gertest::RosterIds;
using gertest::WriteTable;
using Ids = std::vector<unsigned long long>;

namespace {

// Star 3 (base 100 / 1000) and star 5 (base 600 / 4500) types.
const unsigned short kThree = 971, kFive = 972;

// A record with attack 10, fight power 20 and experience 30. The HP is not zero by default,
// because HP 0 makes the manager fill in attack and HP from the template.
std::string Rec(unsigned long long id, unsigned short type, unsigned short quality = 0, unsigned short level = 1,
                unsigned int hp = 50)
{
    return GerRecord(id, type, quality, level, 10, hp, 20, 30);
}

// One byte each for the number of pages and the page, counted from 1, then a two-byte count. The
// count is given apart from the records, so a case can claim more than it holds.
std::string Page(int pages, int page, int count, const std::string& records)
{
    return Be(pages, 1) + Be(page, 1) + Be(count, 2) + records;
}

// One title entry: code, general id and pair count, then four bytes a pair, fourteen two-byte
// values and eight closing bytes. Without pairs that is 4 + 8 + 2 + 28 + 8 = 50 bytes; the pairs
// make the length vary, so a reader has to step over them to find the next entry.
std::string Title(unsigned int code, unsigned long long id, int pairs = 0)
{
    std::string hex = Be(code, 4) + Be(id, 8) + Be(pairs, 2);
    for (int i = 0; i < pairs; ++i)
        hex += "00 01 00 02 ";
    for (int i = 0; i < 14; ++i)
        hex += "00 00 ";
    return hex + "00 00 00 00 00 00 00 00";
}

// The first `n` bytes of a hex fixture.
std::string Head(const std::string& hex, size_t n)
{
    // The limit matters: resizing past the end would pad the fixture with zero bytes instead of
    // leaving it as it is.
    zrtest::Bytes bytes = zrtest::HexBytes(hex);
    bytes.resize(std::min(n, bytes.size()));
    return zrtest::ToHex(bytes);
}

// Feeds raw replies to the manager and looks at the roster, the recorded dialogs and, after
// connect(), the frames sent out. The two template types give known sort keys: ten times the star
// plus the quality.
class GerMessages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zrtest::UseShippedResources();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        ZR_Message::setSink(&dialogs);
        manager = ZR_GerManager::getInstance();
        ASSERT_TRUE(manager->initTemplete(
            WriteTable("general", "<general gertypeid=\"971\" gername=\"三星\" gestar=\"3\" gerAttack=\"100\" gerHpMax=\"1000\"/>"
                                  "<general gertypeid=\"972\" gername=\"五星\" gestar=\"5\" gerAttack=\"600\" gerHpMax=\"4500\"/>")
                .c_str()));
    }
    void TearDown() override
    {
        // Unset first, since the sink is a member of this fixture; the singletons follow, so that
        // no roster or pending state reaches the next test.
        ZR_Message::setSink(nullptr);
        ZR_GerManager::destroyInstance();
        ZR_TeamData::destroyInstance();
        ZR_TaskManager::destroyInstance();
        SocketClient::destroyInstance();
    }
    // Called just by the tests that send requests; decoding alone needs no server. The delay is
    // set before the client is created.
    void connect()
    {
        SocketConnection::setStartDelay(0);
        SocketClient::getInstance();
        zrtest::PumpFrames(1);
        ASSERT_TRUE(zrtest::ConnectClient(server));
    }
    // The hex of the next frame the server receives.
    std::string nextFrame()
    {
        // Waits until one frame more than those already read has come. On a timeout it returns an
        // empty string and leaves the counter alone, so the comparison in the test fails too.
        EXPECT_TRUE(server.waitForFrames(framesSeen + 1));
        std::vector<zrtest::Bytes> frames = server.frames();
        if (frames.size() <= framesSeen)
            return "";
        return zrtest::ToHex(frames[framesSeen++]);
    }
    // Feeds the given generals to the eater. The ids must be in the roster, as the looked-up
    // pointers go straight into the array.
    void feed(unsigned long long eater, const Ids& foods)
    {
        CCArray* array = CCArray::create();
        for (unsigned long long id : foods)
            array->addObject(manager->getGerDataByUID(id));
        manager->cs_ger_eat(eater, array);
    }

    gertest::Dialogs dialogs;
    ZR_GerManager* manager = nullptr;
    zrtest::LoopbackGameServer server;
    // Starts at 1 to skip the frame that connecting itself sends, so the first nextFrame() returns
    // the test's own request.
    size_t framesSeen = 1; // the connecting marker
};

TEST_F(GerMessages, RosterPages)
{
    struct Step
    {
        const char* what;
        std::string payload;
        Ids roster;
    };
    // The steps of a case run on the same roster, so each expected list is also the start of the
    // next step.
    struct Case
    {
        Ids before;
        std::vector<Step> steps;
    };
    // The orders follow the sort key: five stars give 50, three stars with quality 12 give 42, and
    // plain three stars 30. That is why general 3 lands between 2 and 1 on the second page.
    const std::vector<Case> cases = {
        {{},
         {{"page 1 of 2", Page(2, 1, 2, Rec(1, kThree, 0, 5) + Rec(2, kFive)), {2, 1}},
          {"page 2 of 2 adds and sorts", Page(2, 2, 1, Rec(3, kThree, 12)), {2, 3, 1}},
          {"a later page 1 starts over", Page(1, 1, 1, Rec(4, kThree)), {4}},
          {"page 3 of 2 is ignored", Page(2, 3, 1, Rec(5, kFive)), {4}},
          {"page 1 with no generals empties", Page(1, 1, 0, ""), {}}}},
        {{7, 8},
         {{"a cut record drops the rest of the page",
           Page(1, 1, 3, Rec(1, kThree) + Head(Rec(2, kFive), 37) ), {1}},
          {"a count beyond the records", Page(1, 1, 0xFFFF, Rec(3, kThree) + Rec(4, kFive)), {4, 3}},
          {"a cut header changes nothing", "01", {4, 3}},
          {"page 2 keeps what is there", Page(3, 2, 1, Rec(5, kFive, 1)), {5, 4, 3}}}},
    };
    for (const Case& c : cases)
    {
        manager->getGerDataArray()->removeAllObjects();
        // Generals from before the first page; page 1 must drop them even when one of its own
        // records is cut.
        for (unsigned long long id : c.before)
            AddGer(id, kThree);
        for (const Step& s : c.steps)
        {
            Deliver(14027, s.payload);
            EXPECT_EQ(s.roster, RosterIds()) << s.what;
        }
    }
}

// The general page of the data bootstrap says once, naming the reply, when it
// ends before its last record; a whole page says nothing.
TEST_F(GerMessages, ACutGeneralPageIsLoggedOnce)
{
    const std::string line = "zr_log_ reply 14027 cut short";
    struct Case {
        const char* what;
        std::string payload;
        // How often the line must appear: a cut page is reported once, however many records are
        // missing.
        size_t lines;
    } cases[] = {
        {"whole page", Page(1, 1, 2, Rec(1, kThree) + Rec(2, kFive)), 0},
        {"a cut record", Page(1, 1, 2, Rec(1, kThree) + Head(Rec(2, kFive), 37)), 1},
        {"a count beyond the records", Page(1, 1, 3, Rec(1, kThree) + Rec(2, kFive)), 1},
        {"a cut header", "01", 1},
    };
    for (const Case& c : cases)
    {
        // The capture covers the delivery alone, so output from building the fixtures is not
        // counted.
        testing::internal::CaptureStderr();
        Deliver(14027, c.payload);
        std::string log = testing::internal::GetCapturedStderr();
        size_t found = 0;
        // Counts the occurrences by searching again from one past each hit; a plain find would not
        // notice a line logged twice.
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++found;
        EXPECT_EQ(c.lines, found) << c.what << "\n" << log;
    }
}

TEST_F(GerMessages, RecordFieldsAndStatFillIn)
{
    // Both records carry HP 0. The id, fight power and experience use different bytes, so a wrong
    // width or byte order would be seen.
    Deliver(14027, Page(1, 1, 2,
                        GerRecord(0x0102030405060708ull, kThree, 10, 11, 5, 0, 0x1122334455ull, 0xAABBCCDDEEull) +
                            GerRecord(2, 999, 0, 7, 5, 0, 1, 2)));
    GerData* ger = manager->getGerDataByUID(0x0102030405060708ull);
    ASSERT_NE(nullptr, ger);
    EXPECT_EQ(kThree, ger->getGerTypeID());
    EXPECT_EQ(10, ger->getGerQuallity());
    EXPECT_EQ(11, ger->getGerLevel());
    // The sent attack of 5 is replaced as well as the HP: at quality 10 and level 11 type 971 gets
    // 400 and 4000, from a base of 100 and 1000.
    EXPECT_EQ(400u, ger->getGerAttack()); // HP 0: both from the template
    EXPECT_EQ(4000u, ger->getGerHpMax());
    EXPECT_EQ(0x1122334455ull, ger->getGerFightPower());
    EXPECT_EQ(0xAABBCCDDEEull, ger->getGerExp());
    // Type 999 has no template to fill in from, so the sent attack 5 and HP 0 stay.
    GerData* unknown = manager->getGerDataByUID(2);
    ASSERT_NE(nullptr, unknown); // kept, without a fill-in
    EXPECT_EQ(5u, unknown->getGerAttack());
    EXPECT_EQ(0u, unknown->getGerHpMax());
}

TEST_F(GerMessages, Pushes)
{
    struct Values
    {
        unsigned short quality, level;
        unsigned int attack, hp;
        unsigned long long power, exp;
    };
    // Six different small numbers, so a field that should have been left alone, or one written
    // into its neighbour, can be told apart.
    const Values seed = {1, 2, 3, 4, 5, 6};
    struct Case
    {
        const char* what;
        unsigned short id;
        std::string payload;
        Values after;
    };
    // The update is 36 bytes: id 8, quality 2, level 2, attack 4, HP 4, fight power 8, experience
    // 8. Cutting at 12 ends after the level, and cutting at 32 falls in the middle of the
    // experience.
    const std::string update = Be(1, 8) + Be(2, 2) + Be(3, 2) + Be(100, 4) + Be(200, 4) + Be(300, 8) + Be(400, 8);
    const std::string zeroHp = Be(1, 8) + Be(10, 2) + Be(11, 2) + Be(7, 4) + Be(0, 4) + Be(300, 8) + Be(400, 8);
    // Fields read before a cut are kept and the rest hold their seed values. The fill-in for HP 0
    // needs the whole update: cut at 32, attack stays 7 and HP stays 0. In the unknown case
    // substr(24) drops the first id, eight bytes of three characters each, so that 9 can take its
    // place.
    const Case cases[] = {
        {"update", 10405, update, {2, 3, 100, 200, 300, 400}},
        {"update cut after the level", 10405, Head(update, 12), {2, 3, 3, 4, 5, 6}},
        {"update cut before the experience keeps HP 0", 10405, Head(zeroHp, 32), {10, 11, 7, 0, 300, 6}},
        {"update with HP 0", 10405, zeroHp, {10, 11, 400, 4000, 300, 400}},
        {"update of an unknown general", 10405, Be(9, 8) + update.substr(24), seed},
        {"experience", 10421, Be(1, 8) + Be(777, 8), {1, 2, 3, 4, 5, 777}},
        {"experience cut", 10421, Be(1, 8) + "00 00", seed},
        {"experience of an unknown general", 10421, Be(9, 8) + Be(777, 8), seed},
    };
    for (const Case& c : cases)
    {
        manager->getGerDataArray()->removeAllObjects();
        GerData* ger = AddGer(1, kThree, seed.quality, seed.level, seed.exp);
        ger->setGerAttack(seed.attack);
        ger->setGerHpMax(seed.hp);
        ger->setGerFightPower(seed.power);
        // One stored value, there to show whether the push empties the list. Updates of general 1
        // do so even when cut; experience pushes do not.
        ger->getOnlineAttribute()->addObject(ZR_DestinyAttribute::create(3, 1.0f));
        Deliver(c.id, c.payload);
        EXPECT_EQ(c.after.quality, ger->getGerQuallity()) << c.what;
        EXPECT_EQ(c.after.level, ger->getGerLevel()) << c.what;
        EXPECT_EQ(c.after.attack, ger->getGerAttack()) << c.what;
        EXPECT_EQ(c.after.hp, ger->getGerHpMax()) << c.what;
        EXPECT_EQ(c.after.power, ger->getGerFightPower()) << c.what;
        EXPECT_EQ(c.after.exp, ger->getGerExp()) << c.what;
        // an update of general 1 empties its attribute values
        bool updated = c.id == 10405 && c.payload.compare(0, 24, Be(1, 8)) == 0;
        EXPECT_EQ(updated ? 0u : 1u, ger->getOnlineAttribute()->count()) << c.what;
    }
}

TEST_F(GerMessages, NewAndDeletedGenerals)
{
    struct Case
    {
        const char* what;
        bool gerNew;
        unsigned short id;
        std::string payload;
        Ids roster;
    };
    // Five stars with key 50 go ahead of 35, 33 and 31, but with the flag set the new general
    // stays at the end, unsorted. A delete count larger than the ids sent removes those that were
    // read and stops.
    const Case cases[] = {
        {"new general sorts in", false, 10406, Rec(9, kFive), {9, 1, 2, 3}},
        {"new general while the ten-box flag is set", true, 10406, Rec(9, kFive), {1, 2, 3, 9}},
        {"new general cut short", false, 10406, Head(Rec(9, kFive), 37), {1, 2, 3}},
        {"delete two, one unknown", false, 10430, Be(3, 2) + Be(3, 8) + Be(42, 8) + Be(1, 8), {2}},
        {"delete count beyond the ids", false, 10430, Be(500, 2) + Be(2, 8), {1, 3}},
        {"delete cut", false, 10430, "00", {1, 2, 3}},
    };
    for (const Case& c : cases)
    {
        manager->getGerDataArray()->removeAllObjects();
        // Qualities 5, 3 and 1 keep the starting order 1, 2, 3 stable under sorting.
        AddGer(1, kThree, 5);
        AddGer(2, kThree, 3);
        AddGer(3, kThree, 1);
        manager->setGerNew(c.gerNew);
        Deliver(c.id, c.payload);
        EXPECT_EQ(c.roster, RosterIds()) << c.what;
    }
    // The fill-in for HP 0 works for a pushed general too: at quality 0 and level 1 it gets the
    // template's base of 4500.
    manager->setGerNew(false);
    manager->getGerDataArray()->removeAllObjects();
    Deliver(10406, GerRecord(5, kFive, 0, 1, 1, 0, 1, 1));
    ASSERT_NE(nullptr, manager->getGerDataByUID(5));
    EXPECT_EQ(4500u, manager->getGerDataByUID(5)->getGerHpMax());
}

TEST_F(GerMessages, TitleLevels)
{
    struct Case
    {
        const char* what;
        std::string payload;
        std::vector<unsigned short> levels; // of generals 1, 2, 3
    };
    // The level is the code less 10000. In the second case the first entry carries two pairs, so a
    // reader that did not step over them would misread what follows. The cut entry keeps 16 bytes,
    // ending inside its pair, and changes nothing.
    const Case cases[] = {
        {"code 10003 is title level 3", Be(1, 2) + Title(10003, 1), {3, 7, 7}},
        {"the first entry of an id counts", Be(2, 2) + Title(10002, 2, 2) + Title(10005, 2), {7, 2, 7}},
        {"unknown id", Be(1, 2) + Title(10004, 9), {7, 7, 7}},
        {"count beyond the entries", Be(40, 2) + Title(10001, 3), {7, 7, 1}},
        {"a cut entry is dropped", Be(2, 2) + Title(10001, 1) + Head(Title(10002, 2, 1), 16), {1, 7, 7}},
        {"cut count", "00", {7, 7, 7}},
    };
    for (const Case& c : cases)
    {
        manager->getGerDataArray()->removeAllObjects();
        // Level 7 matches none of the codes used, so an untouched general is easy to tell from an
        // updated one.
        for (unsigned long long id = 1; id <= 3; ++id)
            AddGer(id, kThree)->setGerLetterLevel(7);
        Deliver(14502, c.payload);
        for (unsigned long long id = 1; id <= 3; ++id)
            EXPECT_EQ(c.levels[id - 1], manager->getGerDataByUID(id)->getGerLetterLevel()) << c.what << " " << id;
    }
}

// The generals to drop are found by their marks: 2 and 4 are marked before the reply comes. A
// refusal, or a reply with no bytes, keeps the generals but clears the marks, so a later sale does
// not take them along.
TEST_F(GerMessages, SellReplyDropsOrClearsTheMarks)
{
    struct Case
    {
        const char* what;
        std::string payload;
        Ids roster;
    };
    const Case cases[] = {
        {"sold", "01 00 01 01 00 01 00 00 00 05", {1, 3}},
        {"refused", "0B", {1, 2, 3, 4}},
        {"empty reply", "", {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        // Each case needs a fresh roster, since the one before may have removed generals or
        // cleared marks.
        manager->getGerDataArray()->removeAllObjects();
        AddGer(1, kFive);
        AddGer(2, kThree)->setReadyForSold(true);
        AddGer(3, kThree, 0, 1);
        AddGer(4, kThree, 0, 1)->setReadyForSold(true);
        Deliver(10415, c.payload);
        EXPECT_EQ(c.roster, RosterIds()) << c.what;
        for (unsigned long long id : c.roster)
            EXPECT_FALSE(manager->getGerDataByUID(id)->getReadyForSold()) << c.what << " " << id;
    }
}

TEST_F(GerMessages, FeedReplies)
{
    connect();
    // Read from the loaded text table, so the test compares with the shipped wording. These
    // strings must outlive the cases, which keep pointers into them.
    const std::string key162 = ZR_TextMgr::getText("10000162");
    const std::string key103 = ZR_TextMgr::getText("50000103");
    const std::string key104 = ZR_TextMgr::getText("50000104");
    const std::string key014 = ZR_TextMgr::getText("10000014");
    // An empty text would make the comparisons below pass for a box that says nothing.
    ASSERT_NE("", key162);
    ASSERT_NE("", key103);
    struct Case
    {
        unsigned char result;
        const char* title;
        const char* text;
        Ids roster;
    };
    // Result 1 removes the eaten generals and shows no box. Results 2 to 6 have fixed texts, while
    // 7 and above take theirs from the text table; 99 shows that an unknown code is treated like
    // 7.
    const Case cases[] = {
        {1, "", "", {1, 4}},
        {2, "吞噬失败", "被吞噬武将有已上阵武将", {1, 2, 3, 4}},
        {3, "吞噬失败", "被吞噬武将超过8个", {1, 2, 3, 4}},
        {4, "吞噬失败", "该武将等级，大于或等于了主公等级", {1, 2, 3, 4}},
        {5, "吞噬失败", "该武将经验已满", {1, 2, 3, 4}},
        {6, "吞噬失败", "数据不存在", {1, 2, 3, 4}},
        {7, key162.c_str(), key103.c_str(), {1, 2, 3, 4}},
        {8, key162.c_str(), key104.c_str(), {1, 2, 3, 4}},
        {99, key162.c_str(), key103.c_str(), {1, 2, 3, 4}},
    };
    for (const Case& c : cases)
    {
        manager->getGerDataArray()->removeAllObjects();
        AddGer(1, kFive, 0, 20);
        AddGer(2, kThree, 0, 9);
        AddGer(3, kThree, 0, 8);
        AddGer(4, kThree, 0, 1);
        dialogs.clear();
        feed(1, {2, 3});
        // 00 1F is 31 bytes in all: 5 of header, 8 for the eater, 2 for the count and 16 for two
        // ids. The last id is cut to 23 characters to drop the trailing space that ToHex does not
        // write.
        EXPECT_EQ("00 1F 00 28 B6 " + Be(1, 8) + "00 02 " + Be(2, 8) + Be(3, 8).substr(0, 23), nextFrame())
            << (int)c.result;
        // Until the reply comes, the feed stays pending and the manager remembers which generals
        // to remove.
        EXPECT_TRUE(manager->getEatPending());
        EXPECT_EQ(2u, manager->getEatArray()->count());

        Deliver(10423, Be(c.result, 1) + Be(1, 8));
        EXPECT_EQ(c.roster, RosterIds()) << (int)c.result;
        // the feed is over either way: the next update sorts the roster again
        EXPECT_FALSE(manager->getEatPending()) << (int)c.result;
        EXPECT_EQ(0u, manager->getEatArray()->count());
        if (c.result == 1)
        {
            EXPECT_TRUE(dialogs.boxes.empty());
            continue;
        }
        EXPECT_EQ(1, dialogs.removals) << (int)c.result;
        ASSERT_EQ(1u, dialogs.boxes.size()) << (int)c.result;
        EXPECT_EQ(c.title, dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
        EXPECT_EQ(c.result <= 6 ? std::string("确定") : key014, dialogs.boxes[0].button);
        // general 4 levels above 2 and 3: the update moves it
        Deliver(10405, Be(4, 8) + Be(0, 2) + Be(30, 2) + Be(1, 4) + Be(1, 4) + Be(1, 8) + Be(1, 8));
        // With equal keys of 30 the level decides: 30 goes ahead of 9 and 8. If the failed feed
        // were still pending, general 4 would have stayed last.
        EXPECT_EQ((Ids{1, 4, 2, 3}), RosterIds()) << (int)c.result;
    }
}

// Sorting waits while a feed is out, but the update itself is applied at once: level 30 is stored
// and the order stays as it was.
TEST_F(GerMessages, UpdateDuringAFeedDoesNotMoveTheGeneral)
{
    connect();
    AddGer(1, kFive, 0, 20);
    AddGer(2, kThree, 0, 9);
    AddGer(3, kThree, 0, 1);
    feed(1, {2});
    Deliver(10405, Be(3, 8) + Be(0, 2) + Be(30, 2) + Be(1, 4) + Be(1, 4) + Be(1, 8) + Be(1, 8));
    EXPECT_EQ((Ids{1, 2, 3}), RosterIds());
    EXPECT_EQ(30, manager->getGerDataByUID(3)->getGerLevel());
    // The result byte alone is enough for success; the eaten general comes from the remembered
    // list and not from the reply.
    Deliver(10423, "01");
    EXPECT_EQ((Ids{1, 3}), RosterIds());
}

TEST_F(GerMessages, RankUpReplies)
{
    connect();
    const std::string key162 = ZR_TextMgr::getText("10000162");
    const std::string key104 = ZR_TextMgr::getText("50000104");
    struct Case
    {
        std::string payload;
        const char* title;
        const char* text;
        Ids roster;
        size_t attributes; // of general 1
    };
    // A full success clears general 1's stored attributes and removes the eaten general; an eaten
    // id of 0 removes none. With the second id missing, nothing changes. An unknown code and an
    // empty reply give the same text as code 7.
    const Case cases[] = {
        {"01" + Be(1, 8) + Be(2, 8), nullptr, nullptr, {1, 3}, 0},
        {"01" + Be(1, 8) + Be(0, 8), nullptr, nullptr, {1, 2, 3}, 0},
        {"01" + Be(1, 8), nullptr, nullptr, {1, 2, 3}, 1},
        {"02", "", "升品失败,武将已达到最高品阶", {1, 2, 3}, 1},
        {"03", "", "升品失败,主武将不存在", {1, 2, 3}, 1},
        {"04", "", "升品失败,被吞噬武将不存在", {1, 2, 3}, 1},
        {"05", "", "升品失败,不是同一种武将,不能吞噬", {1, 2, 3}, 1},
        {"06", "", "升品失败,银两不足", {1, 2, 3}, 1},
        {"07", "", "升品失败,请检查您的升品条件.", {1, 2, 3}, 1},
        {"08", "", "升品失败,材料不足.", {1, 2, 3}, 1},
        {"09", "", "升品失败,不能跨阶升品", {1, 2, 3}, 1},
        {"0A", key162.c_str(), key104.c_str(), {1, 2, 3}, 1},
        {"0B", "", "升品失败,不能使用已有称号的武将!", {1, 2, 3}, 1},
        {"FF", "", "升品失败,请检查您的升品条件.", {1, 2, 3}, 1},
        {"", "", "升品失败,请检查您的升品条件.", {1, 2, 3}, 1},
    };
    for (const Case& c : cases)
    {
        manager->getGerDataArray()->removeAllObjects();
        // One stored attribute value, so a case can show whether the rank-up emptied the list.
        AddGer(1, kFive, 0, 20)->getOnlineAttribute()->addObject(ZR_DestinyAttribute::create(3, 1.0f));
        AddGer(2, kFive, 0, 9);
        AddGer(3, kThree, 0, 1);
        dialogs.clear();
        manager->cs_ger_up_rank(1, 2);
        // 00 15 is 21 bytes: 5 of header and two ids of 8, the general being raised first and the
        // one consumed second.
        EXPECT_EQ("00 15 00 28 B8 " + Be(1, 8) + Be(2, 8).substr(0, 23), nextFrame());
        Deliver(10425, c.payload);
        EXPECT_EQ(c.roster, RosterIds()) << c.payload;
        EXPECT_EQ(c.attributes, manager->getGerDataByUID(1)->getOnlineAttribute()->count()) << c.payload;
        // A null text marks the cases without a failure box. The wait is still removed there, even
        // for the cut success that changes nothing.
        if (!c.text)
        {
            EXPECT_EQ(1, dialogs.removals) << c.payload;
            EXPECT_TRUE(dialogs.boxes.empty()) << c.payload;
            continue;
        }
        ASSERT_EQ(1u, dialogs.boxes.size()) << c.payload;
        EXPECT_EQ(c.title, dialogs.boxes[0].title) << c.payload;
        EXPECT_EQ(c.text, dialogs.boxes[0].text) << c.payload;
    }
}

// The two opening requests are a bare header of 5 bytes, their own length included. 28 A1 is 10401
// and 38 A5 is 14501.
TEST_F(GerMessages, OpeningAndSellRequests)
{
    connect();
    manager->cs_ger_info();
    EXPECT_EQ("00 05 00 28 A1", nextFrame());
    manager->cs_ger_letter_get_info();
    EXPECT_EQ("00 05 00 38 A5", nextFrame());
    manager->cs_ger_sell({7, 0x0102030405060708ull});
    // 0x17 is 23 bytes: 5 of header, 2 for the count and 8 for each id, in the order given.
    EXPECT_EQ("00 17 00 28 AE 00 02 " + Be(7, 8) + "01 02 03 04 05 06 07 08", nextFrame());
    // An empty list is still sent, as a count of 0 in a frame of 7 bytes.
    manager->cs_ger_sell({});
    EXPECT_EQ("00 07 00 28 AE 00 00", nextFrame());
}

}  // namespace

}  // namespace test_ger_messages
