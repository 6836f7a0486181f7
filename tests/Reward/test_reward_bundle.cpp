// The reward bundle: what a bundle read from reply bytes turns into (reward
// entries, display rows, previews, each in its own order), how many bytes it
// takes, a bundle cut short, and the pop-up showReward puts on the hub.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixtures.h"
#include "HexBytes.h"
#include "NodesStage.h"
#include "SerBuffer.h"
#include "ShippedResources.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "ZR_DescriptionCommonTable.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Reward/ZR_RewardData.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace test_reward_bundle {

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Items 21100 to 21104 stand for the five amounts. The ids 63055 and 9999 used below are left out
// on purpose, to show entries without a template. The names given to the amounts differ from those
// the rows expect, 银子 here against 银两 there, so a row that took its name from this table would
// fail. Types 20 and 21 come out as fragments, type 5 does not.
const char* const kItems =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<items>"
    "<Item Id=\"21100\" Type=\"19\" Name=\"银子\" Icon=\"images/item/coin.png\"/>"
    "<Item Id=\"21101\" Type=\"19\" Name=\"金\" Icon=\"images/item/gold.png\"/>"
    "<Item Id=\"21102\" Type=\"19\" Name=\"名\" Icon=\"images/item/rep.png\"/>"
    "<Item Id=\"21103\" Type=\"19\" Name=\"经\" Icon=\"images/item/roleexp.png\"/>"
    "<Item Id=\"21104\" Type=\"19\" Name=\"将\" Icon=\"images/item/gerexp.png\"/>"
    "<Item Id=\"63010\" Type=\"21\" Name=\"刀碎片\" Icon=\"images/item/piece.png\"/>"
    "<Item Id=\"63011\" Type=\"5\" Name=\"药\" Icon=\"images/item/pill.png\"/>"
    "<Item Id=\"63012\" Type=\"20\" Name=\"将魂\" Icon=\"images/item/soul.png\"/>"
    "</items>";
// Only general 901 is known; 999 in the cases below has no template.
const char* const kGenerals =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<generals>"
    "<general gertypeid=\"901\" gername=\"甲\" gerface=\"images/ger/face_901.png\" gestar=\"4\"/>"
    "</generals>";

// The reply bytes after the bundle: read from the right place only when the
// bundle took exactly its own bytes.
const unsigned short kNextField = 0xBEEF;

// Appends raw bytes with no length in front, so a test can write further fields straight after the
// bundle.
void fill(SerBuffer& buffer, const std::string& hex)
{
    for (unsigned char byte : zrtest::HexBytes(hex))
        buffer.WriteUINT8(byte);
}

// Writes each entry as type:id:number in the order the bundle makes them. Amounts and items both
// come out as type 1 and generals as type 2, so 500 coins read 1:21100:500. An empty bundle gives
// an empty string.
std::string entriesOf(ZR_RewardData& bundle)
{
    CCArray* array = CCArray::create();
    bundle.convert2TemplateValueArray(array);
    std::string out;
    for (unsigned int i = 0; i < array->count(); ++i)
    {
        RewardTempleteValue* e = static_cast<RewardTempleteValue*>(array->objectAtIndex(i));
        out += (out.empty() ? "" : " ") + std::to_string(e->getType()) + ":" + std::to_string(e->getValueID()) + ":" +
               std::to_string(e->getNumber());
    }
    return out;
}

std::string rowsOf(ZR_RewardData& bundle)
{
    std::vector<p_items> rows;
    // The return value must say whether there are rows. Comparing it with the vector works only
    // because the vector starts empty here: the call appends, and rows already held would hide a
    // wrong answer.
    const bool some = bundle.getAllItemsDetail(rows);
    EXPECT_EQ(!rows.empty(), some);
    std::string out;
    for (const p_items& r : rows)
        out += (out.empty() ? "" : " | ") + r.name + " " + std::to_string(r.count) + (r.isFragment ? " frag" : "") +
               " " + r.icon;
    return out;
}

std::string previewsOf(ZR_RewardData& bundle)
{
    std::vector<PropInfo> previews;
    // As with the rows, the result must be true exactly when something was added. A bundle of
    // amounts alone gives false, since amounts have no preview.
    const bool some = bundle.getAllItemsPropInfo(previews);
    EXPECT_EQ(!previews.empty(), some);
    std::string out;
    for (const PropInfo& p : previews)
        out += (out.empty() ? "" : " ") + std::to_string(p.id) + "x" + std::to_string(p.count);
    return out;
}

class RewardBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Other tests of the program put the shipped item table on the paths.
        zrtest::DropShippedResources();
        zrtest::WriteDataFile("xml/test_bundle_items.xml", kItems);
        zrtest::WriteDataFile("xml/test_bundle_generals.xml", kGenerals);
        // Both tables live in singletons and must be loaded before a bundle is turned into rows. A
        // failed assertion here keeps the test body from running against empty tables.
        ASSERT_TRUE(ItemManager::getInstance()->initItemTemplete("xml/test_bundle_items.xml"));
        ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete("xml/test_bundle_generals.xml"));
    }
    void TearDown() override
    {
        // Dropping both managers keeps these small tables from reaching the next test.
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
    }
};

}  // namespace

TEST_F(RewardBundleTest, EntriesRowsAndPreviewsComeInTheirOwnOrders)
{
    // Entries follow the byte order: amounts, items, generals. Rows put the amounts in an order of
    // their own, so the values 1 2 3 4 5 come out as 1 3 2 5 4, and they leave out whatever has no
    // template. Previews put generals ahead of items, leave out amounts and keep unknown ids. In
    // the last case F622 05 02 0002 is item 63010 with count 2, and the two bytes between do not
    // appear in any of the three results.
    struct Case
    {
        const char* what;
        const char* bytes;
        const char* entries;
        const char* rows;
        const char* previews;
    } cases[] = {
        {"nothing", "00000000 00000000 00000000 00000000 00000000 0000 0000", "", "", ""},
        {"coin 500 only", "000001F4 00000000 00000000 00000000 00000000 0000 0000", "1:21100:500",
         "银两 500 images/item/coin.png", ""},
        {"the five amounts",
         "00000001 00000002 00000003 00000004 00000005 0000 0000",
         "1:21100:1 1:21103:2 1:21104:3 1:21101:4 1:21102:5",
         "银两 1 images/item/coin.png | 武将经验 3 images/item/gerexp.png | 主公经验 2 images/item/roleexp.png"
         " | 声望 5 images/item/rep.png | 元宝 4 images/item/gold.png",
         ""},
        {"gold and an item", "00000000 00000000 00000000 0000000A 00000000 0001 F64F 01 00 0003 0000",
         "1:21101:10 1:63055:3", "元宝 10 images/item/gold.png", "63055x3"},
        // A fragment, a plain item of count 0, an item and a general without
        // templates, and a general: rows only for what the tables know.
        {"items and generals",
         "00000000 00000000 00000000 00000000 00000000"
         " 0004 F622 05 02 0002  F623 01 00 0000  270F 01 00 0007  F624 01 00 0001"
         " 0002 0003 000A 0385  0000 0001 03E7",
         "1:63010:2 1:63011:0 1:9999:7 1:63012:1 2:901:1 2:999:1",
         "刀碎片 2 frag images/item/piece.png | 药 0 images/item/pill.png | 将魂 1 frag images/item/soul.png"
         " | 甲 1 images/ger/face_901.png",
         "901x1 999x1 63010x2 63011x0 9999x7 63012x1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SerBuffer buffer;
        fill(buffer, c.bytes);
        buffer.WriteUINT16(kNextField);
        ZR_RewardData bundle;
        ASSERT_TRUE(bundle.init(&buffer));
        unsigned short next = 0;
        ASSERT_TRUE(buffer.ReadUINT16(&next));
        // 24 is five amounts of four bytes and two counts of two. The last case has four items and
        // two generals and so takes 24 + 24 + 12 = 60 bytes. One byte too many or too few would
        // shift the marker.
        EXPECT_EQ(kNextField, next) << "the bundle took 24 + 6n + 6m bytes";
        EXPECT_EQ(c.entries, entriesOf(bundle));
        EXPECT_EQ(c.rows, rowsOf(bundle));
        EXPECT_EQ(c.previews, previewsOf(bundle));

        // A copy keeps the whole bundle after the original is emptied.
        ZR_RewardData copy(bundle);
        // Made empty and assigned on a line of its own, so that the assignment operator runs and
        // not the copy constructor.
        ZR_RewardData assigned;
        assigned = bundle;
        // Emptying the original would show in the copies if they shared its lists.
        bundle.cleanUp();
        EXPECT_EQ(c.entries, entriesOf(copy));
        EXPECT_EQ(c.entries, entriesOf(assigned));
        EXPECT_EQ("", entriesOf(bundle));
    }
}

TEST_F(RewardBundleTest, ConversionsAppendToWhatTheCallerHolds)
{
    SerBuffer buffer;
    // Coin 7, two of item 63011 and general 901: three entries and three rows, but two previews.
    fill(buffer, "00000007 00000000 00000000 00000000 00000000 0001 F623 01 00 0002 0001 0000 0001 0385");
    ZR_RewardData bundle;
    ASSERT_TRUE(bundle.init(&buffer));
    CCArray* array = CCArray::create();
    array->addObject(RewardTempleteValue::create(1, 1, 1));
    bundle.convert2TemplateValueArray(array);
    // One object held before plus three entries. The rows below add up the same way to 4, while
    // the previews reach 3 because the coin has none.
    EXPECT_EQ(4u, array->count());
    std::vector<p_items> rows(1);
    EXPECT_TRUE(bundle.getAllItemsDetail(rows));
    EXPECT_EQ(4u, rows.size());
    std::vector<PropInfo> previews(1);
    EXPECT_TRUE(bundle.getAllItemsPropInfo(previews));
    EXPECT_EQ(3u, previews.size());
    // The caller's own element is still in front, untouched.
    EXPECT_EQ(0, previews[0].id);

    // Reset replaces the bundle by the next one read.
    SerBuffer next;
    fill(next, "00000000 00000000 00000000 00000002 00000000 0000 0000");
    EXPECT_TRUE(bundle.reset(&next));
    // Coin, item and general of the first bundle are gone and only the 2 gold remain, so reset
    // clears before it reads.
    EXPECT_EQ("1:21101:2", entriesOf(bundle));
}

// A bundle cut short makes no entry from bytes that are not there, and says
// so: create gives nothing, init false.
TEST_F(RewardBundleTest, ABundleCutShortIsReportedAndMakesNoEntryFromMissingBytes)
{
    // Whatever was read whole before the cut is kept, and a part of a field or entry is dropped.
    // "inside the amounts" has coin 5 and three of the next four bytes, so only the coin counts.
    // FFFF announces 65535 items with just one present: reading has to stop at the first missing
    // one and not fill the list with empty entries.
    struct Case
    {
        const char* what;
        const char* bytes;
        const char* entries;
    } cases[] = {
        {"no bytes", "", ""},
        {"inside the amounts", "00000005 000000", "1:21100:5"},
        {"no item count", "00000005 00000000 00000000 00000000 00000000", "1:21100:5"},
        {"inside the second item", "00000000 00000000 00000000 00000000 00000000 0002 F623 01 00 0002 F622 01",
         "1:63011:2"},
        {"items counted past the end", "00000000 00000000 00000000 00000000 00000000 FFFF F623 01 00 0002", "1:63011:2"},
        {"no general count", "00000000 00000000 00000000 00000000 00000000 0000", ""},
        {"inside a general", "00000000 00000000 00000000 00000000 00000000 0000 0002 0000 0001 0385 0000", "2:901:1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SerBuffer buffer;
        fill(buffer, c.bytes);
        ZR_RewardData bundle;
        // False does not mean an empty bundle: the entries read before the cut are still in it. A
        // caller has to check the result before using them.
        EXPECT_FALSE(bundle.init(&buffer));
        EXPECT_EQ(c.entries, entriesOf(bundle));

        buffer.Reset();
        EXPECT_EQ(nullptr, ZR_RewardData::create(&buffer));
    }
    // A null buffer counts as a failed read, not as an empty bundle.
    EXPECT_FALSE(ZR_RewardData().init(nullptr));
}

namespace {

// Stands in for the real message sink, so removing messages and showing the blocker do nothing in
// these tests.
class QuietDialogs : public ZR_MessageSink
{
public:
    void removeALLMessage() override {}
    void showBlocker(float) override {}
};

// showReward on the hub: the pop-up goes onto the hub's open window.
class RewardPopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        // The pop-ups are built from the shipped layouts and tables, not from the small tables of
        // the tests above.
        zrtest::UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        // Tutorial state and level are set before the hub is built, so it sees them from the
        // start.
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        ZR_RoleData::getInstance()->setLevel(25);
        CCScene* scene = ZR_SceneMain::scene();
        CCDirector* director = CCDirector::sharedDirector();
        // runWithScene may be used only while no scene is running. An earlier test of the same
        // program may have left one, and then it has to be replaced.
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        // A replaced scene takes over only in the next pass of the main loop, so one pass runs
        // before the hub is looked up.
        director->mainLoop(0.0f);
        hub = dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag));
        ASSERT_NE(nullptr, hub);
        ASSERT_NE(nullptr, hub->getSubLayer());
    }
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        // The hub is swapped for an empty scene and the loop run before the singletons go, so its
        // windows leave while the data behind them still exists.
        director->replaceScene(CCScene::create());
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        // The sink is a member of this fixture and dies with it, so the pointer must not stay set.
        ZR_Message::setSink(nullptr);
    }
    // Shows the bundle of these bytes; the pop-up pushed onto the hub's open window.
    ZR_LayerWindow* show(const std::string& bytes, int fontSize, bool expectShown = true)
    {
        SerBuffer buffer;
        fill(buffer, bytes);
        ZR_RewardData bundle;
        EXPECT_TRUE(bundle.init(&buffer));
        // Taken before the call, because the pop-up is expected as the sub-layer of the window
        // that was open at that moment.
        ZR_LayerWindow* open = hub->getSubLayer();
        EXPECT_EQ(expectShown, bundle.showReward(fontSize));
        ZR_LayerWindow* popup = open->getSubLayer();
        // With no pop-up both sides are false and the check passes. With one, its parent must be
        // the open window as well, so being recorded as the sub-layer is not enough.
        EXPECT_EQ(popup != nullptr, popup && popup->getParent() == open) << "a child of the open window";
        return popup;
    }

    QuietDialogs dialogs;
    ZR_SceneMain* hub = nullptr;
};

}  // namespace

