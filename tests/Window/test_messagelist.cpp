// The floating message list over a host: units rise into their slots one step
// apart, stay, leave in order, and the host hears once when the last has gone.

#include "DialogTestSupport.h"

#include "Game/Window/ZR_MessageList.h"
#include "ZR_TextMgr.h"

#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace test_messagelist {

USING_NS_CC;

namespace {

// A step of 10 ms is short against the 0.1 s and 0.2 s intervals used below, so a check halfway
// through a step lands well clear of its ends.
const float kDt = 0.01f;

// Counts the callbacks instead of storing a flag, so a second onListRemoved would show. The object
// is autoreleased and lives on only because SetUp adds it to the scene.
class Host : public CCLayer, public ZR_MsgListDelegate {
public:
    int removed = 0;
    void onListRemoved() override { ++removed; }
    static Host* create()
    {
        Host* h = new Host();
        h->init();
        h->autorelease();
        return h;
    }
};

ZR_MessageTitleWithDetail* entry(const char* title, const char* detail)
{
    ZR_MessageTitleWithDetail* e = ZR_MessageTitleWithDetail::create();
    e->setTitle(title);
    e->setDetail(detail);
    return e;
}

class MessageListTest : public ::testing::Test {
protected:
    // The texts are loaded before any entry is made, since the title's font name is itself a text,
    // number 10000056.
    void SetUp() override
    {
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        ZR_REQUIRE_SHIPPED_LAYOUTS();
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        scene = zr_test::presentEmptyScene();
        host = Host::create();
        scene->addChild(host);
    }
    // The scene is replaced while the stage still exists; the stage goes last because the nodes
    // were built on it.
    void TearDown() override
    {
        zr_test::presentEmptyScene();
        stage.reset();
    }

    // Finds the list by type among the host's direct children. Null means that there is none,
    // which the tests also use as the sign that the list has taken itself off; getChildren() may
    // be null before a first child is added.
    ZR_MessageListWnd* list()
    {
        CCArray* children = host->getChildren();
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (ZR_MessageListWnd* l = dynamic_cast<ZR_MessageListWnd*>((CCObject*)children->objectAtIndex(i))) return l;
        return nullptr;
    }
    void run(float seconds) { window_test::runSeconds(seconds, kDt); }

    std::unique_ptr<zr_test::ScopedStage> stage;
    CCScene* scene = nullptr;
    Host* host = nullptr;
};

TEST_F(MessageListTest, ThreeEntriesRiseIntoAStackAndLeaveInOrder)
{
    // The closing NULL ends the variable argument list; without it create() would read on past the
    // last entry.
    CCArray* entries = CCArray::create(entry("获得", "铜钱*100"), entry("获得", "元宝*5"), entry("获得", "体力*10"), NULL);
    ZR_MessageList::showMessageDetail(entries, 0.2f, host);
    ZR_MessageListWnd* wnd = list();
    ASSERT_NE(nullptr, wnd);
    EXPECT_FLOAT_EQ(224.0f, wnd->getContentSize().width);  // 0.7 of the 320 x 480 window's width
    EXPECT_FLOAT_EQ(480.0f, wnd->getContentSize().height);
    EXPECT_EQ(4u, wnd->getChildrenCount()) << "the touch catcher and three units";
    // Units carry their entry's index as tag. These are plain pointers that hold no reference, so
    // they are read only while the list is still on the host.
    CCNode* units[3];
    for (int k = 0; k < 3; ++k) {
        units[k] = wnd->getChildByTag(k);
        ASSERT_NE(nullptr, units[k]);
        EXPECT_FALSE(units[k]->isVisible());
        // The start position is one unit height below the bottom edge, so a unit is wholly off the
        // screen before it rises.
        EXPECT_FLOAT_EQ(-units[k]->getContentSize().height, units[k]->getPositionY());
    }
    float h = units[0]->getContentSize().height;
    float w = units[0]->getContentSize().width;
    ASSERT_GT(h, 0.0f);
    EXPECT_LE(w, 320.0f) << "a line fits the screen";

    run(0.1f);
    EXPECT_TRUE(units[0]->isVisible());
    EXPECT_FALSE(units[1]->isVisible());
    EXPECT_FALSE(units[2]->isVisible());
    run(0.2f);  // 0.3 s
    // 0.7 * 480 = 336.
    EXPECT_NEAR(336.0f, units[0]->getPositionY(), 0.01f) << "the top unit's lower edge at 0.7 of the height";
    EXPECT_TRUE(units[1]->isVisible());
    EXPECT_FALSE(units[2]->isVisible());
    run(0.4f);  // 0.7 s: all in their slots, one below the other
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(units[k]->isVisible());
        // The position is the unit's left edge, so half its width is taken from the screen's
        // middle, 160. Each later unit stands one height lower: with a height of 20 they would be
        // at 336, 316 and 296.
        EXPECT_NEAR(160.0f - w / 2, units[k]->getPositionX(), 0.01f);
        EXPECT_NEAR(336.0f - h * k, units[k]->getPositionY(), 0.01f);
    }
    run(1.55f);  // 2.25 s: the stack still stands
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(336.0f - h * k, units[k]->getPositionY(), 0.01f) << k;
    run(0.3f);  // 2.55 s: the first has left, the third is still there
    EXPECT_FALSE(units[0]->isVisible());
    EXPECT_TRUE(units[2]->isVisible());
    EXPECT_EQ(0, host->removed);
    run(0.3f);  // 2.85 s: the third on its way out
    EXPECT_EQ(0, host->removed);
    EXPECT_EQ(wnd, list());
    run(0.15f);  // 3.0 s (2.9 s and the frames each new action waits)
    EXPECT_EQ(1, host->removed);
    EXPECT_EQ(nullptr, list());
    // Three more seconds show that the callback does not come a second time.
    run(3.0f);
    EXPECT_EQ(1, host->removed);
}

