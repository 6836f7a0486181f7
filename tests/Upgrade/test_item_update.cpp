// The equipment level-enhance screen from its shipped layout: what it shows of
// the item, what its two buttons send or refuse, how it plays the level steps
// of a reply after the item manager has decoded it, and how it is opened from
// the equipment lists and closed.

#include "../Item/ItemWidgetsTestSupport.h"

#include "Game/Item/ZR_ItemCard.h"
#include "Game/Item/ZR_LayerListEquip.h"
#include "Game/Item/ZR_LayerListEquipChange.h"
#include "Game/Item/ZR_NodeItemUnit.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Upgrade/ZR_LayerItemUpdate.h"
#include "GUI/CCControlExtension/CCControlButton.h"
#include "GUI/CCLabelFX/CCLabelFX.h"

#include <algorithm>

namespace test_item_update {

// Drives the level-enhance screen with a hand-filled bag and a test connection. A test puts an
// item in the bag, shows the screen for its uid, then either calls the click handlers and compares
// the frames sent, or feeds in a reply and steps frames until the screen stops playing. A reply
// changes the item manager's data at once while the level label catches up step by step, so the
// checks keep what the manager holds apart from what is shown. Labels and buttons are found by
// text and position, which ties the helpers to the shipped layout.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace widgettest;
using itemtest::U16;
using itemtest::U64;
using itemtest::U8;

namespace {

const char* const kAtRoleLevel = "装备的等级已经达到当前主公等级。";
// Entry i stands for a gain of i + 1 levels, and the last one covers five or more: a step from 10
// to 17 shows entry 4.
const char* const kMarkers[] = {"+1级", "+2级", "+3级", "+4级", "+5级以上"};

class ItemUpdateTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        connect();
        // Level 25 is the ceiling the refusal test relies on, where an item at 25 may not go
        // further. The silver covers the prices checked here (900 at level 10, 2025 at level 25),
        // so a test that wants a shortage has to lower it itself.
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_RoleData::getInstance()->setCoin(100000);
    }
    void TearDown() override
    {
        WidgetTest::TearDown();
        // The role data is a singleton; dropping it keeps the level and silver of one test from
        // reaching the next.
        ZR_RoleData::destroyInstance();
    }

    ZR_LayerItemUpdate* open(unsigned long long uid)
    {
        ZR_LayerItemUpdate* screen = ZR_LayerItemUpdate::create(uid);
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed
        // create is recorded here and handed back as null.
        EXPECT_NE(nullptr, screen);
        if (screen)
            scene->addChild(screen);
        zr_test::runFrames(1, 1.0f / 60.0f);
        return screen;
    }

    // The reply as the dispatcher hands it out: the item manager, then the screen.
    static void deliver(ZR_LayerItemUpdate* screen, unsigned short id, const std::string& payload)
    {
        SocketRequest* request = new SocketRequest();
        SocketResponse* response = new SocketResponse(request);
        request->release();
        zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(id, zrtest::HexBytes(payload));
        // The two leading length bytes are left out, so the handlers start reading at the bytes
        // behind them.
        response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
        response->setSucceed(true);
        // The order matters: the manager decodes the reply's levels into its enhance list, and the
        // screen plays its steps from what the manager then holds.
        ItemManager::getInstance()->onServerMsgRecv(nullptr, response);
        screen->onServerMsgRecv(nullptr, response);
        response->release();
    }

