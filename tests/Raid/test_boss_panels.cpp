// The world-boss widgets on their shipped layouts: the floating damage number,
// the live rank panel, the previous-boss panel with its lucky players, and the
// boss-fight result window.

#include "RaidBossTestSupport.h"

#include <cstring>
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "label_nodes/CCLabelTTF.h"
#include "renderer/CCRenderer.h"
#include "support/CCPointExtension.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Raid/ZR_LayerResultHuLao.h"
#include "Game/Raid/ZR_NodeHuLaoPreReport.h"
#include "Game/Raid/ZR_NodeHuLaoReport.h"
#include "Game/Raid/ZR_NodeHulaoDamage.h"
#include "Game/Raid/ZR_NodeLuckyPlayer.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

namespace test_boss_panels {

// Fills a raid-event record, or passes plain values to a widget's create(), then compares labels,
// child nodes and the running scene with results worked out by hand. Records are filled before the
// panel that reads them is created, and a changed record gets a new panel. Label checks go through
// text(); widgets that act over time are put on a stage or in a scene and moved on with
// PumpFrames. The two result-window tests build their own scene stack, because leaving the window
// shows as the scene below coming back.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace raidtest;

namespace {

class BossPanelsTest : public RaidBossTest
{
};

std::string text(CCLabelTTF* label)
{
    return label ? label->getString() : "<none>";
}

}  // namespace

// The minus is put before the number's own text, so -5 shows two minus glyphs and then the 5, and
// 0 still gets one digit. A null name becomes a single space.
TEST_F(BossPanelsTest, DamageNumberLaysItsGlyphsOutCentredAfterAMinus)
{
    struct Case
    {
        int damage;
        const char* name;
        std::vector<std::string> glyphs;
        const char* shownName;
    } cases[] = {
        {12345, "张翼德", {"sub.png", "1.png", "2.png", "3.png", "4.png", "5.png"}, "张翼德"},
        {0, "关云长", {"sub.png", "0.png"}, "关云长"},
        {-5, nullptr, {"sub.png", "sub.png", "5.png"}, " "},
    };
    // Glyphs are recognised by the sprite frame they display, looked up here by file name.
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const Case& c : cases)
    {
        ZR_NodeHulaoDamage* number = ZR_NodeHulaoDamage::create(c.damage, c.name);
        ASSERT_NE(nullptr, number);
        ASSERT_NE(nullptr, number->getNumber());
        CCArray* glyphs = number->getNumber()->getChildren();
        ASSERT_TRUE(glyphs);
        ASSERT_EQ(c.glyphs.size(), glyphs->count()) << c.damage;
        // Both start far outside any real position, so the first glyph sets them. They end as the
        // outer edges of the whole run.
        float left = 1e9f, right = -1e9f;
        for (unsigned int i = 0; i < glyphs->count(); ++i)
        {
            CCSprite* glyph = static_cast<CCSprite*>(glyphs->objectAtIndex(i));
            EXPECT_TRUE(glyph->isFrameDisplayed(frames->spriteFrameByName(c.glyphs[i].c_str()))) << c.damage << " " << i;
            EXPECT_EQ(255, glyph->getColor().r);
            EXPECT_EQ(0, glyph->getColor().g);
            // Positions are taken as glyph centres, so half the width on either side gives the
            // edges.
            const float half = glyph->getContentSize().width / 2;
            left = std::min(left, glyph->getPositionX() - half);
            right = std::max(right, glyph->getPositionX() + half);
            if (i > 0)
                EXPECT_GT(glyph->getPositionX(), static_cast<CCNode*>(glyphs->objectAtIndex(i - 1))->getPositionX());
        }
        // A centred run reaches equally far both ways: edges at -30 and 30 add up to 0, while a
        // run shifted by 5 would give 10.
        EXPECT_NEAR(0.0f, left + right, 0.01f) << "centred on the origin: " << c.damage;
        EXPECT_EQ(c.shownName, text(number->getAttackName()));
    }
}

