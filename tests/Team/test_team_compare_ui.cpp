// The team compare scene from a 10420 summary (one record) and from two
// records, its rows and what a row's tap asks for; the other role's team
// pages and general page from a 10443 detail fixture.

#include "LieuUiTestSupport.h"

#include "CCDirector.h"
#include "Game/CrossServer/ZR_WorldWarData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Team/ZR_DataTeamCompare.h"
#include "Game/Team/ZR_LayerEqCompare.h"
#include "Game/Team/ZR_LayerEqOther.h"
#include "Game/Team/ZR_NodeGerAid.h"
#include "Game/Team/ZR_NodeTeamCompare.h"
#include "Game/Team/ZR_SceneTeamCompare.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "sprite_nodes/CCSprite.h"

#include "ReferenceImageCompare.h"
#include "../Window/PortraitTestSupport.h"

#include <cstdlib>

namespace test_team_compare_ui {

using namespace lieutest;
using namespace cocos2d;

namespace {

// The length prefix counts bytes, not characters: "对手" takes six bytes in UTF-8 and is sent with
// the length 6.
std::string Text(const std::string& s)
{
    return U16(s.size()) + zrtest::ToHex(zrtest::Bytes(s.begin(), s.end())) + " ";
}

// Summary: role 777 "对手", level 42, power, three generals.
const std::string kSummary = U32(777) + Text("对手") + U16(42) + U64(98765) + U16(3) + U16(12) + U16(30) +
                             U16(10002) + U16(0) + U16(5) + U16(10007) + U16(11) + U16(40) + U16(10001);

// One general of the 10443 detail, 38 bytes long. The field widths and their order must match what
// the decoder reads, or every later field of the payload shifts.
std::string General(unsigned long long uid, int type, int quality, int level, int atk, int hp, int power)
{
    return U64(uid) + U16(type) + U16(quality) + U16(level) + U32(atk) + U32(hp) + U64(power) + U64(0);
}

// One item record of 27 bytes. Its ger field holds the uid of the wearer, which is how the sword
// 61 gets to general 51.
std::string Item(unsigned long long uid, int tmpl, int rank, unsigned long long ger, int pos)
{
    return U64(uid) + U16(tmpl) + U8(1) + U8(rank) + U64(ger) + U8(pos) + U32(0) + U16(0);
}

// Detail: 10001 (quality 12) in position 1, 10002 (quality 21) in position 3,
// a sword of rank 12 on 10001, a stray item of a general not in the reply,
// lieutenants 10001 and 10003, bonuses 12.34 % and 0.
const std::string kDetail = U32(777) + Text("对手") + U16(42) + U64(98765) + U16(2) +
                            General(51, 10001, 12, 40, 1500, 9000, 22222) + General(52, 10002, 21, 35, 1400, 8000, 11111) +
                            U16(2) + Item(61, 11001, 12, 51, 1) + Item(62, 12001, 0, 99, 2) + U16(2) + U64(51) + U8(1) +
                            U64(52) + U8(3) + U16(1234) + U16(0) + U16(2) + U16(10001) + U16(10003);

// Adds own role data to the screen fixture and removes compare scenes that a test leaves on the
// director's stack.
class CompareTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The own uid 555 differs from the 777 of the summary, so a request shows which column's
        // row sent it.
        ZR_RoleData::getInstance()->setUID(555);
        ZR_RoleData::getInstance()->setLevel(33);
    }
    void TearDown() override
    {
        CCDirector* director = CCDirector::sharedDirector();
        // popScene() only schedules the change and the next frame carries it out, so each pop
        // needs a frame before the running scene is looked at again.
        while (ZR_SceneTeamCompare::fromScene(director->getRunningScene()))
        {
            director->popScene();
            zr_test::runFrame(0);
        }
        ZR_WorldWarData::destroyInstance();
        ZR_ServerList::destroyInstance();
        ScreenTest::TearDown();
    }

    // Runs one frame first, because a scene pushed by a reply becomes the running one only then.
    // Gives null when the running scene is not a compare scene.
    ZR_SceneTeamCompare* running()
    {
        zr_test::runFrame(0);
        return ZR_SceneTeamCompare::fromScene(CCDirector::sharedDirector()->getRunningScene());
    }

    // The rows in tree order, which is the order in which they were added to the column.
    static std::vector<ZR_NodeTeamCompare*> rows(CCNode* column)
    {
        return nodesOf<ZR_NodeTeamCompare>(column);
    }