    // The label right of the caption on the same line, or null.
    static CCLabelTTF* labelAfter(CCNode* root, const std::string& caption)
    {
        CCLabelTTF* head = nullptr;
        for (CCLabelTTF* label : nodesOf<CCLabelTTF>(root))
            if (caption == label->getString())
                head = label;
        CCLabelTTF* best = nullptr;
        // A candidate shares the caption's parent and its exact y, compared without tolerance, so
        // caption and value must be laid out at the same height. The nearest label to the right
        // wins, which keeps a second value further along the line from being taken.
        for (CCLabelTTF* label : nodesOf<CCLabelTTF>(root))
            if (head && label != head && label->getParent() == head->getParent() &&
                label->getPositionY() == head->getPositionY() && label->getPositionX() > head->getPositionX() &&
                (!best || label->getPositionX() < best->getPositionX()))
                best = label;
        return best;
    }
    static std::string valueAfter(CCNode* root, const std::string& caption)
    {
        CCLabelTTF* label = labelAfter(root, caption);
        // The placeholder turns a missing label into a readable mismatch in the caller's
        // comparison instead of a null dereference.
        return label ? label->getString() : "<none>";
    }
    // The item's name, outside its card.
    static std::string name(CCNode* root)
    {
        for (CCLabelFX* label : nodesOf<CCLabelFX>(root))
        {
            bool onCard = false;
            // Walks up from the label to the root; a card anywhere on the way means the text
            // belongs to the card's own drawing.
            for (CCNode* n = label; n && n != root; n = n->getParent())
                onCard = onCard || dynamic_cast<ZR_ItemCard*>(n) != nullptr;
            if (!onCard)
                return label->getString();
        }
        return "<no name>";
    }
    // The requests sent since the last look, heartbeats left out.
    std::vector<std::string> requests()
    {
        std::vector<std::string> out;
        for (const std::string& frame : sentSince())
            if (frame.compare(0, 14, "00 05 00 27 1D") != 0)
                out.push_back(frame);
        return out;
    }
    static std::string request(const char* head, unsigned long long item, unsigned long long wearer)
    {
        // The pieces may bring their own spaces, so runs of spaces are folded to one and those at
        // the ends dropped. The result then compares equal to a captured frame, character by
        // character.
        std::string text = std::string(head) + " " + U64(item) + " " + U64(wearer);
        std::string out;
        for (char ch : text)
            if (ch != ' ' || (!out.empty() && out.back() != ' '))
                out += ch;
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out;
    }
    static std::string level(CCNode* root) { return valueAfter(root, "等级："); }
    static std::string price(CCNode* root) { return valueAfter(root, "强化消耗银两："); }

    // The shown attribute texts, top first.
    static std::vector<std::string> attributes(CCNode* root)
    {
        std::vector<std::pair<float, std::string>> found;
        for (CCLabelTTF* label : nodesOf<CCLabelTTF>(root))
        {
            std::string text = label->getString();
            // The attribute lines are recognised by a full-width colon and an x strictly between
            // 160 and 170. Moving that column in the layout makes this return an empty list.
            if (shown(label) && text.find("：") != std::string::npos && label->getPositionX() > 160 &&
                label->getPositionX() < 170)
                found.push_back({-label->getPositionY(), text});
        }
        std::sort(found.begin(), found.end());
        std::vector<std::string> out;
        for (auto& f : found)
            out.push_back(f.second);
        return out;
    }

    static CCControlButton* button(CCNode* root, const char* title)
    {
        for (CCControlButton* b : nodesOf<CCControlButton>(root))
        {
            CCString* t = b->getTitleForState(CCControlStateNormal);
            if (t && t->m_sString == title)
                return b;
        }
        return nullptr;
    }
    static bool enabled(CCNode* root)
    {
        CCControlButton* one = button(root, "强化");
        CCControlButton* many = button(root, "自动强化");
        // Both buttons must exist and agree with each other, so a caller can treat the pair as one
        // state. With either missing, the expectations fail or the answer is false.
        EXPECT_TRUE(one && many);
        EXPECT_EQ(one && one->isEnabled(), many && many->isEnabled());
        return one && one->isEnabled();
    }
    // The gain marker shown: 1 to 5, 0 for none.
    static int marker(CCNode* root)
    {
        int shownMarker = 0;
        for (int i = 0; i < 5; ++i)
            if (hasText(root, kMarkers[i]))
            {
                // Finding a second marker fails the test; the higher one is then returned.
                EXPECT_EQ(0, shownMarker) << "one marker at a time";
                shownMarker = i + 1;
            }
        return shownMarker;
    }
    // Frames of 1/60 s until the screen stops playing (at most 10 s): the
    // level labels seen while it plays and the marker of each step.
    static void play(ZR_LayerItemUpdate* screen, std::vector<std::string>* levels, std::vector<int>* markers)
    {
        // The count is taken before the first frame, so a step already shown when play() is called
        // is not reported. A caller that wants it puts it in the lists beforehand.
        int step = screen->getStepCount();
        for (int f = 0; f < 600; ++f)
        {
            zr_test::runFrames(1, 1.0f / 60.0f);
            std::string now = level(screen);
            // A level is added only when it differs from the last entry, so the many frames of one
            // step give one entry.
            if (levels && screen->isPlaying() && (levels->empty() || levels->back() != now))
                levels->push_back(now);
            // A change back to 0 is the end of playing and not a step, hence the check for a
            // positive count.
            if (screen->getStepCount() != step && screen->getStepCount() > 0 && markers)
                markers->push_back(marker(screen));
            step = screen->getStepCount();
            // Checked after the frame, so even a screen that is not playing runs one frame before
            // the return.
            if (!screen->isPlaying())
                return;
        }
        ADD_FAILURE() << "still playing after 10 s";
    }
};

}  // namespace

