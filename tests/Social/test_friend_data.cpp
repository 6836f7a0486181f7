// The friend data: the friend, enemy and search lists from wire bytes, the
// new-friend push, the add and delete replies and the requests.

#include "FriendWireTestSupport.h"

#include "../General/GeneralScreensTestSupport.h"

#include "cocoa/CCArray.h"

#include "Game/Role/ZR_RoleData.h"
#include "Game/Social/ZR_FriendManager.h"

namespace test_friend_data {

using namespace friendwire;
using gerscreens::framesOf;
using gerscreens::waitForFramesOf;

namespace {

// SetUp makes this the player's own role id, so cs_friend_add(kOwnId) in the request test counts
// as adding oneself and is refused.
const unsigned int kOwnId = 10001;

// Reduces a list to its role ids in stored order, duplicates included, so one comparison checks
// content, order and length together. The array must hold nothing but ZR_DataFriend objects,
// because the static_cast is not checked.
std::vector<unsigned int> ids(cocos2d::CCArray* array)
{
    std::vector<unsigned int> out;
    for (unsigned int i = 0; i < array->count(); ++i)
        out.push_back(static_cast<ZR_DataFriend*>(array->objectAtIndex(i))->getRoleID());
    return out;
}

// Lends the record without retaining it. A later reply can replace the list it belongs to, so read
// it before delivering more.
ZR_DataFriend* at(cocos2d::CCArray* array, unsigned int i)
{
    return static_cast<ZR_DataFriend*>(array->objectAtIndex(i));
}

// Feeds replies straight into the manager and reads its arrays back. The manager is a singleton,
// so each test starts with one made in SetUp and ends by destroying it; otherwise the lists of one
// test would still be there in the next.
class FriendDataTest : public gerscreens::GeneralScreensTest
{
protected:
    void SetUp() override
    {
        gerscreens::GeneralScreensTest::SetUp();
        ZR_RoleData::getInstance()->setUID(kOwnId);
        data();
    }
    void TearDown() override
    {
        ZR_FriendManager::destroyInstance();
        gerscreens::GeneralScreensTest::TearDown();
    }
    ZR_FriendManager* data() { return ZR_FriendManager::getInstance(); }
    void toData(unsigned short id, const std::string& payload)
    {
        // The test owns the reply and gives it up once the manager has read it. The first argument
        // of the handler is null, so the manager has to work from the reply alone.
        cocos2d::extension::SocketResponse* r = gerscreens::makeResponse(id, payload);
        data()->onServerMsgRecv(nullptr, r);
        r->release();
    }
};

}  // namespace

// The payload is a kind byte, 1 for friends and 2 for enemies, followed by a list. A reply
// replaces the whole array of its kind, it does not merge into it.
TEST_F(FriendDataTest, AListReplyFillsTheArrayOfItsKindOnly)
{
    toData(11702, "01 " + list({player(5, "甲", "青龙会"), player(6, "乙")}));
    toData(11702, "02 " + list({player(9, "敌")}));
    EXPECT_EQ((std::vector<unsigned int>{5, 6}), ids(data()->getFriendArray()));
    EXPECT_EQ((std::vector<unsigned int>{9}), ids(data()->getEnemyArray()));

    ZR_DataFriend* first = at(data()->getFriendArray(), 0);
    // Only the id, name and guild are passed to player() above; the sex, level, title, power and
    // logout time expected here are the values that helper fills in.
    EXPECT_TRUE(first->getIsMale());
    EXPECT_EQ(30, first->getLevel());
    EXPECT_EQ(2, first->getTitle());
    EXPECT_EQ(52005ull, first->getFightPower());
    EXPECT_EQ(1700000000u, first->getLogoutTime());
    EXPECT_STREQ("甲", first->getRoleName());
    EXPECT_STREQ("青龙会", first->getUnionName());
    EXPECT_STREQ("", at(data()->getFriendArray(), 1)->getUnionName());

    // A second list of kind 2 replaces the enemies and leaves the friends.
    toData(11702, "02 " + list({player(10, "敌二"), player(11, "敌三")}));
    EXPECT_EQ((std::vector<unsigned int>{5, 6}), ids(data()->getFriendArray()));
    EXPECT_EQ((std::vector<unsigned int>{10, 11}), ids(data()->getEnemyArray()));
    // Another kind, or no kind at all, changes nothing.
    toData(11702, "03 " + list({player(12, "丙")}));
    // With no kind byte there is no telling which list is meant, so both stay. A payload that has
    // the kind but a broken count is different: it empties its list, as the next test shows.
    toData(11702, "");
    EXPECT_EQ((std::vector<unsigned int>{5, 6}), ids(data()->getFriendArray()));
    EXPECT_EQ((std::vector<unsigned int>{10, 11}), ids(data()->getEnemyArray()));
}

// The announced count is only an upper bound: reading stops at the first record that cannot be
// completed. The guild name is the one field that may be missing at the end, so role 8 is kept
// without it, while role 9, cut after its id and one more byte, is dropped.
TEST_F(FriendDataTest, AListCutShortKeepsOnlyTheRecordsReadWhole)
{
    Player noGuild = player(8, "末");
    noGuild.withGuild = false;
    const std::string whole = record(player(7, "全"));
    const struct
    {
        const char* what;
        std::string payload;
        std::vector<unsigned int> kept;
    } cases[] = {
        {"a bare count of thousands", "01 FF FF", {}},
        {"a count with no records", "01 00 03", {}},
        {"cut inside the second record", "01 00 02 " + whole + " 00 00 00 09 01", {7}},
        {"the last record without its guild name", "01 00 02 " + whole + " " + record(noGuild), {7, 8}},
        {"a short header", "01 00", {}},
        {"count 0", "01 00 00", {}},
    };
    for (const auto& c : cases)
    {
        // Puts role 1 back before each case, so an expected empty list proves that the broken
        // reply cleared the old content and was not simply ignored.
        toData(11702, "01 " + list({player(1, "旧")}));
        toData(11702, c.payload);
        EXPECT_EQ(c.kept, ids(data()->getFriendArray())) << c.what;
    }
}

// Replies 11707 and 11721 share one array, and each replaces what the other left there. They
// differ in the wait box: only 11707 makes the manager remove it, so the removal count stays at 1
// after the searches.
TEST_F(FriendDataTest, TheSearchAndRecommendedRepliesFillTheSearchArray)
{
    dialogs.removals = 0;
    toData(11707, list({player(21, "推荐一"), player(22, "推荐二")}));
    EXPECT_EQ((std::vector<unsigned int>{21, 22}), ids(data()->getExploreArray()));
    EXPECT_EQ(1, dialogs.removals) << "the recommended list takes the wait box away";
    toData(11721, list({player(23, "找到")}));
    EXPECT_EQ((std::vector<unsigned int>{23}), ids(data()->getExploreArray()));
    EXPECT_EQ(1, dialogs.removals) << "the search window removes its own box";
    toData(11721, "00 00");
    EXPECT_TRUE(ids(data()->getExploreArray()).empty());
    EXPECT_TRUE(data()->getFriendArray()->count() == 0 && data()->getEnemyArray()->count() == 0);
}

// The push carries a kind byte and a single record. It appends without looking for the same role,
// so role 5 ends up in the list twice. Kind 3 is ignored, and the last push, cut after id 11 and
// one byte, adds nothing.
TEST_F(FriendDataTest, APushAppendsToItsListEvenARoleAlreadyHeld)
{
    toData(11702, "01 " + list({player(5, "甲")}));
    Player again = player(5, "甲");
    again.withGuild = false;
    toData(11740, "01 " + record(again));
    toData(11740, "02 " + record(player(9, "敌", "黑风寨")));
    toData(11740, "03 " + record(player(10, "丙")));
    toData(11740, "01 00 00 00 0B 01");
    EXPECT_EQ((std::vector<unsigned int>{5, 5}), ids(data()->getFriendArray()));
    EXPECT_STREQ("", at(data()->getFriendArray(), 1)->getUnionName());
    EXPECT_EQ((std::vector<unsigned int>{9}), ids(data()->getEnemyArray()));
    EXPECT_STREQ("黑风寨", at(data()->getEnemyArray(), 0)->getUnionName());
}

// The payload is a result byte, a kind byte and a four-byte role id. The cases run on the same
// lists, so each expectation builds on the one before: friends 5, 6, 5 lose the first 5 and stay
// at 6, 5 from then on. Kind 3 still acts on the enemies, where it removes 9, and an id that is
// not held (hex 63, which is 99) reports success but changes nothing.
TEST_F(FriendDataTest, ADeleteRemovesTheFirstMatchFromTheListOfItsKind)
{
    toData(11702, "01 " + list({player(5, "甲"), player(6, "乙"), player(5, "甲")}));
    toData(11702, "02 " + list({player(9, "敌"), player(5, "甲")}));
    const struct
    {
        const char* payload;
        const char* lite;
        std::vector<unsigned int> friends, enemies;
    } cases[] = {
        {"01 01 00 00 00 05", "删除成功.", {6, 5}, {9, 5}},
        {"01 03 00 00 00 09", "删除成功.", {6, 5}, {5}},
        {"01 01 00 00 00 63", "删除成功.", {6, 5}, {5}},
        {"00 01 00 00 00 06", "删除失败,未知原因.", {6, 5}, {5}},
        {"05", "删除失败,未知原因.", {6, 5}, {5}},
        {"01 02 00 00 00 05", "删除成功.", {6, 5}, {}},
    };
    for (const auto& c : cases)
    {
        dialogs.lites.clear();
        toData(11731, c.payload);
        EXPECT_EQ((std::vector<std::string>{c.lite}), dialogs.lites) << c.payload;
        EXPECT_EQ(c.friends, ids(data()->getFriendArray())) << c.payload;
        EXPECT_EQ(c.enemies, ids(data()->getEnemyArray())) << c.payload;
    }
}

TEST_F(FriendDataTest, TheAddResultsShowTheirTexts)
{
    const char* const texts[] = {"成功发送邀请.", "已经是您的好友.", "邀请失败,未知原因.",
                                 "你的好友已满.", "不能添加自己为好友.", "已经发送过申请."};
    // Results 1 to 6 pick texts[result - 1]; 0 and 7 lie just outside the range and show no text.
    // The wait box is removed for all eight.
    for (unsigned int result = 0; result <= 7; ++result)
    {
        dialogs.lites.clear();
        dialogs.removals = 0;
        toData(11709, zrtest::HexOf(result, 1));
        EXPECT_EQ(1, dialogs.removals) << result;
        if (result >= 1 && result <= 6)
            EXPECT_EQ((std::vector<std::string>{texts[result - 1]}), dialogs.lites) << result;
        else
            EXPECT_TRUE(dialogs.lites.empty()) << result;
    }
}

TEST_F(FriendDataTest, TheRequestsGoOutAsFramedAndAddingOneselfSendsNothing)
{
    EXPECT_FALSE(data()->cs_friend_add(kOwnId));
    EXPECT_EQ((std::vector<std::string>{"不能添加自己"}), dialogs.lites);
    EXPECT_TRUE(data()->cs_friend_get_list(2));
    EXPECT_TRUE(data()->cs_friend_get_add_list());
    EXPECT_TRUE(data()->cs_friend_explore("赵云"));
    EXPECT_TRUE(data()->cs_friend_add(0x80000001u));
    EXPECT_TRUE(data()->cs_friend_delete(1, 77));
    // The delete is the last request made, so once its frame has arrived the earlier ones can be
    // counted as well, including the add that must not be there.
    ASSERT_TRUE(waitForFramesOf(*peer, 11730, 1));
    // A frame is a two-byte length that counts the whole frame, a zero byte, the two-byte message
    // id and the payload. Here 2 + 1 + 2 + 1 gives 6, and hex 2DB5 is 11701.
    EXPECT_EQ((std::vector<std::string>{"00 06 00 2D B5 02"}), framesOf(*peer, 11701));
    EXPECT_EQ((std::vector<std::string>{"00 05 00 2D BA"}), framesOf(*peer, 11706));
    // The name goes out with a two-byte length of its own: 6 bytes of UTF-8, so the frame is 5 + 2
    // + 6 = 13, hex 0D.
    EXPECT_EQ((std::vector<std::string>{"00 0D 00 2D C8 00 06 E8 B5 B5 E4 BA 91"}), framesOf(*peer, 11720));
    EXPECT_EQ((std::vector<std::string>{"00 09 00 2D BC 80 00 00 01"}), framesOf(*peer, 11708))
        << "one add, the own id sent nothing";
    EXPECT_EQ((std::vector<std::string>{"00 0A 00 2D D2 01 00 00 00 4D"}), framesOf(*peer, 11730));
}

// After destroyInstance the next data() call builds a fresh manager, which must hold no friends of
// the previous login and still accept a new list.
TEST_F(FriendDataTest, ANewManagerAfterALogoutStartsEmpty)
{
    toData(11702, "01 " + list({player(5, "甲")}));
    ZR_FriendManager::destroyInstance();
    EXPECT_EQ(0u, data()->getFriendArray()->count());
    toData(11702, "01 " + list({player(6, "乙")}));
    EXPECT_EQ((std::vector<unsigned int>{6}), ids(data()->getFriendArray()));
}

}  // namespace test_friend_data