    // Positions count from 0 here, while the request counts from 1: position 2 becomes type 10003
    // sent to place 3. Uids run on from 101 without regard to the position.
    void ownLineup(std::vector<int> positions)
    {
        int uid = 1;
        for (int pos : positions)
        {
            // Each general has power 1000, so a test can derive the own total from the number of
            // positions.
            addGer(100 + uid, 10000 + pos + 1, 10, 0, 1000);
            team->gerUpByGerID((unsigned char)(pos + 1), 100 + uid);
            ++uid;
        }
        received();  // the lineup moves go out
    }
};

}  // namespace

TEST_F(CompareTest, SummaryOpensTheOneRecordScene)
{
    // Places 0, 2 and 5 leave gaps in the lineup on purpose, to check that the own column closes
    // them.
    ownLineup({0, 2, 5});
    Deliver(10420, kSummary);
    ZR_SceneTeamCompare* window = running();
    ASSERT_NE(nullptr, window);
    EXPECT_FALSE(window->isTwoRecord());
    // One record means that the own column comes from the role and team data instead of a second
    // record.
    EXPECT_EQ(nullptr, window->getTargetData());
    // The last two texts belong to the own side: level 33 from SetUp() and 3 * 1000 power from the
    // lineup.
    for (const char* t : {"对手", "Lv.42", "98765", "Lv.33", "3000"})
        EXPECT_TRUE(hasText(window, t)) << t;

    // the other column in the server's order, rows going downwards
    std::vector<ZR_NodeTeamCompare*> other = rows(window->getOtherColumn());
    ASSERT_EQ(3u, other.size());
    EXPECT_EQ(10002, other[0]->getTypeID());
    EXPECT_EQ(10007, other[1]->getTypeID());
    EXPECT_EQ(777, other[0]->getRoleID());
    // The content height of the column equals the distance between two rows. The offset sits on
    // each row's first child, so that child is measured and not the row node.
    float h = window->getOtherColumn()->getContentSize().height;
    CCNode* first = static_cast<CCNode*>(other[0]->getChildren()->objectAtIndex(0));
    CCNode* second = static_cast<CCNode*>(other[1]->getChildren()->objectAtIndex(0));
    EXPECT_FLOAT_EQ(h, first->getPositionY() - second->getPositionY());

    // the own column: positions 0, 2, 5 listed without gaps, with the role's id
    std::vector<ZR_NodeTeamCompare*> own = rows(window->getOwnColumn());
    ASSERT_EQ(3u, own.size());
    EXPECT_EQ(10001, own[0]->getTypeID());
    EXPECT_EQ(10003, own[1]->getTypeID());
    EXPECT_EQ(10006, own[2]->getTypeID());
    CCNode* third = static_cast<CCNode*>(own[2]->getChildren()->objectAtIndex(0));
    // The third row lies at h/2 - 2h = -1.5h although its general stands in position 5, so the
    // offset follows the row's number in the list.
    EXPECT_FLOAT_EQ(h / 2 - 2 * h, third->getPositionY());
    EXPECT_EQ(555, own[0]->getRoleID());
    EXPECT_FALSE(own[0]->getIsAlien());

    // names with quality marks, levels, elite from quality 11, white without a colour row
    EXPECT_TRUE(hasText(other[0], "Lv.30"));
    // The elite mark is recognised by its size: a visible sprite with a horizontal scale below
    // 0.5.
    std::vector<CCSprite*> sprites = nodesOf<CCSprite>(other[2]);
    bool elite10 = false, elite11 = false;
    for (CCSprite* s : nodesOf<CCSprite>(other[1])) elite10 = elite10 || (s->getScaleX() < 0.5f && s->isVisible());
    for (CCSprite* s : sprites) elite11 = elite11 || (s->getScaleX() < 0.5f && s->isVisible());
    EXPECT_FALSE(elite10);  // quality 5
    EXPECT_TRUE(elite11);   // quality 11
}

