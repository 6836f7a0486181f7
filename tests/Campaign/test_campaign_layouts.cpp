// The campaign screens from their shipped layouts on the three design sizes:
// the tier maps and the dungeon lists in the hub's campaign container stay
// between the hub's header and its bottom bar, and the sweep result window is a
// pop-up over the whole screen; their pieces stand clear of one another (the
// container's title and the tier tabs, a list's chapter name and its banner, a
// row's stars and its sweep button), and a locked dungeon's battle button
// looks disabled. ZR_KEEP_RENDERS=1 writes the screens to
// campaign-renders-out/ beside the test program.

#include "CampaignTestSupport.h"
#include "../Window/ScreenLayoutChecks.h"

#include "GUI/CCScrollView/CCTableView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "sprite_nodes/CCSprite.h"

#include "Game/Campaign/ZR_CampaignUi.h"
#include "Game/Campaign/ZR_LayerAdvance.h"
#include "Game/Campaign/ZR_LayerHard.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoAdvance.h"
#include "Game/Campaign/ZR_LayerNodeDownInfoHard.h"
#include "Game/Campaign/ZR_LayerNormal.h"
#include "Game/Campaign/ZR_LayerSweep.h"
#include "Game/Campaign/ZR_NodeDowninfo.h"
#include "Game/Campaign/ZR_NodeDungeonCooinate.h"
#include "Game/Campaign/ZR_NodeDungeonUnit.h"
#include "Game/Role/ZR_LayerRoleInfoHeader.h"

namespace test_campaign_layouts {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;
using namespace hubtest;
using namespace campaigntest;

namespace {

// The widest piece that `root` draws.
CCRect widestPiece(CCNode* root)
{
    CCRect best;
    for (CCNode* node : drawnPieces(root))
        if (drawnBox(node).size.width > best.size.width)
            best = drawnBox(node);
    return best;
}

ZR_DungeonData* dungeonOf(CCArray* dungeons, unsigned int i)
{
    return dungeons && i < dungeons->count() ? static_cast<ZR_DungeonData*>(dungeons->objectAtIndex(i)) : nullptr;
}

class CampaignLayoutTest : public CampaignTest, public ::testing::WithParamInterface<StageCase>
{
public:
    // The design size in place before the hub is built (after the base's stage).
    CampaignLayoutTest() : designStage(GetParam().stage) {}

    // The hub with the campaign container on `type`; the band between the top of
    // the bar and the bottom of the header.
    ZR_LayerMainCampaign* openCampaign(int type)
    {
        campaign = enterCampaign(type);
        if (!campaign || !hub || !hub->getRoleHeader())
            return nullptr;
        CCNode* command = CCDirector::sharedDirector()->getRunningScene()->getChildByTag(kZRSceneMainCommandTag);
        barTop = command ? widestPiece(command).getMaxY() : 0;
        headerBottom = worldBox(panelOf(hub->getRoleHeader())).getMinY();
        return campaign;
    }

    // The tier's list on the first chapter of the tier, in the container's place for its map.
    ZR_LayerDungeonList* openList(int tier)
    {
        if (!openCampaign(tier == 0 ? 12 : tier == 12 ? 18 : 19))
            return nullptr;
        CCArray* chapters = zr_campaign::chaptersOf(tier);
        ZR_ChapterData* chapter = chapters && chapters->count() ? (ZR_ChapterData*)chapters->objectAtIndex(0) : nullptr;
        if (!chapter)
            return nullptr;
        ZR_LayerDungeonList* list = dungeonListOf(chapter, tier);
        if (list)
            campaign->getSubLayer()->replaceLayer(list, false);
        PumpFrames(1);
        return list;
    }