TEST_F(RewardPopupTest, ShowRewardPicksThePopupByTheEntries)
{
    EXPECT_EQ(nullptr, show("00000000 00000000 00000000 00000000 00000000 0000 0000", 0, false))
        << "an empty bundle shows nothing";

    ZR_LayerRewardOne* coin =
        dynamic_cast<ZR_LayerRewardOne*>(show("000001F4 00000000 00000000 00000000 00000000 0000 0000", 0));
    ASSERT_NE(nullptr, coin) << "one currency: the single pop-up";
    // The pop-up is taken off and the open window's sub-layer cleared by hand. Otherwise the next
    // show could find the old pop-up and take it for a new one.
    coin->removeFromParentAndCleanup(true);
    hub->getSubLayer()->setSubLayer(nullptr);

    ZR_LayerRewardOne* general =
        dynamic_cast<ZR_LayerRewardOne*>(show("00000000 00000000 00000000 00000000 00000000 0000 0001 0000 0001 0BB9", 0));
    ASSERT_NE(nullptr, general) << "one general: the single pop-up's general form";
    general->removeFromParentAndCleanup(true);
    hub->getSubLayer()->setSubLayer(nullptr);

    // 0A is 10 gold and F623 is item 63011, two of it. The number of entries decides, not the
    // count within an entry: 500 coins above still gave the single pop-up.
    ZR_LayerRewardMore* more = dynamic_cast<ZR_LayerRewardMore*>(
        show("00000000 00000000 00000000 0000000A 00000000 0001 F623 01 00 0002 0000", 18));
    ASSERT_NE(nullptr, more) << "two entries: the multi pop-up";
}

TEST_F(RewardPopupTest, PushRewardLayerNeedsTheHubsOpenWindow)
{
    // A null pop-up is ignored and leaves the open window without a sub-layer.
    ZR_RewardData::pushRewardLayer(nullptr);
    EXPECT_EQ(nullptr, hub->getSubLayer()->getSubLayer());

    // Off the hub nothing is shown.
    CCDirector* director = CCDirector::sharedDirector();
    // With an empty scene running there is no hub window to push onto. The loop has to run before
    // the push, since the hub stays the running scene until then.
    director->replaceScene(CCScene::create());
    director->mainLoop(0.0f);
    director->mainLoop(0.0f);
    ZR_LayerRewardOne* popup = ZR_LayerRewardOne::create(1, 21100, 5);
    ASSERT_NE(nullptr, popup);
    // create returns an autoreleased object that gets no parent here. The test's own reference
    // keeps it valid for the check after the push.
    popup->retain();
    ZR_RewardData::pushRewardLayer(popup);
    EXPECT_EQ(nullptr, popup->getParent());
    popup->release();
}

}  // namespace test_reward_bundle
