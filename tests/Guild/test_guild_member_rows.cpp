// The member, join-request, gift and log rows: their texts in the device's
// time zone, and records that outlive the manager's arrays while a row shows
// them; the member screen's receive-all, tabs and badges.

#include "GuildMembersTestSupport.h"

#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"

#include "Game/Guild/ZR_LayerGuildAgreeList.h"
#include "Game/Guild/ZR_LayerGuildLog.h"
#include "Game/Guild/ZR_LayerGuildMember.h"
#include "Game/Guild/ZR_LayerGuildNumberItem.h"
#include "Game/Guild/ZR_NodeGuildAgreeNumber.h"
#include "Game/Guild/ZR_NodeGuildGetActivity.h"

namespace test_guild_member_rows {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace guildtest;

namespace {

// Local times of UTC+8.
const unsigned int kMarch1At0905 = 1393635900;   // 2014-03-01 09:05:00
// In UTC this moment is 17:00 on 1 March, so a row that ignored the time zone would show the day
// as 1 instead of 2.
const unsigned int kMarch2At0100 = 1393693200;   // 2014-03-02 01:00:00 (still 1 March in UTC)
// Month, day, hour, minute and second are all single digits, so padding in any of these fields
// would change the expected text.
const unsigned int kMarch5At080409 = 1393977849; // 2014-03-05 08:04:09

// Collects the text of each label in the tree, parents before children. Hidden labels are
// included, so a hit proves what a label says and not that it can be seen.
std::vector<std::string> labelTexts(CCNode* root)
{
    std::vector<std::string> out;
    if (!root)
        return out;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(root))
        out.push_back(label->getString());
    CCArray* children = root->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i)
    {
        std::vector<std::string> more = labelTexts(static_cast<CCNode*>(children->objectAtIndex(i)));
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

// Compares whole label texts: "Lv.22" does not match a label that merely contains it. Visibility
// has to be checked apart, with visibleUpTo.
bool shows(CCNode* root, const std::string& text)
{
    for (const std::string& t : labelTexts(root))
        if (t == text)
            return true;
    return false;
}

template <class Row, class Screen>
Row* rowAt(Screen* screen, CCTableView* table, unsigned int index)
{
    CCTableViewCell* cell = table ? table->cellAtIndex(index) : nullptr;
    return findIn<Row>(cell);
}

// The node a layout binds to `name`, found through the row's own binder.
CCNode* shownNamed(CCNode* root, const std::string& text)
{
    // The match is on the label's displayed text, hidden labels included. Of several equal labels
    // the first in walk order is returned, and null when there is none.
    std::vector<CCLabelTTF*> all;
    // A lambda cannot name itself through `auto`, so it is held in a std::function and captured by
    // reference to make the recursion possible.
    std::function<void(CCNode*)> walk = [&](CCNode* n) {
        if (!n)
            return;
        if (CCLabelTTF* l = dynamic_cast<CCLabelTTF*>(n))
            if (text == l->getString())
                all.push_back(l);
        CCArray* children = n->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            walk(static_cast<CCNode*>(children->objectAtIndex(i)));
    };
    walk(root);
    return all.empty() ? nullptr : all.front();
}

// Asks each node from `node` up to, but not including, `root`, since a hidden parent hides a label
// whose own flag is on. Null gives false, so an absent label and a hidden one read alike.
bool visibleUpTo(CCNode* node, CCNode* root)
{
    for (; node && node != root; node = node->getParent())
        if (!node->isVisible())
            return false;
    return node == root;
}

}  // namespace

TEST_F(GuildScreensTest, RowTimesReadInTheDevicesTimeZoneWithoutLeadingZeros)
{
    // POSIX zone strings count westward, so "CST-8" is eight hours ahead of UTC. It has to be in
    // force before the rows are created, as they turn the times into text.
    ScopedTimeZone zone("CST-8");
    ZR_GuildRequestTemplete* request = addRequest(50001, "马孟起", kMarch1At0905);
    ZR_GuildMemberTemplete* member = addMember(40001, "赵子龙", 0);
    member->setGuildJoinTime(kMarch2At0100);
    ZR_GuildLogTemplete* log = addLog("赵子龙加入了联盟", kMarch5At080409);

    ZR_NodeGuildAgreeNumber* requestRow = ZR_NodeGuildAgreeNumber::create(request);
    ZR_LayerGuildNumberItem* memberRow = ZR_LayerGuildNumberItem::create(member, false);
    ZR_NodeGuildGetActivity* giftRow = ZR_NodeGuildGetActivity::create(member, false);
    ZR_NodeGuildLog* logRow = ZR_NodeGuildLog::create(log);
    ASSERT_TRUE(requestRow && memberRow && giftRow && logRow);

    // 1393635900 is 01:05 UTC, hence 9 and 5 here, both without a leading zero.
    EXPECT_TRUE(shows(requestRow, "2014年3月1日9时5分"));
    EXPECT_TRUE(shows(requestRow, "战斗力:31000"));
    EXPECT_TRUE(shows(requestRow, "Lv.22"));
    EXPECT_TRUE(shows(memberRow, "加入时间:2014.3.2"));
    EXPECT_TRUE(shows(giftRow, "加入时间:2014.3.2"));
    EXPECT_TRUE(shows(logRow, "2014-3-5 8:4:9"));
    EXPECT_TRUE(shows(logRow, "赵子龙加入了联盟"));
    EXPECT_TRUE(shows(memberRow, "累计贡献:1200"));
    EXPECT_TRUE(shows(memberRow, "48200"));
}

// Each row must hold its own reference to its record. removeAllObjects releases the array's
// references, and without one held by the row the resets and clicks below would use freed records.
TEST_F(GuildScreensTest, RowsKeepTheirRecordsWhenAReplyReplacesTheArrays)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    ZR_NodeGuildAgreeNumber* requestRow = ZR_NodeGuildAgreeNumber::create(addRequest(50001, "马孟起", 1393635900));
    ZR_GuildMemberTemplete* member = addMember(40001, "赵子龙", 0);
    ZR_LayerGuildNumberItem* memberRow = ZR_LayerGuildNumberItem::create(member, false);
    ZR_NodeGuildGetActivity* giftRow = ZR_NodeGuildGetActivity::create(member, false);
    ZR_NodeGuildLog* logRow = ZR_NodeGuildLog::create(addLog("关云长离开了联盟", 1393977849));
    ASSERT_TRUE(requestRow && memberRow && giftRow && logRow);