TEST_F(CompareTest, RowTapsAskWithTheRightServer)
{
    ownLineup({1});
    // Leaves 9 as the last server id, which the tap on the other role's row must send along. The
    // request made here is thrown away by the next line.
    team->cs_ger_view_other(777, 9);
    received();
    Deliver(10420, kSummary);
    ZR_SceneTeamCompare* window = running();
    ASSERT_NE(nullptr, window);
    ZR_NodeTeamCompare* theirs = rows(window->getOtherColumn())[0];
    ZR_NodeTeamCompare* mine = rows(window->getOwnColumn())[0];
    // Goes through the layout's binding, so a button that is not wired to onDel1Clicked fails
    // here. The own row below calls its second handler directly.
    ASSERT_TRUE(tapItem(theirs, theirs, menu_selector(ZR_NodeTeamCompare::onDel1Clicked)));
    EXPECT_TRUE(theirs->isWaiting());
    mine->onDel2Clicked(nullptr);
    // The other role is asked for with server 9, the own role with server 0, in the order of the
    // taps.
    EXPECT_EQ((std::vector<std::string>{Frame(10442, U32(777) + U16(9)), Frame(10442, U32(555) + U16(0))}),
              received());
}

// Uses hand-made records to check which fields of the own column come from the second record and
// which from the role data.
TEST_F(CompareTest, TwoRecordsShowTheSecondRecord)
{
    ZR_DataTeamCompare* viewed = ZR_DataTeamCompare::create();
    ZR_DataTeamCompare* side = ZR_DataTeamCompare::create();
    viewed->setRoleID(901);
    viewed->setRoleName("远方");
    side->setRoleID(555);
    side->setRoleName("本服");
    side->setRoleLevel(61);
    side->setRoleFightPower(4242);
    GerData* g = new GerData();
    g->setGerTypeID(10004);
    side->getTeamArray()->addObject(g);
    g->release();
    ZR_RoleData::getInstance()->setName("自己");
    // The last server id decides the name over the own column: with 0 the role's name is shown,
    // with 3 further down the name in the second record.
    team->setLastServerID(0);
    // The scene is only created and never presented, so the window is fetched from it directly
    // instead of through running().
    CCScene* scene2 = ZR_SceneTeamCompare::scene(viewed, side);
    ASSERT_NE(nullptr, scene2);
    ZR_SceneTeamCompare* window = ZR_SceneTeamCompare::fromScene(scene2);
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isTwoRecord());
    // last server id 0: the own name, but level and power of the second record
    EXPECT_TRUE(hasText(window, "自己"));
    EXPECT_TRUE(hasText(window, "Lv.61"));
    EXPECT_TRUE(hasText(window, "4242"));
    std::vector<ZR_NodeTeamCompare*> own = rows(window->getOwnColumn());
    ASSERT_EQ(1u, own.size());
    EXPECT_TRUE(own[0]->getIsAlien());
    // an alien row asks through the ladder, without a wait box
    boxes.clear();
    // The alien row sends 14639 with the role id alone, where a normal row sends 10442 with a
    // server id as well.
    own[0]->onDel1Clicked(nullptr);
    EXPECT_TRUE(boxes.waits.empty());
    EXPECT_EQ((std::vector<std::string>{Frame(14639, U32(555))}), received());

    team->setLastServerID(3);
    // A second window is needed because the name is checked on a newly created one after the
    // server id has changed.
    ZR_SceneTeamCompare* named = ZR_SceneTeamCompare::create(viewed, side);
    EXPECT_TRUE(hasText(named, "本服"));
}

TEST_F(CompareTest, LadderReplyOpensTheTwoRecordScene)
{
    ZR_WorldWarData::getInstance();
    // The ladder payload is two summaries one after the other. The same one is used twice, so the
    // own column must also list three generals.
    cocos2d::extension::SocketResponse* response = MakeResponse(14638, kSummary + kSummary);
    ZR_WorldWarData::getInstance()->onServerMsgRecv(nullptr, response);
    response->release();
    ZR_SceneTeamCompare* window = running();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(window->isTwoRecord());
    EXPECT_EQ(3u, rows(window->getOwnColumn()).size());
}

TEST_F(CompareTest, BackPopsOnce)
{
    Deliver(10420, kSummary);
    ZR_SceneTeamCompare* window = running();
    ASSERT_NE(nullptr, window);
    // Keeps the window alive after its scene has been popped, until the matching release at the
    // end.
    window->retain();
    window->onBackClicked(nullptr, 0);
    // The second click comes before a frame has carried out the first pop. If it popped again, the
    // empty scene below would leave the stack too.
    window->onBackClicked(nullptr, 0);
    zr_test::runFrame(0);
    EXPECT_EQ(nullptr, ZR_SceneTeamCompare::fromScene(CCDirector::sharedDirector()->getRunningScene()));
    EXPECT_EQ(scene, CCDirector::sharedDirector()->getRunningScene());
    window->release();
}