TEST_F(MessageListTest, ObjectsThatAreNotEntriesAreSkipped)
{
    // Skipped objects leave no gap in the tags: "b" is fourth in the array but gets tag 1.
    CCArray* entries = CCArray::create(entry("a", "1"), CCString::create("not an entry"), CCLayer::create(),
                                       entry("b", "2"), NULL);
    ZR_MessageList::showMessageDetail(entries, 0.1f, host);
    ZR_MessageListWnd* wnd = list();
    ASSERT_NE(nullptr, wnd);
    EXPECT_NE(nullptr, wnd->getChildByTag(0));
    EXPECT_NE(nullptr, wnd->getChildByTag(1));
    EXPECT_EQ(nullptr, wnd->getChildByTag(2));
    // The time counts the two real entries only: 0.1 * 5 + 1.5 = 2.0 s and 0.1 s to spare.
    // Counting all four objects would need 2.4 s, and the list would still be up.
    run(0.1f * 5 + 1.5f + 0.1f);
    EXPECT_EQ(1, host->removed);
}

TEST_F(MessageListTest, NothingToShowAddsNothing)
{
    // Null, empty and holding no entry at all must come to the same: no list is added, so no
    // callback follows later either.
    CCArray* arrays[] = {nullptr, CCArray::create(), CCArray::create(CCString::create("x"), NULL)};
    for (CCArray* a : arrays) {
        ZR_MessageList::showMessageDetail(a, 0.2f, host);
        EXPECT_EQ(0u, host->getChildrenCount());
    }
    run(5.0f);
    EXPECT_EQ(0, host->removed);
}

TEST_F(MessageListTest, WithoutAHostTheListGoesOnTheSceneAndLeavesSilently)
{
    // The count is compared with its earlier value because the scene already holds the host.
    unsigned int before = scene->getChildrenCount();
    ZR_MessageList::showMessageDetail(CCArray::create(entry("a", "1"), NULL), 0.2f, nullptr);
    EXPECT_EQ(before + 1, scene->getChildrenCount());
    run(0.2f * 3 + 1.5f + 0.1f);
    EXPECT_EQ(before, scene->getChildrenCount());
    EXPECT_EQ(0, host->removed);
}

TEST_F(MessageListTest, TitleAndDetailStandSideBySide)
{
    ZR_MessageTitleWithDetail* e = entry("获得", "铜钱*100");
    EXPECT_EQ(255, e->getDetailColor().r);
    EXPECT_EQ(255, e->getDetailColor().b);
    e->setDetailColor(ccc3(0, 255, 0));
    CCLayer* line = e->getDetailLayer();
    ASSERT_NE(nullptr, line);
    ASSERT_EQ(2u, line->getChildrenCount());
    // The order of children is part of what is checked: title first, detail second.
    CCLabelTTF* title = dynamic_cast<CCLabelTTF*>((CCObject*)line->getChildren()->objectAtIndex(0));
    CCLabelTTF* detail = dynamic_cast<CCLabelTTF*>((CCObject*)line->getChildren()->objectAtIndex(1));
    ASSERT_TRUE(title && detail);
    EXPECT_STREQ("获得", title->getString());
    EXPECT_STREQ("铜钱*100", detail->getString());
    EXPECT_EQ(ZR_TextMgr::getText("10000056"), title->getFontName());
    EXPECT_FALSE(ZR_TextMgr::getText("10000056").empty());
    EXPECT_FLOAT_EQ(12.0f, detail->getFontSize());
    EXPECT_EQ(0, detail->getColor().r);
    EXPECT_EQ(255, detail->getColor().g);
    // Both labels are placed by their centres. Widths of 24 and 60 give a line of 84, with the
    // title at 12 and the detail at 24 + 30 = 54.
    CCSize t = title->getContentSize(), d = detail->getContentSize();
    EXPECT_FLOAT_EQ(t.width + d.width, line->getContentSize().width);
    EXPECT_FLOAT_EQ(t.height, line->getContentSize().height);
    EXPECT_FLOAT_EQ(t.width / 2, title->getPositionX());
    EXPECT_FLOAT_EQ(t.width + d.width / 2, detail->getPositionX());
    EXPECT_FLOAT_EQ(d.height / 2, detail->getPositionY());
    EXPECT_TRUE(title->getPositionX() < detail->getPositionX());

    // centred in its unit
    ZR_MessageUnit* unit = ZR_MessageUnit::create();
    ASSERT_NE(nullptr, unit);
    unit->setMessageDetail(line);
    CCSize u = unit->getContentSize();
    // A layer is placed by its lower left corner, so half of the space left over goes on each
    // side: a line of 84 in a unit of 200 would stand at 58.
    EXPECT_FLOAT_EQ((u.width - line->getContentSize().width) / 2, line->getPositionX());
    EXPECT_FLOAT_EQ((u.height - line->getContentSize().height) / 2, line->getPositionY());
}

}  // namespace

}  // namespace test_messagelist