    // The replies empty and refill the arrays: the records the rows show are the rows' alone now.
    guild->getGuildRequestArray()->removeAllObjects();
    guild->getGuildMemberArray()->removeAllObjects();
    guild->getGuildLogArray()->removeAllObjects();
    // The reset makes each row fill its labels from its record again, now that the arrays are
    // empty. Without it the text checks could pass on labels set at creation.
    memberRow->onResetWnd();
    giftRow->onResetWnd();
    logRow->onResetWnd();
    requestRow->onResetWnd();
    EXPECT_TRUE(shows(memberRow, "赵子龙"));
    EXPECT_TRUE(shows(logRow, "关云长离开了联盟"));
    EXPECT_TRUE(shows(requestRow, "马孟起"));

    requestRow->onAgreeClick(nullptr);
    memberRow->onGiveActivityClicked(nullptr);
    giftRow->onGiveActivityClicked(nullptr);
    EXPECT_EQ((std::vector<unsigned short>{13213, 13244, 13246}), sent(3));
    // Role IDs travel as four bytes, high byte first: 50001 is 0xC351, and 40001 in the next check
    // is 0x9C41.
    EXPECT_EQ(std::vector<std::string>{"00 00 C3 51"}, payloadsOf(13213));
    EXPECT_EQ(std::vector<std::string>{"00 00 9C 41"}, payloadsOf(13244));
    // This request names the giver instead of using an ID: a two-byte length, then the UTF-8
    // bytes. Three characters of three bytes each give the length 9.
    EXPECT_EQ(std::vector<std::string>{"00 09 E8 B5 B5 E5 AD 90 E9 BE 99"}, payloadsOf(13246));
}