// The attributes grow by a tenth of the base for each level above 1: attack at level 10 is 100 + 9
// x 10 = 190 and at 25 it is 100 + 24 x 10 = 340, while HP goes 50 + 9 x 5 = 95 and 50 + 24 x 5 =
// 170. At the role's level no next value is shown, yet the buttons stay enabled, because the
// refusal comes on the click.
TEST_F(ItemUpdateTest, ShowsTheItemItsNextLevelAndWhetherTheSilverSuffices)
{
    // kSword: 4 stars, attack 100, HP 50; price at level 10: 600 x 150% x 100% = 900
    struct Case
    {
        const char* what;
        unsigned long long uid;  // 0: not in the bag
        unsigned char level;
        int silver;
        std::string levelText, priceText;
        std::vector<std::string> attributes;
        bool white, enabled;
    } cases[] = {
        {"below the role", 1, 10, 100000, "10", "900", {"攻击： 190 -> 200 ", "生命： 95 -> 100 "}, true, true},
        {"silver exactly the price", 1, 10, 900, "10", "900", {"攻击： 190 -> 200 ", "生命： 95 -> 100 "}, true, true},
        {"silver one short", 1, 10, 899, "10", "900", {"攻击： 190 -> 200 ", "生命： 95 -> 100 "}, false, false},
        {"at the role's level", 1, 25, 100000, "25", "2025", {"攻击： 340 ", "生命： 170 "}, true, true},
        {"not in the bag", 0, 10, 100000, "0", "0", {}, true, false},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        manager->getItemDataArray()->removeAllObjects();
        own(1, kSword, c.level);
        ZR_RoleData::getInstance()->setCoin(c.silver);
        // Uid 99 is one the bag does not hold, while the sword with uid 1 is still there. The zero
        // price leaves the label white, but the buttons are off.
        ZR_LayerItemUpdate* screen = open(c.uid ? c.uid : 99);
        EXPECT_EQ(c.levelText, level(screen)) << c.what;
        EXPECT_EQ(c.priceText, price(screen)) << c.what;
        EXPECT_EQ(c.attributes, attributes(screen)) << c.what;
        EXPECT_EQ(c.enabled, enabled(screen)) << c.what;
        CCLabelTTF* priceLabel = labelAfter(screen, "强化消耗银两：");
        ASSERT_NE(nullptr, priceLabel) << c.what;
        // Only the green channel is looked at: 255 for white, 0 for the colour of a price the
        // silver does not cover.
        EXPECT_EQ(c.white ? 0 : 255, 255 - priceLabel->getColor().g) << c.what;
        EXPECT_EQ(c.uid ? "试锋剑" : "未知装备", name(screen)) << c.what;
    }
}

TEST_F(ItemUpdateTest, ButtonsSendTheItemAndItsWearerOrRefuseAtTheRoleLevel)
{
    ItemData* worn = own(1, kSword, 10);
    worn->setItemGerID(0x99);
    own(2, kShield, 25);
    ZR_LayerItemUpdate* screen = open(1);
    screen->onUpdateClick(nullptr, 0);
    screen->onAutoUpdateClick(nullptr, 0);
    // The first bytes read as length 0x15 = 21, a zero byte and the id: 0x297C = 10620 for one
    // level, 0x297E = 10622 for automatic. Two 8-byte uids follow, item before wearer, so 5 + 16 =
    // 21.
    EXPECT_EQ((std::vector<std::string>{request("00 15 00 29 7C", 1, 0x99), request("00 15 00 29 7E", 1, 0x99)}),
              requests());
    EXPECT_TRUE(dialogs.waits.empty()) << "no wait box";

    scene->removeAllChildren();
    screen = open(2);
    screen->onUpdateClick(nullptr, 0);
    screen->onAutoUpdateClick(nullptr, 0);
    EXPECT_EQ((std::vector<std::string>{kAtRoleLevel, kAtRoleLevel}), dialogs.lites);
    EXPECT_TRUE(requests().empty());

    // an item gone from the bag: nothing at all
    dialogs.clear();
    drop(2);
    screen->onUpdateClick(nullptr, 0);
    screen->onAutoUpdateClick(nullptr, 0);
    EXPECT_TRUE(dialogs.lites.empty());
    EXPECT_TRUE(requests().empty());
}