// The number is checked through its parent while it plays and through the zone's child count
// afterwards. Once it has removed itself nothing here holds it, so the pointer must not be used
// after the second pump.
TEST_F(BossPanelsTest, DamageNumberRemovesItselfWhenItsTimelineEnds)
{
    CCNode* zone = onStage(CCNode::create());
    ZR_NodeHulaoDamage* number = ZR_NodeHulaoDamage::create(77, "貂蝉");
    ASSERT_NE(nullptr, number);
    zone->addChild(number);
    zrtest::PumpFrames(10);
    EXPECT_EQ(zone, number->getParent()) << "still playing";
    zrtest::PumpFrames(120);
    EXPECT_EQ(0u, zone->getChildrenCount());
}

// Draws the same number twice in the same place, once as the single run sprite and once as
// separate glyphs, and compares the two screens byte by byte. Both pictures need the same scale
// and position, which is why the timeline is stopped first.
TEST_F(BossPanelsTest, DamageNumberDrawsItsGlyphRunAsTheGlyphsWouldBe)
{
    CCNode* zone = onStage(CCNode::create());
    ZR_NodeHulaoDamage* number = ZR_NodeHulaoDamage::create(12345, "貂蝉");
    ASSERT_NE(nullptr, number);
    number->setPosition(ccp(100, 120));
    zone->addChild(number);
    CCNode* glyphs = number->getNumber();
    CCNode* root = glyphs->getParent();
    ASSERT_NE(nullptr, root);
    // the run: the sprite beside the glyphs that is not the name
    CCSprite* run = nullptr;
    // CCLabelTTF derives from CCSprite, so the cast to CCSprite alone would also accept the name
    // label; the second cast leaves it out.
    for (unsigned int i = 0; i < root->getChildrenCount(); ++i)
    {
        CCSprite* s = dynamic_cast<CCSprite*>(static_cast<CCNode*>(root->getChildren()->objectAtIndex(i)));
        if (s && !dynamic_cast<CCLabelTTF*>(s))
            run = s;
    }
    ASSERT_NE(nullptr, run);
    EXPECT_FALSE(glyphs->isVisible()) << "the glyphs are drawn as the run";
    float width = 0;
    for (unsigned int i = 0; i < glyphs->getChildrenCount(); ++i)
        width += static_cast<CCNode*>(glyphs->getChildren()->objectAtIndex(i))->getContentSize().width;
    // The run is as wide as its glyphs set side by side, with no gap or overlap.
    EXPECT_EQ(width, run->getContentSize().width);
    // held at full size where the timeline starts: one texel a pixel
    root->stopAllActions();
    root->setScale(1);
    // A frame is pumped first so that the last visibility change is on screen. The pixels, four
    // bytes each, are copied into a vector so that the first picture outlives the drawing of the
    // second.
    auto picture = [] {
        zrtest::PumpFrames(1);
        const CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
        const unsigned char* p = CCRenderer::sharedRenderer()->readScreenPixels();
        return std::vector<unsigned char>(p, p + (size_t)size.width * (size_t)size.height * 4);
    };
    const std::vector<unsigned char> asRun = picture();
    // Exactly one of the two is visible in each picture; with both shown the comparison would
    // prove nothing about either.
    run->setVisible(false);
    glyphs->setVisible(true);
    const std::vector<unsigned char> asGlyphs = picture();
    // Two empty screens would also be equal. Counting strongly red pixels (red above 200, green
    // below 60) proves that the number was really drawn.
    size_t red = 0;
    for (size_t i = 0; i < asGlyphs.size(); i += 4)
        red += asGlyphs[i] > 200 && asGlyphs[i + 1] < 60;
    EXPECT_GT(red, 200u) << "the glyphs are drawn";
    // the same texels in the same places, drawn in the same order among the siblings
    size_t differ = 0;
    // Steps by whole pixels, so a pixel that differs in several channels counts once.
    for (size_t i = 0; i < asRun.size(); i += 4)
        differ += std::memcmp(&asRun[i], &asGlyphs[i], 4) != 0;
    EXPECT_EQ(0u, differ) << "pixels that differ";
}