TEST_F(CompareTest, DetailReplyOpensThePages)
{
    Deliver(10420, kSummary);
    ZR_SceneTeamCompare* window = running();
    ASSERT_NE(nullptr, window);
    // The row of 10002 is chosen because the pages must then open on the second general instead of
    // the default first.
    ZR_NodeTeamCompare* row = nullptr;
    for (ZR_NodeTeamCompare* r : rows(window->getOtherColumn()))
        if (r->getTypeID() == 10002)
            row = r;
    ASSERT_NE(nullptr, row);
    // Puts the row into its waiting state; without that it would not take the 10443 reply as its
    // own.
    row->onDel1Clicked(nullptr);
    received();
    CCScene* running2 = CCDirector::sharedDirector()->getRunningScene();
    reply(row, 10443, kDetail);
    EXPECT_FALSE(row->isWaiting());
    std::vector<ZR_LayerEqCompare*> pages = nodesOf<ZR_LayerEqCompare>(running2);
    ASSERT_EQ(1u, pages.size());
    ZR_LayerEqCompare* eq = pages[0];
    EXPECT_TRUE(hasText(eq, "对手"));
    // Heads and pages count filled records only, while getRecords() is indexed by position minus
    // one. So general 52 in position 3 is record 2 but page 1.
    EXPECT_EQ(2, eq->getHeadCount());
    EXPECT_EQ(2, eq->getPageCount());
    EXPECT_EQ(1, eq->getSelected());  // 10002 is the second filled record
    EXPECT_EQ(nullptr, eq->getRecords()[1].ger);  // position 2 stays empty
    ASSERT_NE(nullptr, eq->getRecords()[2].ger);
    EXPECT_EQ(52u, eq->getRecords()[2].ger->getGerID());

    // only the selected page shows: 10002, quality 21 (4 stars + two red)
    std::vector<ZR_LayerEqOther*> others = nodesOf<ZR_LayerEqOther>(eq);
    // Both pages exist from the start and switching changes their visibility, so a hidden page can
    // still be searched for labels.
    ASSERT_EQ(2u, others.size());
    EXPECT_FALSE(others[0]->isVisible());
    EXPECT_TRUE(others[1]->isVisible());
    // a second 10443 is not this row's any more
    reply(row, 10443, kDetail);
    // The first reply ended the waiting state, so the repeated one must leave the number of page
    // layers at one.
    EXPECT_EQ(1u, nodesOf<ZR_LayerEqCompare>(CCDirector::sharedDirector()->getRunningScene()).size());
}