TEST_F(ItemUpdateTest, AnAutomaticReplyPlaysEachStepWithItsMarkerAndCountsTheLevelUp)
{
    own(1, kSword, 10);
    ZR_LayerItemUpdate* screen = open(1);
    // The payload is result 1, item uid 1, a count of 3, then the level reached by each step.
    // Levels are absolute, so from 10 the gains are 1, 2 and 1.
    deliver(screen, 10623, U8(1) + U64(1) + U16(3) + U16(11) + U16(13) + U16(14));
    EXPECT_EQ(14, manager->getItemDataByUID(1)->getItemLevel()) << "the item is at 14 at once";
    EXPECT_TRUE(screen->isPlaying());
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(enabled(screen)) << "no request from the first burst on";
    // Waits for the first step without fixing its frame, up to 120 frames or two seconds.
    for (int f = 0; f < 120 && screen->getStepCount() == 0; ++f)
        zr_test::runFrames(1, 1.0f / 60.0f);
    ASSERT_EQ(1, screen->getStepCount());
    zr_test::runFrames(1, 1.0f / 60.0f);
    EXPECT_FALSE(enabled(screen));
    EXPECT_EQ((std::vector<std::string>{"攻击： 230 -> 240 ", "生命： 115 -> 120 "}), attributes(screen))
        << "the attributes show the final level";

    // The first step is already on screen, so its level and marker are seeded here and play() adds
    // the remaining two.
    std::vector<std::string> levels{level(screen)};
    std::vector<int> markers{marker(screen)};
    play(screen, &levels, &markers);
    EXPECT_EQ((std::vector<std::string>{"11", "13", "14"}), levels);
    EXPECT_EQ((std::vector<int>{1, 2, 1}), markers);
    EXPECT_EQ(0, marker(screen));
    EXPECT_EQ("14", level(screen));
    EXPECT_TRUE(enabled(screen));
    EXPECT_EQ(0, screen->getStepCount());
    EXPECT_TRUE(manager->getEnhanceLevelList()->empty()) << "the played list is cleared";
}

// The first two rows play a single step and the others none. Reply 10621 carries one level
// straight after the uid, while 10623 puts a count before its levels. The last row announces three
// levels but holds two, and the item must stay at 10 instead of taking the part that did arrive.
TEST_F(ItemUpdateTest, RepliesThatPlayNoStepOnlyRefreshTheScreen)
{
    struct Case
    {
        const char* what;
        unsigned short id;
        std::string payload;
        const char* box;  // the item manager's box text, or null
        int levelAfter;
        int markerSeen;   // the only marker seen while it plays, 0 for no step
    } cases[] = {
        {"one level", 10621, U8(1) + U64(1) + U16(11), nullptr, 11, 1},
        {"seven levels in one step", 10623, U8(1) + U64(1) + U16(1) + U16(17), nullptr, 17, 5},
        {"refused: unknown error", 10621, U8(5), "未知错误", 10, 0},
        {"refused: not enough silver", 10623, U8(2), "银两不足", 10, 0},
        {"success without a step", 10623, U8(1) + U64(1) + U16(0), nullptr, 10, 0},
        {"cut after the item", 10621, U8(1) + U64(1) + "00", nullptr, 10, 0},
        {"cut within the levels", 10623, U8(1) + U64(1) + U16(3) + U16(11) + U16(12), nullptr, 10, 0},
    };
    for (const Case& c : cases)
    {
        scene->removeAllChildren();
        manager->getItemDataArray()->removeAllObjects();
        own(1, kSword, 10);
        dialogs.clear();
        ZR_LayerItemUpdate* screen = open(1);
        deliver(screen, c.id, c.payload);
        std::vector<int> markers;
        play(screen, nullptr, &markers);
        // An expected 0 becomes an empty list, so a step with no marker would also fail.
        EXPECT_EQ(c.markerSeen ? std::vector<int>{c.markerSeen} : std::vector<int>{}, markers) << c.what;
        EXPECT_EQ(std::to_string(c.levelAfter), level(screen)) << c.what;
        EXPECT_TRUE(enabled(screen)) << c.what;
        EXPECT_FALSE(screen->isPlaying()) << c.what;
        if (c.box)
        {
            ASSERT_EQ(1u, dialogs.boxes.size()) << c.what;
            EXPECT_EQ("强化失败", dialogs.boxes[0].title);
            EXPECT_EQ(c.box, dialogs.boxes[0].text);
        }
        else
        {
            EXPECT_TRUE(dialogs.boxes.empty()) << c.what;
        }
    }
}