// The share is damage over the boss's maximum HP: 1500 of 20000 is 7.50%. Twelve entries are
// given, more than the panel has rows, so every row is filled from the list in its order.
TEST_F(BossPanelsTest, RankPanelShowsTenRowsWithTheirShareAndTheRolesRowsInGreen)
{
    ZR_EventData* e = record(kRaidEventNanMan);
    e->setMaxHp(20000);
    std::vector<Hit> hits;
    // Entries 1 and 4 carry the role's name, so two separate rows must turn green. Damage falls by
    // one per entry, which keeps the list in ranking order.
    for (int i = 0; i < 12; ++i)
        hits.push_back({i == 1 || i == 4 ? "曹孟德" : "玩家" + std::to_string(i), 1500 - i});
    hits[0].damage = 1500;
    fillHarms(e->getHarmList(), hits);
    ZR_NodeHuLaoReport* panel = ZR_NodeHuLaoReport::create(kRaidEventNanMan);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("总伤害:1500 (7.50%)", text(panel->getAttack(0)));
    for (int row = 0; row < ZR_NodeHuLaoReport::kRows; ++row)
    {
        EXPECT_EQ(hits[row].name, text(panel->getUserName(row)));
        ASSERT_NE(nullptr, panel->getSprite(row));
        const ccColor3B c = panel->getSprite(row)->getColor();
        const bool green = c.r == 0 && c.g == 255 && c.b == 0;
        // Checked in both directions: the role's rows must be green and the other rows must not
        // be.
        EXPECT_EQ(hits[row].name == "曹孟德", green) << row;
    }

    // Fewer entries: the rest blank; no maximum HP yet: 0 %.
    e->setMaxHp(0);
    fillHarms(e->getHarmList(), {{"吕奉先", 300}});
    panel = ZR_NodeHuLaoReport::create(kRaidEventNanMan);
    EXPECT_EQ("总伤害:300 (0.00%)", text(panel->getAttack(0)));
    for (int row = 1; row < ZR_NodeHuLaoReport::kRows; ++row)
    {
        EXPECT_EQ(" ", text(panel->getUserName(row)));
        EXPECT_EQ(" ", text(panel->getAttack(row)));
    }
    // The HuLao panel reads record 0, which has no ranking.
    panel = ZR_NodeHuLaoReport::create();
    EXPECT_EQ(" ", text(panel->getUserName(0)));
}

// No ranking is filled in, and that alone must select the fail view. The lucky list is filled on
// purpose, to show that its names are left out there. The time reads 60 minutes although the
// record holds 3725 seconds, which the win view would show as 62 minutes 5 seconds.
TEST_F(BossPanelsTest, PreviousBossShowsTheFailViewForAnEmptyRanking)
{
    ZR_EventLastReport* report = record()->getEventLastReport();
    report->setBossLevel(9);
    report->setInterValSec(3725);
    fillNames(report->getLuckyRoleList(), {"甲", "乙"});
    ZR_NodeHuLaoPreReport* panel = ZR_NodeHuLaoPreReport::create(kRaidEventHulao);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("吕布品阶:9", text(panel->getBossLevel()));
    EXPECT_EQ("耗时:60分", text(panel->getLevelTime()));
    EXPECT_TRUE(panel->getNodeLose()->isVisible());
    EXPECT_FALSE(panel->getNodeWin()->isVisible());
    EXPECT_EQ(0u, panel->getLuckyRows()->getChildrenCount()) << "no lucky players on the fail view";
}