TEST_F(GuildScreensTest, TheOwnRowHasNoGiveButtonAndAGiftAlreadyGivenIsNotSentAgain)
{
    ZR_GuildMemberTemplete* own = addMember(kOwnID, "刘玄德", 3);
    // Both rows in this test are created with `true`, so that argument is not what hides the give
    // button; the role ID kOwnID is.
    ZR_LayerGuildNumberItem* ownRow = ZR_LayerGuildNumberItem::create(own, true);
    ASSERT_NE(nullptr, ownRow);
    EXPECT_FALSE(visibleUpTo(shownNamed(ownRow, "赠送"), ownRow)) << "no TeamName on the own row";
    EXPECT_FALSE(visibleUpTo(shownNamed(ownRow, "未赠送"), ownRow));
    EXPECT_FALSE(visibleUpTo(shownNamed(ownRow, "已赠送"), ownRow));
    ownRow->onDetailClicked(nullptr);
    ownRow->onMemberFunctionClicked(nullptr);

    ZR_GuildMemberTemplete* other = addMember(40001, "赵子龙", 0);
    ZR_LayerGuildNumberItem* otherRow = ZR_LayerGuildNumberItem::create(other, true);
    ASSERT_NE(nullptr, otherRow);
    EXPECT_TRUE(visibleUpTo(shownNamed(otherRow, "赠送"), otherRow));
    EXPECT_TRUE(visibleUpTo(shownNamed(otherRow, "未赠送"), otherRow));
    otherRow->onGiveActivityClicked(nullptr);
    // The list covers the whole test, so it also shows that the two taps on the own row above sent
    // nothing.
    EXPECT_EQ((std::vector<unsigned short>{13244}), sent(1));
    EXPECT_TRUE(dialogs.lites.empty());
    expectNothingMoreThan(1);
}

// Each gift is claimed with 13246, followed by a 13244 back if the giver is still a member, and
// 13248 comes once at the end. Three gifts with one giver gone make 2 + 1 + 2 + 1 = 6 requests.
TEST_F(GuildScreensTest, ReceiveAllClaimsEachGiftInOrderGivesBackToMembersThenAsksTheList)
{
    addMember(40001, "赵子龙", 0);
    addMember(40002, "关云长", 2);
    addGift("关云长");
    addGift("张翼德");  // no longer a member: claimed without a gift back
    addGift("赵子龙");
    ZR_LayerGuildMember* screen = ZR_LayerGuildMember::create(vqGuildPage_Energy);
    ASSERT_NE(nullptr, screen);
    opener->pushLayer(screen, true);
    // The count follows the gifts and not the members, so the gift whose giver left still takes up
    // a row.
    ASSERT_EQ(3u, screen->numberOfCellsInTableView(screen->getTable()));
    EXPECT_EQ(nullptr, findIn<ZR_NodeGuildGetActivity>(screen->getTable()->cellAtIndex(1)))
        << "the gift of a giver who left has an empty cell";
    EXPECT_NE(nullptr, findIn<ZR_NodeGuildGetActivity>(screen->getTable()->cellAtIndex(2)));

    screen->onActivityGetAllClicked(nullptr);
    EXPECT_EQ(std::vector<float>{2.0f}, dialogs.blockers);
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    EXPECT_EQ(3u, guild->getGuildGetEnergyArray()->count()) << "the list stays until the last pair is out";
    // The requests go out over several frames. The limit of 30 frames, half a second of game time,
    // turns a run that does not finish into a failed check instead of an endless loop.
    for (int frame = 0; frame < 30 && guild->isReceivingAllEnergy(); ++frame)
        zrtest::PumpFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(guild->isReceivingAllEnergy());
    EXPECT_EQ(0u, guild->getGuildGetEnergyArray()->count());

    EXPECT_EQ((std::vector<unsigned short>{13246, 13244, 13246, 13246, 13244, 13248}), sent(6));
    EXPECT_EQ((std::vector<std::string>{"00 09 E5 85 B3 E4 BA 91 E9 95 BF", "00 09 E5 BC A0 E7 BF BC E5 BE B7",
                                        "00 09 E8 B5 B5 E5 AD 90 E9 BE 99"}),
              payloadsOf(13246));
    // The gifts back follow the order of the gifts, so 40002 comes before 40001 although the
    // members were added the other way round.
    EXPECT_EQ((std::vector<std::string>{"00 00 9C 42", "00 00 9C 41"}), payloadsOf(13244));
    // The page shows no gifts until the list reply refills it.
    zrtest::PumpFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(0u, screen->numberOfCellsInTableView(screen->getTable()));
    screen->getTable()->reloadData();
    // The table is reloaded first, so cells left from the three old gifts cannot linger; none of
    // the three old positions may still hold a gift row.
    for (unsigned int i = 0; i < 3; ++i)
        EXPECT_EQ(nullptr, findIn<ZR_NodeGuildGetActivity>(screen->getTable()->cellAtIndex(i)));
}