TEST_F(ItemUpdateTest, AnItemThatGoesAwayWhileItPlaysShowsLevelZeroAndStopsTheButtons)
{
    own(1, kSword, 10);
    ZR_LayerItemUpdate* screen = open(1);
    deliver(screen, 10623, U8(1) + U64(1) + U16(2) + U16(12) + U16(14));
    zr_test::runFrames(40, 1.0f / 60.0f);
    // The item leaves the bag between the reply and the end of its steps. The screen looks the
    // item up by uid, so playing has to run to its end with nothing found.
    drop(1);
    play(screen, nullptr, nullptr);
    EXPECT_EQ("0", level(screen));
    EXPECT_FALSE(enabled(screen));
    EXPECT_TRUE(attributes(screen).empty());
}

// The screen replaces the list in the scene and keeps it as its logic parent. Both kinds of
// equipment list go through the same steps.
TEST_F(ItemUpdateTest, TheEquipmentListsOpenItInTheirPlaceAndClosingBringsThemBack)
{
    own(1, kSword, 10);
    for (int which = 0; which < 2; ++which)
    {
        scene->removeAllChildren();
        ZR_LayerWindow* list = which == 0 ? (ZR_LayerWindow*)ZR_LayerListEquip::create(0)
                                          : (ZR_LayerWindow*)ZR_LayerListEquipChange::create(4, 1, 102, 9001);
        ASSERT_NE(nullptr, list);
        scene->addChild(list);
        // The row is hung directly under the list, so no table has to build it; the button only
        // needs an equipment list above it.
        ZR_NodeItemUnit* row = ZR_NodeItemUnit::create(0, 1ULL);
        list->addChild(row);
        row->onLevelUpClicked(nullptr);
        ASSERT_EQ(1u, scene->getChildrenCount()) << which;
        ZR_LayerItemUpdate* screen = dynamic_cast<ZR_LayerItemUpdate*>(scene->getChildren()->objectAtIndex(0));
        ASSERT_NE(nullptr, screen) << which;
        EXPECT_EQ(1ULL, screen->getItemUID());
        EXPECT_EQ(list, screen->getLogicParent());

        // closed in the middle of a reply's steps: no step runs on the closed window
        deliver(screen, 10623, U8(1) + U64(1) + U16(2) + U16(11) + U16(14));
        // Half a second lands inside the steps, and the two seconds after closing give any
        // leftover action time to fire.
        zr_test::runFrames(30, 1.0f / 60.0f);
        screen->onCloseClick(nullptr, 0);
        zr_test::runFrames(120, 1.0f / 60.0f);
        ASSERT_EQ(1u, scene->getChildrenCount()) << which;
        // Comparing pointers shows that the very same list returns, not a newly built one.
        EXPECT_EQ(list, scene->getChildren()->objectAtIndex(0)) << which;
        // The reply has raised the item to 14; the second round needs 10 again for its steps to 11
        // and 14 to be gains.
        manager->getItemDataByUID(1)->setItemLevel(10);
    }

    // outside any equipment list the button does nothing
    scene->removeAllChildren();
    ZR_NodeItemUnit* loose = ZR_NodeItemUnit::create(0, 1ULL);
    scene->addChild(loose);
    loose->onLevelUpClicked(nullptr);
    ASSERT_EQ(1u, scene->getChildrenCount());
    EXPECT_EQ(loose, scene->getChildren()->objectAtIndex(0));
}

}  // namespace test_item_update