    zr_test::ScopedStage designStage;
    ZR_LayerMainCampaign* campaign = nullptr;
    float barTop = 0, headerBottom = 0;
};

struct Screen
{
    const char* name;
    ScreenKind kind;
    // Builds the screen in a fresh hub; the node to hold against its place.
    std::function<CCNode*(CampaignLayoutTest&)> open;
};

// A finished sweep of three fights from the list's first dungeon.
CCNode* sweepWindow(ZR_LayerDungeonList* list)
{
    ZR_DungeonData* dungeon =
        list ? dungeonOf(zr_campaign::dungeonsOf(list->getType(), (unsigned short)list->getChapterId()), 0) : nullptr;
    if (!dungeon)
        return nullptr;
    list->onSweepGo(dungeon);
    std::string reply = "01 00 0003";
    for (int i = 0; i < 3; ++i)
        reply += " 00000032 00000007 0000 00000000 0001 2AF9 01 00 0002 0000";
    deliver(list, 10215, reply);
    std::vector<ZR_LayerSweep*> windows = childrenOf<ZR_LayerSweep>(CCDirector::sharedDirector()->getRunningScene());
    if (windows.size() != 1)
        return nullptr;
    for (int i = 0; i < 8 && !windows[0]->isOver(); ++i)
        PumpFrames(1, 1.0f);
    return windows[0];
}

}  // namespace

TEST_P(CampaignLayoutTest, EveryScreenFitsItsPlace)
{
    const Screen screens[] = {
        {"obj_worldmap", kHubContent, [](CampaignLayoutTest& t) -> CCNode* { return t.openCampaign(12); }},
        {"obj_worldmap2", kHubContent, [](CampaignLayoutTest& t) -> CCNode* { return t.openCampaign(18); }},
        {"obj_worldmap3", kHubContent, [](CampaignLayoutTest& t) -> CCNode* { return t.openCampaign(19); }},
        {"gui_main_campaign_3_normal", kHubContent,
         [](CampaignLayoutTest& t) -> CCNode* { return t.openList(0) ? t.campaign : nullptr; }},
        {"gui_main_campaign_3_advance", kHubContent,
         [](CampaignLayoutTest& t) -> CCNode* { return t.openList(12) ? t.campaign : nullptr; }},
        {"gui_main_campaign_3_hard", kHubContent,
         [](CampaignLayoutTest& t) -> CCNode* { return t.openList(13) ? t.campaign : nullptr; }},
        {"gui_main_sweep", kPopUp, [](CampaignLayoutTest& t) -> CCNode* { return sweepWindow(t.openList(13)); }},
    };
    for (const Screen& s : screens)
    {
        SCOPED_TRACE(s.name);
        CCNode* root = s.open(*this);
        ASSERT_NE(nullptr, root);
        ASSERT_LT(barTop, headerBottom);
        expectScreenFits(root, s.kind, barTop, headerBottom);
        keepRender(CCDirector::sharedDirector()->getRunningScene(), "campaign-renders-out", s.name, GetParam().name);
    }
}

INSTANTIATE_TEST_SUITE_P(Stages, CampaignLayoutTest, ::testing::ValuesIn(kDesignStages), stageName);

// The container's title shows whole: under the header, above the tier tabs.
TEST_P(CampaignLayoutTest, TheTitleStandsClearOfTheTierTabs)
{
    const int tiers[] = {12, 18, 19};
    for (int type : tiers)
    {
        SCOPED_TRACE(type);
        ASSERT_NE(nullptr, openCampaign(type));
        std::vector<CCLabelTTF*> titles;
        labelsStarting(campaign, "征战四方", titles);
        ASSERT_EQ(1u, titles.size());
        const CCRect plaque = worldBox(titles[0]->getParent());
        EXPECT_TRUE(within(worldBox(titles[0]), plaque, 4.0f)) << "the title on its plaque";
        EXPECT_LE(plaque.getMaxY(), headerBottom) << describeBox(plaque);
        std::vector<CCMenuItemImage*> items, tabs;
        descendants(campaign->getSubLayer(), items);
        for (CCMenuItemImage* item : items)
            if (!zr_campaign::findAncestor<ZR_NodeDungeonCooinate>(item))
                tabs.push_back(item);
        ASSERT_EQ(3u, tabs.size());
        for (CCMenuItemImage* tab : tabs)
            EXPECT_FALSE(overlap(plaque, worldBox(tab))) << "the tab " << describeBox(worldBox(tab))
                                                         << " over the title " << describeBox(plaque);
    }
}

// A list's chapter name stands on its banner, centred, a long one shrunk to it.
TEST_P(CampaignLayoutTest, TheChapterNameStaysOnItsBanner)
{
    struct Row
    {
        int tier;
        const char* name;  // null: the table's
    } rows[] = {{0, nullptr}, {12, nullptr}, {13, nullptr}, {0, "黄巾之乱·张角三兄弟的最后一战"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.tier);
        CCArray* chapters = zr_campaign::chaptersOf(row.tier);
        ASSERT_TRUE(chapters && chapters->count());
        ZR_ChapterData* chapter = (ZR_ChapterData*)chapters->objectAtIndex(0);
        const std::string name = row.name ? row.name : chapter->getName();
        chapter->setName(name.c_str());
        ZR_LayerDungeonList* list = openList(row.tier);
        ASSERT_NE(nullptr, list);
        std::vector<CCLabelTTF*> labels;
        labelsStarting(list, name, labels);
        ASSERT_EQ(1u, labels.size());
        const CCRect text = worldBox(labels[0]);
        const CCRect banner = worldBox(labels[0]->getParent());
        EXPECT_TRUE(within(text, CCRect(banner.origin.x, banner.origin.y - 4, banner.size.width, banner.size.height + 8)))
            << "the name " << describeBox(text) << " on its banner " << describeBox(banner);
        EXPECT_NEAR(banner.getMidX(), text.getMidX(), 0.5f);
        if (!row.name)
            EXPECT_FLOAT_EQ(1.0f, labels[0]->getScale()) << "a name that fits keeps its size";
    }
}

namespace {

class CampaignRowLayoutTest : public CampaignTest
{
protected:
    ZR_NodeDungeonUnit* row(int stars, bool touchable, int tier = 0)
    {
        ZR_DungeonData* dungeon = dungeonOf(zr_campaign::dungeonsOf(tier, tier == 0 ? 1 : tier == 12 ? 101 : 201), 0);
        if (!dungeon)
            return nullptr;
        dungeon->setBestScore((unsigned char)stars);
        dungeon->setIsCanTouch(touchable);
        ZR_NodeDungeonUnit* unit = ZR_NodeDungeonUnit::create(dungeon, (unsigned char)tier);
        if (unit)
        {
            unit->setPosition(CCPoint(screenRect().getMidX(), screenRect().getMidY()));
            CCDirector::sharedDirector()->getRunningScene()->addChild(unit);
        }
        return unit;
    }
    // The menu item whose label reads `title`.
    static CCMenuItemImage* button(CCNode* unit, const char* title)
    {
        std::vector<CCLabelTTF*> labels;
        labelsStarting(unit, title, labels);
        return labels.size() == 1 ? dynamic_cast<CCMenuItemImage*>(labels[0]->getParent()) : nullptr;
    }
};

}  // namespace

// With three stars and the sweep open, the sweep button and the stars both show, apart.
TEST_F(CampaignRowLayoutTest, TheSweepButtonStandsClearOfTheStars)
{
    ZR_RoleData::getInstance()->setLevel((unsigned short)ZR_RoleData::getInstance()->getRoleSweepLimit());
    for (int tier : {0, 12, 13})
    {
        SCOPED_TRACE(tier);
        ZR_NodeDungeonUnit* unit = row(3, true, tier);
        ASSERT_NE(nullptr, unit);
        CCMenuItemImage* sweep = button(unit, "扫荡");
        ASSERT_NE(nullptr, sweep);
        ASSERT_TRUE(layout_detail::visibleUpTo(sweep, unit));
        CCSprite* star = CCSprite::create("images/campaign/star.png");
        ASSERT_NE(nullptr, star);
        std::vector<CCSprite*> sprites;
        descendants(unit, sprites);
        int stars = 0;
        for (CCSprite* s : sprites)
        {
            if (s->getTexture() != star->getTexture() || !layout_detail::visibleUpTo(s, unit))
                continue;
            ++stars;
            EXPECT_FALSE(overlap(worldBox(s), worldBox(sweep)))
                << "a star " << describeBox(worldBox(s)) << " under the sweep button " << describeBox(worldBox(sweep));
        }
        EXPECT_EQ(3, stars);
        unit->removeFromParentAndCleanup(true);
    }
}

// A dungeon that cannot be entered yet shows its battle button disabled, in its disabled picture.
TEST_F(CampaignRowLayoutTest, ALockedDungeonsBattleButtonLooksDisabled)
{
    for (int tier : {0, 12, 13})
    {
        SCOPED_TRACE(tier);
        ZR_NodeDungeonUnit* open = row(0, true, tier);
        ASSERT_NE(nullptr, open);
        CCMenuItemImage* active = button(open, "战斗");
        ASSERT_NE(nullptr, active);
        EXPECT_TRUE(active->isEnabled());
        const CCRect place = worldBox(active);
        const zr_image_compare::Picture enabled = renderPicture(CCDirector::sharedDirector()->getRunningScene());
        open->removeFromParentAndCleanup(true);

        ZR_NodeDungeonUnit* locked = row(0, false, tier);
        ASSERT_NE(nullptr, locked);
        CCMenuItemImage* battle = button(locked, "战斗");
        ASSERT_NE(nullptr, battle);
        EXPECT_FALSE(battle->isEnabled());
        ASSERT_NE(nullptr, battle->getDisabledImage()) << "a disabled picture";
        EXPECT_TRUE(battle->getDisabledImage()->isVisible());
        EXPECT_FALSE(battle->getNormalImage()->isVisible());
        // The button's middle looks different from the enabled one's.
        const zr_image_compare::Picture disabled = renderPicture(CCDirector::sharedDirector()->getRunningScene());
        ASSERT_EQ(enabled.width, disabled.width);
        ASSERT_TRUE(within(place, screenRect())) << describeBox(place);
        const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
        const int x = (int)(place.getMidX() * scale), y = enabled.height - (int)(place.getMidY() * scale) - 8;
        ASSERT_TRUE(x >= 0 && x < enabled.width && y >= 0 && y < enabled.height);
        const unsigned char* a = enabled.at(x, y);
        const unsigned char* b = disabled.at(x, y);
        EXPECT_GT(std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]), 60);
        locked->removeFromParentAndCleanup(true);
    }
}