TEST_F(CompareTest, GeneralPageShowsTheOtherTeam)
{
    ZR_TeamCompareDetail detail;
    // Decodes the fixture directly instead of tapping a row, so that the test holds the detail and
    // can see what the pages take from it.
    cocos2d::extension::SocketResponse* response = MakeResponse(10443, kDetail);
    ASSERT_TRUE(ZR_TeamCompareDetail::decode(response->getResponseData(), 10001, detail));
    response->release();
    TeamDataStruct* records[6];
    // The pointers lead into detail.members, so detail has to outlive the create() call, which
    // also clears the ger pointers it takes over.
    for (int i = 0; i < 6; ++i) records[i] = &detail.members[i];
    ZR_LayerEqCompare* eq =
        ZR_LayerEqCompare::create(records, detail.lieutenants, detail.selectedIndex, detail.name.c_str(),
                                  detail.atkBonus, detail.hpBonus);
    ASSERT_NE(nullptr, eq);
    scene->addChild(eq);
    EXPECT_EQ(nullptr, detail.members[0].ger);  // taken over
    std::vector<ZR_LayerEqOther*> pages = nodesOf<ZR_LayerEqOther>(eq);
    ASSERT_EQ(2u, pages.size());
    ZR_LayerEqOther* page = pages[0];  // 10001: 5 stars, quality 12
    // The bonus 1234 stands for 12.34 % and is shown with one decimal, as (+12.3%); the bonus 0
    // still gets a text.
    for (const char* t : {"40", "1500", "9000", "22222", "(+12.3%)", "(+0.0%)", "防具", "坐骑", "宝物", "[真] 青锋剑"})
        EXPECT_NE(nullptr, labelWith(page, t)) << t;
    // destinies: with 10002 in the lineup yellow, 10003 only among the lieutenants cyan, 10004 grey
    auto colourOf = [&](const char* name) {
        // labelWith() also finds hidden labels, so the colour can be read whatever the page shows
        // at the moment.
        CCLabelTTF* l = labelWith(page, name);
        return l ? l->getColor() : ccc3(0, 0, 0);
    };
    EXPECT_EQ(255, colourOf("[赵关同心]").r);
    EXPECT_EQ(255, colourOf("[赵关同心]").g);
    // A red part of 67 marks the cyan case and 200 the grey one, so one channel is enough to tell
    // them from yellow with 255.
    EXPECT_EQ(67, colourOf("[赵张同心]").r);
    EXPECT_EQ(200, colourOf("[赵诸同心]").r);
    EXPECT_EQ(255, colourOf("[赵神兵]").g);  // the worn sword
    EXPECT_EQ(0, colourOf("[赵神兵]").b);
    EXPECT_EQ(0, colourOf("[赵国士]").b);  // 10002 of its list stands in the lineup
    // stars: five plus a red sixth
    int visible = 0, red = 0;
    for (CCSprite* s : nodesOf<CCSprite>(page))
    {
        // Stars are told from other sprites by their scale of exactly 0.6, and a red one by a
        // green part of 0.
        if (s->getScaleX() != 0.6f || !s->isVisible()) continue;
        ++visible;
        if (s->getColor().g == 0) ++red;
    }
    EXPECT_EQ(6, visible);
    EXPECT_EQ(1, red);
    // heads: tapping the second head moves the pages
    ZR_NodeGerAid* head = dynamic_cast<ZR_NodeGerAid*>(eq->getHeadContainer()->getChildByTag(1)->getChildByTag(50));
    ASSERT_NE(nullptr, head);
    EXPECT_EQ(10, head->getType());
    head->onIconClick(nullptr);
    EXPECT_EQ(1, eq->getSelected());
    // The selection changes at once, but the pages need some frames to move before their
    // visibility is checked.
    zr_test::runFrames(10, 1.0f / 60.0f);
    EXPECT_FALSE(pages[0]->isVisible());
    EXPECT_TRUE(pages[1]->isVisible());
}

// Checks that no visible text leaves the phone screen and that the scene renders at the expected
// size.
TEST_F(CompareTest, CompareSceneOnThePhoneScreen)
{
    ownLineup({0, 1, 3});
    ZR_RoleData::getInstance()->setName("主公");
    Deliver(10420, kSummary);
    ZR_SceneTeamCompare* window = running();
    ASSERT_NE(nullptr, window);
    // The layout is measured in points and the picture in pixels, two per point: 320 x 480 gives
    // 640 x 960.
    CCRect screen(0, 0, 320, 480);
    for (CCLabelTTF* label : nodesOf<CCLabelTTF>(window))
        if (shown(label) && label->getString() && *label->getString())
            EXPECT_TRUE(zrtest::within(zrtest::worldBox(label), screen, 1.0f)) << label->getString();
    CCScene* shownScene = CCDirector::sharedDirector()->getRunningScene();
    zr_image_compare::Picture picture = zrtest::renderPicture(shownScene);
    EXPECT_EQ(640, picture.width);
    EXPECT_EQ(960, picture.height);
    const char* keep = getenv("ZR_KEEP_RENDERS");
    // Pictures are written only on request, and the detail pages are opened here only for their
    // picture. A normal run ends with the size check.
    if (keep && *keep == '1')
    {
        zr_image_compare::savePng(picture, zr_image_compare::outputFolder("team-renders-out") + "/team_compare.png");
        ZR_NodeTeamCompare* row = rows(window->getOtherColumn())[0];
        row->onDel1Clicked(nullptr);
        reply(row, 10443, kDetail);
        zr_test::runFrames(3, 1.0f / 60.0f);
        zr_image_compare::savePng(zrtest::renderPicture(CCDirector::sharedDirector()->getRunningScene()),
                                  zr_image_compare::outputFolder("team-renders-out") + "/team_pages.png");
    }
}

namespace {

// Pages of n generals of shipped types, in positions 0..n-1.
ZR_LayerEqCompare* pagesOf(int n, int selected)
{
    // The structs live on this stack frame, so the pages must be done with them when create()
    // returns; only the generals live on.
    TeamDataStruct records[6];
    TeamDataStruct* pointers[6];
    for (int i = 0; i < 6; ++i)
    {
        records[i].ger = nullptr;
        // The struct is not initialised by its declaration here, so each item slot is set to null
        // before the pages read it.
        for (int s = 0; s < 11; ++s) records[i].item[s] = nullptr;
        if (i < n)
        {
            records[i].ger = new GerData();  // the pages adopt this reference
            records[i].ger->setGerID(700 + i);
            records[i].ger->setGerTypeID((unsigned short)(10001 + i));
        }
        pointers[i] = &records[i];
    }
    return ZR_LayerEqCompare::create(pointers, nullptr, selected, "对手", 0, 0);
}

}  // namespace