// With a ranking present the win view shows the real time: 3725 seconds is 62 minutes and 5
// seconds. The same ranking is kept for all cases and only the lucky names change, so a difference
// in height comes from the lucky rows.
TEST_F(BossPanelsTest, PreviousBossRanksElevenAndSetsLuckyPlayersTwoToARow)
{
    ZR_EventLastReport* report = record(kRaidEventNanMan)->getEventLastReport();
    report->setBossLevel(3);
    report->setInterValSec(3725);
    report->setBossMaxHp(20000);
    std::vector<Hit> hits;
    for (int i = 0; i < 12; ++i)
        hits.push_back({"将" + std::to_string(i), 1500});
    fillHarms(report->getHuaInfoList(), hits);

    // Names fill the rows in pairs, with an odd one alone in the last row. The added height does
    // not follow the row count: two names make one row and three make two, yet both add two row
    // heights, while an empty list adds none.
    struct Case
    {
        std::vector<std::string> names;
        unsigned int rows;
        std::vector<unsigned int> perRow;
        int extraRows;  // content height beyond the base, in lucky rows
    } cases[] = {
        {{}, 0, {}, 0},
        {{"甲", "乙"}, 1, {2}, 2},
        {{"甲", "乙", "丙"}, 2, {2, 1}, 2},
    };
    for (const Case& c : cases)
    {
        fillNames(report->getLuckyRoleList(), c.names);
        ZR_NodeHuLaoPreReport* panel = onStage(ZR_NodeHuLaoPreReport::create(kRaidEventNanMan));
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ("祝融品阶:3", text(panel->getBossLevel()));
        EXPECT_EQ("耗时:62分05秒", text(panel->getLevelTime()));
        EXPECT_FALSE(panel->getNodeLose()->isVisible());
        EXPECT_TRUE(panel->getNodeWin()->isVisible());
        for (int row = 0; row < ZR_NodeHuLaoPreReport::kRows; ++row)
        {
            EXPECT_EQ(hits[row].name, text(panel->getUserName(row)));
            EXPECT_EQ("总伤害:1500 (7.50%)", text(panel->getAttack(row)));
        }

        CCNode* rowsNode = panel->getLuckyRows();
        ASSERT_EQ(c.rows, rowsNode->getChildrenCount()) << c.names.size();
        std::vector<std::string> shown;
        for (unsigned int r = 0; r < c.rows; ++r)
        {
            CCNode* row = static_cast<CCNode*>(rowsNode->getChildren()->objectAtIndex(r));
            ASSERT_EQ(c.perRow[r], row->getChildrenCount());
            CCNode* first = static_cast<CCNode*>(row->getChildren()->objectAtIndex(0));
            // A negative x is left of the row's middle. A lone third name must take this slot too.
            EXPECT_LT(first->getPositionX(), 0.0f) << "the left slot first";
            // Reading row by row, left to right, must give back the names in the record's order.
            for (unsigned int k = 0; k < row->getChildrenCount(); ++k)
                shown.push_back(static_cast<ZR_NodeLuckyPlayer*>(row->getChildren()->objectAtIndex(k))->getLuckyPlayerName());
        }
        EXPECT_EQ(c.names, shown);
        // The player node knows its name at once, but its label is filled in only as frames run,
        // so the label is checked after this pump.
        zrtest::PumpFrames(2);
        if (!c.names.empty())
        {
            CCNode* row = static_cast<CCNode*>(rowsNode->getChildren()->objectAtIndex(0));
            ZR_NodeLuckyPlayer* player = static_cast<ZR_NodeLuckyPlayer*>(row->getChildren()->objectAtIndex(0));
            EXPECT_EQ(c.names[0], text(player->getNameLabel())) << "shown from the next frame";
        }

        const CCSize row = rowsNode->getContentSize();
        const float base = 322.0f;  // the base height of the scored list in its layout
        // With two extra rows the expected height is 322 plus twice the height of the lucky-row
        // node.
        EXPECT_FLOAT_EQ(base + c.extraRows * row.height, panel->getScrollContent()->getContentSize().height);
        // The content is placed by its bottom edge, so its top meets the top of the view when y is
        // the view height minus the content height. A view of 300 over content of 322 would give
        // -22.
        EXPECT_FLOAT_EQ(panel->getScroll()->getViewSize().height - panel->getScrollContent()->getContentSize().height,
                        panel->getScrollContent()->getPositionY())
            << "the top of the list shows first";
    }
}

