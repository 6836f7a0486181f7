// The star-slot screen from its shipped layout against the real star-slot
// manager: what a redraw shows from the manager's first record and the two
// star tables, the star icons' order, the refresh and its reply through the
// loopback server, the buttons, and the help page.

#include "StarScreenTestSupport.h"

#include "GUI/CCControlExtension/CCScale9Sprite.h"
#include "RichBox.h"
#include "sprite_nodes/CCSprite.h"
#include "textures/CCTextureCache.h"

#include "Game/General/GerData.h"
#include "Game/Training/ZR_LayerStarGerHelp.h"

namespace test_star_screen {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace starscreen;

namespace {

// Gives each field the tests read a different number, so a label bound to the wrong field shows a
// wrong value. Callers change single fields afterwards through list.back().
startest::Record slot(unsigned int openID)
{
    startest::Record r;
    r.openID = openID;
    r.repu = 100;
    r.item = kStone;
    r.itemNum = 2;
    // The redraw test reads positions 0 to 3 and 8 to 11: 11 has to appear at m_pCritic and 21 at
    // m_pPDAdd. No label checked here stands for the zeros.
    r.attris = {11, 12, 13, 14, 0, 0, 0, 0, 21, 22, 23, 24, 0, 0};
    r.attack = 300;
    r.hp = 4000;
    return r;
}

// Taps the button under the caption a person reads on it.
bool tapButton(CCNode* root, const char* caption)
{
    // The caption must match a text on the screen; without such a label the result is false and
    // the caller's ASSERT_TRUE ends the test.
    CCLabelTTF* label = gerscreens::labelShowing(root, caption);
    if (!label)
        return false;
    gerscreens::tapNode(label);
    return true;
}

// The star tables and the record go in; label texts, background and messages are expected out.
// With openID 0 the list stays empty and floor is not compared.
struct RedrawCase
{
    const char* name;
    unsigned short first, second;  // the general's star templates
    unsigned int openID;           // 0: no record
    unsigned short item;           // the record's refresh item
    std::string floor, starName, starAttri, cost, repu;
    bool back;                     // the star background shown
    std::vector<std::string> lites;
};

TEST_F(StarScreenTest, RedrawShowsTheFirstRecordAndTheStarOfItsPosition)
{
    bag({{kStone, 5}});
    const std::string none = text("50000049");
    const std::string stone = "将星石*2";
    // The first table is asked before the second. Under 7001, openID 2003 gives 90 at once, 2004
    // holds -1 and takes 200 from 7002, while 2005 holds 0, which counts as a star and shows +0.
    // When neither gives a star, its name and attribute are blank, the background is hidden and
    // message 50000049 appears, yet floor and cost still show. Without a first table the cost
    // stays blank, the reputation 0 and the background visible, with no message.
    const RedrawCase cases[] = {
        {"no record", 7001, 7002, 0, kStone, "", " ", " ", " ", "0", true, {}},
        {"first table's star, floor 3", 7001, 7002, 2003, kStone, "(3层)", text("50000073"),
         text("50000063") + "+90", stone, "100", true, {}},
        {"first table's -1 falls back to the second", 7001, 7002, 2004, kStone, "(4层)", text("50000071"),
         text("50000061") + "+200", stone, "100", true, {}},
        {"first table's 0 stays", 7001, 7002, 2005, kStone, "(5层)", text("50000072"), text("50000062") + "+0",
         stone, "100", true, {}},
        {"-1 and no second star", 7001, 7002, 2006, kStone, "(6层)", " ", " ", stone, "100", false, {none}},
        {"-1 and no second table", 7001, 7999, 2004, kStone, "(4层)", " ", " ", stone, "100", false, {none}},
        {"in no table", 7001, 7002, 3001, kStone, "(1层)", " ", " ", stone, "100", false, {none}},
        {"no first table: record values only", 7999, 7002, 2003, kStone, "(3层)", " ", " ", " ", "0", true, {}},
        {"refresh item without a template", 7001, 7002, 2003, 29999, "(3层)", text("50000073"),
         text("50000063") + "+90", " ", "100", true, {}},
    };
    for (const RedrawCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        superStars(c.first, c.second);
        std::vector<startest::Record> list;
        if (c.openID)
        {
            list.push_back(slot(c.openID));
            list.back().item = c.item;
            // This record has the first one's attributes and differs in openID, and in item where
            // the case changes it, so only the floor, star and cost checks can tell the two apart.
            list.push_back(slot(1001));  // only the first record is shown
        }
        records(list);
        // Cleared before open(), because the redraw that raises the compared messages runs while
        // the screen opens.
        boxes.lites.clear();
        ZR_LayerStarGer* screen = open();
        ASSERT_NE(nullptr, screen);

        EXPECT_EQ("[神] 曹孟川 +2", shownText(screen, "m_pGerName"));
        EXPECT_EQ(1u, member(screen, "m_pNodeIcon")->getChildrenCount()) << "the general's icon";
        EXPECT_EQ("5", shownText(screen, "m_pStarNum"));
        if (c.openID)
        {
            const char* const values[][2] = {{"m_pCritic", "+11"}, {"m_pCriticRed", "+12"}, {"m_pDoom", "+13"},
                                             {"m_pMiss", "+14"},   {"m_pPDAdd", "+21"},     {"m_pPDRed", "+22"},
                                             {"m_pMDAdd", "+23"},  {"m_pMDRed", "+24"},     {"m_pAttack", "+300"},
                                             {"m_pHp", "+4000"}};
            for (const auto& v : values)
                EXPECT_EQ(v[1], shownText(screen, v[0])) << v[0];
            EXPECT_EQ(c.floor, shownText(screen, "m_pFloor"));
        }
        EXPECT_EQ(c.starName, shownText(screen, "m_pGetStarName"));
        EXPECT_EQ(c.starAttri, shownText(screen, "m_pGetStarAttri"));
        EXPECT_EQ(c.cost, shownText(screen, "m_pCostDetail"));
        EXPECT_EQ(c.repu, shownText(screen, "m_pCostReDetail"));
        EXPECT_EQ(c.back, member(screen, "m_pSpriteBack")->isVisible());
        EXPECT_EQ(c.lites, boxes.lites);
        screen->getParent()->removeFromParentAndCleanup(true);
        zrtest::PumpFrames(1);
    }
}

// The language file's text is filled by the checked formatter: placeholders
// beyond the one amount stay empty, anything else is copied as written.
TEST_F(StarScreenTest, ReputationCostFillsTheLanguageTextWithoutPrintf)
{
    // The record's 100 fills %d, %s finds no amount left and becomes empty, and %n and %x stay as
    // typed, giving 声望100%n%x. A real printf would look for arguments that were never passed.
    zrtest::WriteDataFile("language/language_starfmt.ini", "50000060=声望%d%s%n%x\n");
    ZR_TextMgr::sharedZR_TextMgr()->loadText("starfmt");
    records({slot(2003)});
    ZR_LayerStarGer* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("声望100%n%x", shownText(screen, "m_pCostReDetail"));
}

// The middle icon shows the frame of the star's kind, the outer two the other
// frames in the order the random draw gives.
TEST_F(StarScreenTest, StarIconsShowTheKindInTheMiddleAndTheOthersByTheDraw)
{
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    CCTexture2D* sun = textures->addImage("images/superstar/star_sun.png");      // F1
    CCTexture2D* moon = textures->addImage("images/superstar/star_moon.png");    // F2
    CCTexture2D* comet = textures->addImage("images/superstar/star_comet.png");  // F3
    struct IconCase
    {
        unsigned int openID;  // 2003 kind 3, 2004 kind 1, 2005 kind 2
        unsigned int draw;
        CCTexture2D *icon1, *icon2, *icon3;
    };
    // Kind 1 puts the comet in the middle, kind 2 the sun and kind 3 the moon. Each kind gets one
    // odd and one even draw, which swap the outer two: for kind 1, draw 1 puts the sun in m_pIcon1
    // and draw 0 the moon.
    const IconCase cases[] = {
        {2004, 1, sun, comet, moon},   {2004, 0, moon, comet, sun},  {2005, 3, comet, sun, moon},
        {2005, 8, moon, sun, comet},   {2003, 5, comet, moon, sun},  {2003, 2, sun, moon, comet},
    };
    for (const IconCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.openID << " draw " << c.draw);
        records({slot(c.openID)});
        ZR_LayerStarGer* screen = open();
        ASSERT_NE(nullptr, screen);
        // The source is set after open(), so dirty() is needed to draw the icons again with the
        // fixed value. The lambda refers to c, which stays valid because the screen is removed
        // before the loop moves on.
        screen->setRandomSource([&c] { return c.draw; });
        screen->dirty();
        zrtest::PumpFrames(2);
        const char* names[] = {"m_pIcon1", "m_pIcon2", "m_pIcon3"};
        CCTexture2D* expected[] = {c.icon1, c.icon2, c.icon3};
        for (int i = 0; i < 3; ++i)
        {
            CCSprite* icon = dynamic_cast<CCSprite*>(member(screen, names[i]));
            ASSERT_NE(nullptr, icon);
            EXPECT_TRUE(icon->isVisible());
            EXPECT_EQ(expected[i], icon->getTexture()) << names[i];
        }
        screen->getParent()->removeFromParentAndCleanup(true);
        zrtest::PumpFrames(1);
    }
}

struct RefreshCase
{
    const char* name;
    bool record;
    unsigned short item, need, owned;
    unsigned int repuCost;
    int reputation;
    bool sent;
    std::vector<std::string> lites;
};

TEST_F(StarScreenTest, RefreshSendsOnlyWhenItemAndReputationAreEnough)
{
    const std::string shortOf = text("50000058");
    // Both limits are inclusive: 3 stones of 3 and 400 reputation of 400 pass, 2 or 399 do not.
    // The reputation is signed and the cost unsigned, so a plain unsigned comparison would turn -5
    // into 4294967291 and cover 400; that case needs no item, which leaves the reputation alone to
    // decide. An item without a template is still counted by its id.
    const RefreshCase cases[] = {
        {"exactly enough", true, kStone, 3, 3, 400, 400, true, {}},
        {"one stone short", true, kStone, 3, 2, 400, 400, false, {shortOf}},
        {"one reputation short", true, kStone, 3, 3, 400, 399, false, {shortOf}},
        {"negative reputation covers nothing", true, kStone, 0, 0, 400, -5, false, {shortOf}},
        {"untemplated item counted as owned", true, 29999, 1, 1, 0, 0, true, {}},
        {"untemplated item not owned", true, 29999, 1, 0, 0, 0, false, {shortOf}},
        {"no record", false, kStone, 0, 0, 0, 0, false, {text("50000049")}},
    };
    for (const RefreshCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        bag({{c.item, c.owned}});
        ZR_RoleData::getInstance()->setReputation(c.reputation);
        std::vector<startest::Record> list;
        if (c.record)
        {
            list.push_back(slot(2003));
            list.back().item = c.item;
            list.back().itemNum = c.need;
            list.back().repu = c.repuCost;
        }
        records(list);
        ZR_LayerStarGer* screen = open();
        ASSERT_NE(nullptr, screen);
        boxes = teamui::Boxes();
        // The server's log runs on across the cases, so a request is recognised by growth in this
        // count.
        const size_t before = payloads(13808).size();
        screen->onBtClicked(nullptr);
        if (c.sent)
        {
            ASSERT_TRUE(waitFor(13808, before + 1));
            // The payload is 01, the general's UID in eight bytes and the slot's openID in four.
            // HexOf ends in a space that payloads() lacks, hence the one added.
            EXPECT_EQ("01 " + HexOf(kGer, 8) + HexOf(2003, 4), payloads(13808).back() + " ");
            ASSERT_EQ(1u, boxes.waits.size());
            EXPECT_EQ(15.0f, boxes.waits[0].second);
        }
        else
        {
            // With no request expected there is nothing to wait for, so a few frames give a wrong
            // one time to arrive before the counts are compared.
            zrtest::PumpFrames(3);
            EXPECT_EQ(before, payloads(13808).size());
            EXPECT_TRUE(boxes.waits.empty());
        }
        EXPECT_EQ(c.lites, boxes.lites);
        screen->getParent()->removeFromParentAndCleanup(true);
        zrtest::PumpFrames(1);
    }
}

// A refresh through the server: the manager applies 13809 first, the screen
// then shows the new record, plays "active" and drops the general's cached
// attributes; a refused refresh leaves the screen as it was.
TEST_F(StarScreenTest, RefreshReplyRedrawsFromTheManagersNewRecord)
{
    bag({{kStone, 5}});
    records({slot(2003)});
    GerData* ger = ZR_GerManager::getInstance()->getGerDataByUID(kGer);
    // A dummy entry: whether it is still there after a reply shows if the cached attributes were
    // dropped.
    ger->getOnlineAttribute()->addObject(CCNode::create());
    ZR_LayerStarGer* screen = open();
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ("(3层)", shownText(screen, "m_pFloor"));

    // The leading 02 marks the refused reply, 01 below the accepted one. The answer is set before
    // the press so that it is ready for the request.
    peer->answerOnce(13808, zrtest::LoopbackGameServer::Frame(13809, zrtest::HexBytes("02")));
    screen->onBtClicked(nullptr);
    ASSERT_TRUE(gerscreens::pumpUntil([&] { return !boxes.lites.empty(); }));
    // The message is up, but a redraw could still be pending; these frames let it happen before
    // the screen is found unchanged.
    zrtest::PumpFrames(3);
    EXPECT_EQ(std::vector<std::string>{text("50000052")}, boxes.lites);
    EXPECT_EQ("(3层)", shownText(screen, "m_pFloor"));
    EXPECT_EQ(1u, ger->getOnlineAttribute()->count());

    startest::Record next = slot(2004);
    next.attack = 360;
    peer->answerOnce(13808, zrtest::LoopbackGameServer::Frame(13809, zrtest::HexBytes("01 " + startest::record(next))));
    const int removals = boxes.removals;
    screen->onBtClicked(nullptr);
    ASSERT_TRUE(gerscreens::pumpUntil([&] { return shownText(screen, "m_pFloor") == "(4层)"; }));
    EXPECT_GT(boxes.removals, removals) << "the wait box goes";
    EXPECT_EQ("+360", shownText(screen, "m_pAttack"));
    EXPECT_EQ(text("50000061") + "+200", shownText(screen, "m_pGetStarAttri"));
    EXPECT_EQ(0u, ger->getOnlineAttribute()->count());
    // "active" swells the middle star and ends in "noactive" at rest.
    CCNode* middle = member(screen, "m_pIcon2");
    // Twelve frames land inside the swell and sixty more outlast both sequences. New sequence
    // lengths in the layout need new counts here.
    zrtest::PumpFrames(12);
    EXPECT_GT(middle->getScaleX(), 1.05f);
    zrtest::PumpFrames(60);
    EXPECT_FLOAT_EQ(1.0f, middle->getScaleX());
}

// The close button brings back the window beneath, marked for a redraw; the
// help button puts the help page in the screen's place and its close brings
// the screen back.
TEST_F(StarScreenTest, CloseAndHelpButtons)
{
    records({slot(2003)});
    ZR_LayerWindow* host = nullptr;
    ZR_LayerWindow* page = new ZR_LayerWindow();
    page->init();
    ZR_LayerStarGer* screen = open(&host);
    ASSERT_NE(nullptr, screen);
    host->addChild(page);
    page->release();
    // The close button returns to the window that pushed the screen, so the screen is taken from
    // the host and pushed again by page. The retain keeps it alive while no parent holds it, and
    // passing false leaves its actions and schedules running.
    screen->retain();
    screen->removeFromParentAndCleanup(false);
    page->pushLayer(screen, true);
    screen->release();
    zrtest::PumpFrames(1);
    ASSERT_EQ(screen, child<ZR_LayerStarGer>(host));

    ASSERT_TRUE(tapButton(screen, "说明"));
    zrtest::PumpFrames(2);
    ZR_LayerStarGerHelp* help = child<ZR_LayerStarGerHelp>(host);
    ASSERT_NE(nullptr, help);
    // The screen is out of the host while help shows, but the same object is expected back after
    // the close.
    EXPECT_EQ(nullptr, child<ZR_LayerStarGer>(host));
    help->onCloseClick(nullptr);
    zrtest::PumpFrames(2);
    ASSERT_EQ(screen, child<ZR_LayerStarGer>(host));

    ASSERT_TRUE(tapButton(screen, "返回"));
    zrtest::PumpFrames(2);
    EXPECT_EQ(nullptr, child<ZR_LayerStarGer>(host));
    EXPECT_EQ(page, child<ZR_LayerWindow>(host));
}

// The help page's text is the root's "des" of its table, markup braces made
// tags; without the attribute or the file the text is left as it was.
TEST_F(StarScreenTest, HelpPageReadsItsTable)
{
    const char* const kHelp = "xml/spuerstar_help_content.xml";
    ZR_LayerStarGerHelp* shipped = ZR_LayerStarGerHelp::create();
    ASSERT_NE(nullptr, shipped);
    const std::string shippedText = shipped->getRichBox()->getRbContent()->text;
    EXPECT_NE(std::string::npos, shippedText.find("将星")) << shippedText;
    EXPECT_EQ(std::string::npos, shippedText.find('{'));

    struct HelpCase
    {
        const char* file;  // null: no file of the test's
        std::string before, after;
    };
    // loadDetail copies the attribute with braces and /n as written; create() makes the tags. A
    // missing des and XML that does not parse both leave 旧 standing.
    const HelpCase cases[] = {
        {"<help des=\"{prop ffff0000-15}标题/n正文\"/>", "旧", "{prop ffff0000-15}标题/n正文"},
        {"<help other=\"x\"/>", "旧", "旧"},
        {"<help", "旧", "旧"},
    };
    for (const HelpCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        writeTable(kHelp, c.file);
        std::string detail = c.before;
        shipped->loadDetail(detail);
        EXPECT_EQ(c.after, detail);
    }
    // This text goes through create(), so both pairs of braces must come out as angle brackets.
    writeTable(kHelp, "<help des=\"{prop ff00ff00-14}绿{b}\"/>");
    ZR_LayerStarGerHelp* help = ZR_LayerStarGerHelp::create();
    ASSERT_NE(nullptr, help);
    EXPECT_EQ("<prop ff00ff00-14>绿<b>", help->getRichBox()->getRbContent()->text);
    // Takes the test's table away, so later tests read the shipped one.
    writeTable(kHelp, nullptr);
}

}  // namespace

}  // namespace test_star_screen