TEST_F(CompareTest, HeadStripFollowsTheSelection)
{
    // The expected offsets fit a strip with room for four heads that keeps one head left of the
    // selected one, limited to the heads beyond four. With six heads, index 2 moves it by one cell
    // and index 1 by none; with five heads, index 4 would ask for three cells but only one is
    // left.
    struct Case {
        int generals, selected, moveTo;
        bool arrows;
        float stripCells;  // head container x in cell widths after the move
    } cases[] = {
        {4, 0, 3, false, 0}, {5, 0, 3, true, -1}, {5, 0, 4, true, -1}, {6, 0, 2, true, -1}, {6, 0, 1, true, 0},
        {6, 4, 0, true, 0},
    };
    for (const Case& c : cases)
    {
        ZR_LayerEqCompare* eq = pagesOf(c.generals, c.selected);
        ASSERT_NE(nullptr, eq);
        scene->addChild(eq);
        EXPECT_EQ(c.generals, eq->getPageCount());
        int arrows = 0;
        // The arrows are recognised by their content size of 12 x 24. They are expected as a pair
        // or not at all.
        for (CCSprite* s : nodesOf<CCSprite>(eq))
            if (s->getContentSize().width == 12.0f && s->getContentSize().height == 24.0f && s->isVisible()) ++arrows;
        EXPECT_EQ(c.arrows ? 2 : 0, arrows) << c.generals;
        eq->moveToIndex((unsigned char)c.moveTo);
        // Twelve frames at 60 per second give the strip 0.2 seconds to come to rest before its
        // position is read.
        zr_test::runFrames(12, 1.0f / 60.0f);
        EXPECT_EQ(c.moveTo, eq->getSelected());
        EXPECT_NEAR(c.stripCells * eq->getCellWidth(), eq->getHeadContainer()->getPositionX(), 0.5f)
            << c.generals << " heads, to " << c.moveTo;
        // only the selected head is highlighted, only its page shown
        for (int i = 0; i < c.generals; ++i)
            EXPECT_EQ(i == c.moveTo, eq->getPageContainer()->getChildByTag(i)->isVisible()) << i;
        // Takes the layer off the scene so that the cases do not pile up on each other.
        eq->removeFromParent();
    }
}

TEST_F(CompareTest, PagingSnapsAndTurns)
{
    ZR_LayerEqCompare* eq = pagesOf(3, 0);
    ASSERT_NE(nullptr, eq);
    scene->addChild(eq);
    float w = eq->getPageScroller()->getViewSize().width;
    // The offset is rounded to the nearest page and kept within the three pages: -0.4 stays on 0,
    // -0.6 goes to 1, -2.6 would round to 3 but ends on 2, and 0.3 stays on 0.
    struct Case {
        float x;  // page container x after a drag, in page widths
        int from, to;
    } cases[] = {{-0.1f, 0, 0}, {-0.4f, 0, 0}, {-0.6f, 0, 1}, {-1.55f, 1, 2}, {-2.6f, 2, 2}, {-1.3f, 2, 1}, {0.3f, 0, 0}};
    for (const Case& c : cases)
    {
        // Each case first settles on its starting page, so the result does not depend on where the
        // case before it ended.
        eq->moveToIndex((unsigned char)c.from);
        zr_test::runFrames(12, 1.0f / 60.0f);
        // Places the container where a drag would have left it and then calls the scroll callback
        // by hand, so no touches are needed.
        eq->getPageContainer()->setPosition(CCPoint(c.x * w, 0));
        eq->scrollViewDidScroll(eq->getPageScroller());
        zr_test::runFrames(12, 1.0f / 60.0f);
        EXPECT_EQ(c.to, eq->getSelected()) << c.x;
        // The container must come to rest on a whole page: page 2 lies at -2 page widths.
        EXPECT_NEAR(-c.to * w, eq->getPageContainer()->getPositionX(), 0.5f) << c.x;
    }
}

}  // namespace test_team_compare_ui