// The window leaves by itself after its timeline only when the fight was lost and the switch for
// its own kind is on: 4 goes with autohulao, 5 with autonanman and 12 with autounionboss. In every
// other case it stays until its button is pressed.
TEST_F(BossPanelsTest, ResultWindowShowsTheGainsAndLeavesALossOnlyUnderItsKey)
{
    struct Case
    {
        char result;
        unsigned char kind;
        const char* key;  // switched on before
        bool leaves;
    } cases[] = {
        {1, 4, "autohulao", false},     // a win waits for the button whatever the switch
        {0, 4, "autohulao", true},
        {0, 4, nullptr, false},
        {0, 5, "autonanman", true},
        {0, 5, "autohulao", false},     // another boss's switch
        {0, 12, nullptr, false},
        {0, 12, "autounionboss", true},
        {0, 6, "autohulao", false},     // a kind without a switch
    };
    for (const Case& c : cases)
    {
        // All three switches are written for each case, so none stays on from the case before. A
        // null key turns them all off; it is tested before the string is built from it.
        for (const char* key : {"autohulao", "autonanman", "autounionboss"})
            CCUserDefault::sharedUserDefault()->setBoolForKey(key, c.key && std::string(c.key) == key);
        CCScene* below = CCScene::create();
        CCDirector::sharedDirector()->replaceScene(below);
        // replaceScene only queues the change. This loop carries it out, so that `below` is the
        // running scene before the battle is pushed over it.
        CCDirector::sharedDirector()->mainLoop(0.0f);
        CCScene* battle = CCScene::create();
        ZR_LayerResultHuLao* window = ZR_LayerResultHuLao::create(1200, 35, c.result, 98000);
        ASSERT_NE(nullptr, window);
        // Popping the battle scene releases its children, and the window is still asked for
        // isLeaving() afterwards.
        window->retain();
        // The kind is set before the window goes on stage, because it decides which switch is
        // looked at when the timeline ends.
        window->setResultType(c.kind);
        battle->addChild(window, 40);
        CCDirector::sharedDirector()->pushScene(battle);
        zrtest::PumpFrames(2);
        ASSERT_EQ(battle, CCDirector::sharedDirector()->getRunningScene());
        EXPECT_EQ("+1200", text(window->getCoinLabel()));
        EXPECT_EQ("35", text(window->getReputationLabel()));
        EXPECT_EQ("98000", text(window->getAttackLabel()));
        EXPECT_EQ(c.result == 1, window->isWin());

        zrtest::PumpFrames(90);  // the timeline ends
        EXPECT_EQ(c.leaves, window->isLeaving()) << int(c.result) << " " << int(c.kind);
        EXPECT_EQ(c.leaves ? below : battle, CCDirector::sharedDirector()->getRunningScene())
            << int(c.result) << " " << int(c.kind);
        // A window that stayed must still leave by its button, which also takes the battle scene
        // off the stack before the next case.
        if (!c.leaves)
        {
            window->onCallGerClick(nullptr);
            zrtest::PumpFrames(1);
            EXPECT_EQ(below, CCDirector::sharedDirector()->getRunningScene()) << "the button leaves";
        }
        window->release();
    }
}

// Three requests to leave arrive together: two taps and the end of the timeline, with the switch
// on so that a lost fight would leave by itself as well. Only the first may pop a scene.
TEST_F(BossPanelsTest, ResultWindowTappedBeforeItsTimelineEndsLeavesOnce)
{
    CCUserDefault::sharedUserDefault()->setBoolForKey("autohulao", true);
    CCScene* first = CCScene::create();
    CCDirector::sharedDirector()->replaceScene(first);
    CCDirector::sharedDirector()->mainLoop(0.0f);
    // This middle scene makes a second pop visible: one pop from the battle lands here, two would
    // land on `first`.
    CCScene* middle = CCScene::create();
    CCDirector::sharedDirector()->pushScene(middle);
    zrtest::PumpFrames(1);
    CCScene* battle = CCScene::create();
    ZR_LayerResultHuLao* window = ZR_LayerResultHuLao::create(0, 0, 0, 0);
    window->setResultType(4);
    battle->addChild(window);
    CCDirector::sharedDirector()->pushScene(battle);
    zrtest::PumpFrames(2);
    // Keeps the window alive through the pop, as it is called again after the first tap and while
    // the frames run.
    window->retain();
    window->onCallGerClick(nullptr);
    window->onCallGerClick(nullptr);
    window->animationOver();
    zrtest::PumpFrames(90);
    EXPECT_EQ(middle, CCDirector::sharedDirector()->getRunningScene()) << "one scene popped, not two";
    window->release();
}

}  // namespace test_boss_panels