// A chapter whose every dungeon has three stars shows all three stars under
// the count of its dungeons done, the texts of a finished chapter, and no
// fighting mark; the chapter being fought shows one star and the mark.
TEST_F(CampaignRowLayoutTest, AFinishedChapterShowsItsThreeStars)
{
    struct Row
    {
        int id;
        bool nicePass;
        const char* progress;
        int stars;
        bool warn;
    } rows[] = {{1, true, "进行中 5/5", 3, false}, {1, false, "进行中 5/5", 2, false}, {2, false, "进行中 2/5", 1, true}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.id * 10 + r.nicePass);
        manager->getChapterDataByID((unsigned short)r.id)->setIsNicePass(r.nicePass);
        ZR_NodeDungeonCooinate* node = ZR_NodeDungeonCooinate::create(0);
        ASSERT_NE(nullptr, node);
        node->setPosition(CCPoint(screenRect().getMidX(), screenRect().getMidY()));
        CCDirector::sharedDirector()->getRunningScene()->addChild(node);
        node->setNodeId(r.id);
        std::vector<CCLabelTTF*> labels;
        labelsStarting(node, "进行中", labels);
        ASSERT_EQ(1u, labels.size());
        EXPECT_EQ(r.progress, std::string(labels[0]->getString()));
        CCSprite* star = CCSprite::create("images/campaign/star.png");
        CCSprite* warn = CCSprite::create("images/campaign/warn.png");
        std::vector<CCSprite*> sprites;
        descendants(node, sprites);
        int stars = 0;
        bool warned = false;
        for (CCSprite* s : sprites)
        {
            if (!layout_detail::visibleUpTo(s, node))
                continue;
            warned = warned || s->getTexture() == warn->getTexture();
            if (s->getTexture() == star->getTexture() && within(worldBox(s), screenRect()))
            {
                ++stars;
                EXPECT_FALSE(overlap(worldBox(s), worldBox(labels[0])));
            }
        }
        EXPECT_EQ(r.stars, stars);
        EXPECT_EQ(r.warn, warned);
        keepRender(CCDirector::sharedDirector()->getRunningScene(), "campaign-renders-out",
                   "obj_dungeon_coordinate_x_" + std::to_string(r.id) + (r.nicePass ? "_nice" : ""), "phone_320x480");
        node->removeFromParentAndCleanup(true);
    }
}

}  // namespace test_campaign_layouts