TEST_F(GuildScreensTest, ReceiveAllWithNoGiftsOnlyAsksTheList)
{
    ZR_LayerGuildMember* screen = ZR_LayerGuildMember::create(vqGuildPage_Energy);
    ASSERT_NE(nullptr, screen);
    opener->pushLayer(screen, true);
    screen->onActivityGetAllClicked(nullptr);
    EXPECT_EQ((std::vector<unsigned short>{13248}), sent(1));
    expectNothingMoreThan(1);
}

// Office alone enables the tab, while opening the list also needs the permission. An officer
// without it (2, false) can press the tab but gets the notice and stays on the member screen.
TEST_F(GuildScreensTest, TheRequestTabOpensTheRequestListOnlyForAnOfficerWithThePermission)
{
    const struct
    {
        unsigned char office;
        bool agree;
        bool tabEnabled, opensList;
    } cases[] = {
        {0, true, false, false},
        {0, false, false, false},
        {2, false, true, false},
        {2, true, true, true},
        {3, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "office " << (int)c.office << " agree " << c.agree);
        ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
        guild->getGuildRequestArray()->removeAllObjects();
        addRequest(50001, "马孟起", kMarch1At0905);
        guild->setGuildOfficalPosition(c.office);
        guild->setGuildCanAgreeJoin(c.agree);
        ZR_LayerGuildMember* screen = ZR_LayerGuildMember::create(vqGuildPage_Member);
        ASSERT_NE(nullptr, screen);
        opener->pushLayer(screen, true);
        zrtest::PumpFrames(1);
        CCNode* verifyTab = shownNamed(screen, "审核");
        ASSERT_NE(nullptr, verifyTab);
        std::vector<CCMenuItemImage*> items;
        // No early return is needed for null: dynamic_cast of a null pointer gives null, and the
        // children are fetched only from a real node.
        std::function<void(CCNode*)> walk = [&](CCNode* n) {
            if (CCMenuItemImage* i = dynamic_cast<CCMenuItemImage*>(n))
                items.push_back(i);
            CCArray* children = n ? n->getChildren() : nullptr;
            for (unsigned int k = 0; children && k < children->count(); ++k)
                walk(static_cast<CCNode*>(children->objectAtIndex(k)));
        };
        walk(screen);
        // The tab under the label "审核".
        CCMenuItemImage* tab = nullptr;
        for (CCMenuItemImage* i : items)
            if (i->boundingBox().containsPoint(verifyTab->getPosition()))
                tab = i;
        ASSERT_NE(nullptr, tab);
        EXPECT_EQ(c.tabEnabled, tab->isEnabled());
        dialogs.lites.clear();
        // The handler is called directly and bypasses the menu item, so in the cases with a
        // disabled tab it must refuse by itself.
        screen->onGuildVerifyClicked(nullptr);
        zrtest::PumpFrames(1);
        if (c.opensList)
        {
            EXPECT_NE(nullptr, dynamic_cast<ZR_LayerGuildAgreeList*>(inPlace()));
            ZR_LayerGuildAgreeList* list = dynamic_cast<ZR_LayerGuildAgreeList*>(inPlace());
            // The check above does not end the test when it fails, so the pointer is tested before
            // use. Only the layer in place is popped: the list here, the screen in the other
            // branch.
            if (list)
                list->popLayer(false);
        }
        else
        {
            EXPECT_EQ(std::vector<std::string>{"你没有添加成员的权限"}, dialogs.lites);
            EXPECT_EQ(screen, inPlace());
            screen->popLayer(false);
        }
        zrtest::PumpFrames(1);
    }
}

TEST_F(GuildScreensTest, TheRequestListRemovesTheWaitBoxOnlyOnRefuseAndListReplies)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    guild->setGuildOfficalPosition(3);
    guild->setGuildCanAgreeJoin(true);
    // The later request is added first, so the order checked below can only come from sorting by
    // time, not from the order of arrival.
    addRequest(50002, "马孟起", kMarch1At0905 + 60);
    addRequest(50001, "庞令明", kMarch1At0905);
    ZR_LayerGuildAgreeList* list = ZR_LayerGuildAgreeList::create();
    ASSERT_NE(nullptr, list);
    opener->pushLayer(list, true);
    ASSERT_EQ(2u, list->numberOfCellsInTableView(list->getTable()));
    EXPECT_TRUE(shows(list->getTable()->cellAtIndex(0), "庞令明")) << "earliest request first";

    const struct
    {
        unsigned short id;
        int removals;
    } cases[] = {{13214, 0}, {13229, 0}, {13216, 1}, {13228, 1}};
    for (const auto& c : cases)
    {
        // The counter is reset for each reply and the payload is the same for all four, so the
        // reply's ID alone decides whether the wait box goes.
        dialogs.removals = 0;
        hubtest::deliver(list, c.id, "01");
        EXPECT_EQ(c.removals, dialogs.removals) << c.id;
    }
    list->onGuildRefuseClicked(nullptr, 0);
    EXPECT_EQ((std::vector<unsigned short>{13215}), sent(1));
    // The button stands for no single row: with two requests listed, the body still carries four
    // zero bytes and neither of their role IDs.
    EXPECT_EQ(std::vector<std::string>{"00 00 00 00"}, payloadsOf(13215));
}

// The requests lie a minute apart and are added in the order middle, earliest, latest. No press
// shows the earliest first, one press the latest, and a second press the earliest again.
TEST_F(GuildScreensTest, TheRequestListsSortButtonTurnsTheOrderRoundAndBack)
{
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    guild->setGuildOfficalPosition(3);
    guild->setGuildCanAgreeJoin(true);
    addRequest(50002, "马孟起", kMarch1At0905 + 60);
    addRequest(50001, "庞令明", kMarch1At0905);
    addRequest(50003, "于文则", kMarch1At0905 + 120);
    ZR_LayerGuildAgreeList* list = ZR_LayerGuildAgreeList::create();
    ASSERT_NE(nullptr, list);
    opener->pushLayer(list, true);
    zrtest::PumpFrames(1);
    const char* const firsts[] = {"庞令明", "于文则", "庞令明"};
    // Pass 0 presses nothing and checks the order the list opens with; each later pass adds one
    // press to the same list.
    for (int press = 0; press < 3; ++press)
    {
        SCOPED_TRACE(testing::Message() << press << " presses");
        if (press > 0)
            list->onGuildOrderClicked(nullptr, 0);
        zrtest::PumpFrames(1);
        ASSERT_EQ(3u, list->numberOfCellsInTableView(list->getTable()));
        EXPECT_TRUE(shows(list->getTable()->cellAtIndex(0), firsts[press]));
        // With three requests the middle one keeps its place in both directions, so a turn must
        // exchange the ends and leave row 1 as it is.
        EXPECT_TRUE(shows(list->getTable()->cellAtIndex(1), "马孟起"));
    }
}

}  // namespace test_guild_member_rows
