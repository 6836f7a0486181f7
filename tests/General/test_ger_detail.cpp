// The general detail screen and its skill rows on their shipped layouts: what
// the template and owned views show, the destinies' state, the attribute
// request 10416 and what its reply 10417 shows, tabs, closing and its panel.

#include "../Window/DialogTestSupport.h"
#include "../Window/PortraitTestSupport.h"
#include "GeneralScreenFixtures.h"
#include "GerScreenTestSupport.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketCallback.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "ZR_DescriptionCommonTable.h"

#include "GUI/CCLabelFX/CCLabelFX.h"
#include "GUI/CCScrollView/CCScrollView.h"
#include "Game/General/GerData.h"
#include "Game/General/ZR_DestinyAttribute.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/General/ZR_LayerGerDetail.h"
#include "Game/General/ZR_NodeGerCard.h"
#include "Game/General/ZR_NodeGerSkillDetail.h"
#include "Game/Item/ItemManager.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "cocoa/CCArray.h"
#include "label_nodes/CCLabelTTF.h"
#include "menu_nodes/CCMenuItemImage.h"
#include "misc_nodes/CCProgressTimer.h"
#include "sprite_nodes/CCSprite.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace test_ger_detail {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Stands in for the dialog layer and draws nothing: tests read which waits were asked for and how
// often dialogs were cleared. The blocker, lite and box calls are accepted and leave no record.
struct FakeDialogs : ZR_MessageSink {
    std::vector<std::pair<std::string, float>> waits;
    int removals = 0;
    void removeALLMessage() override { ++removals; }
    void showWait(const char* text, float seconds, CCObject*, SEL_CallFunc, CCPoint*) override
    {
        // A null text is stored as an empty string, because building a std::string from a null
        // pointer is undefined.
        waits.push_back({text ? text : "", seconds});
    }
    void showBlocker(float) override {}
    void showLite(const char*) override {}
    void showBox(const char*, const char*, const char*, const char*, CCObject*, SEL_MenuHandler, SEL_MenuHandler,
                 CCPoint*) override
    {
    }
};

// The screen with its bound members in reach.
class ProbeDetail : public ZR_LayerGerDetail {
public:
    // The short argument picks the init overload that shows a general type from the tables. The
    // creation reference goes to the autorelease pool, so the caller must add the screen to a
    // parent, or retain it, before the pool drains.
    static ProbeDetail* forType(short type)
    {
        ProbeDetail* screen = new ProbeDetail();
        screen->init(type);
        screen->autorelease();
        return screen;
    }
    // The cast to long long picks the init overload that takes a general's id rather than a type.
    // Ownership is as in forType.
    static ProbeDetail* forGeneral(unsigned long long uid)
    {
        ProbeDetail* screen = new ProbeDetail();
        screen->init((long long)uid);
        screen->autorelease();
        return screen;
    }
    // A label the layout did not bind reads as "<unbound>", so a missing binding shows up as a
    // readable mismatch instead of a crash.
    std::string text(CCLabelTTF* label) const { return label ? label->getString() : "<unbound>"; }
    std::string name() const { return m_pGerName ? m_pGerName->getString() : "<unbound>"; }
    std::string level() const { return text(m_pTextLevel); }
    std::string attack() const { return text(m_pTextAttack); }
    std::string life() const { return text(m_pTextLife); }
    std::string talent() const { return text(m_pTalent); }
    std::string description() const { return text(m_pdiscribe); }
    // n is the attribute number from 1 to 16, as the server and the talents count them;
    // attribute(16) reads array index 15.
    std::string attribute(int n) const { return text(m_pAttribute[n - 1]); }
    // kind 0 is the name, 1 the requirement and any other value the effect text. The slot i counts
    // from 0 to 4, unlike attribute() and star(), which count from 1.
    CCLabelTTF* destinyLabel(int kind, int i) const
    {
        return kind == 0 ? m_pDestinyName[i] : (kind == 1 ? m_pDestinyNeed[i] : m_pDestinyDetail[i]);
    }
    CCSprite* star(int n) const { return m_pStar[n - 1]; }
    CCProgressTimer* expBar() const { return m_pExpTimer; }
    CCProgressTimer* rankBar() const { return m_pQualityTimer; }
    // Tabs are numbered 0 skills, 1 destinies, 2 attributes and 3 description; page() and
    // tabButton() share this numbering.
    CCNode* page(int tab) const { return m_pPages[tab]; }
    CCMenuItemImage* tabButton(int tab) const { return m_pItem[tab]; }
    CCNode* skillArea() const { return m_pSkillScoller; }
    CCNode* cardPlace() const { return gerCard; }
    // True when the layout has filled the label, star, button, bar and node members listed here.
    // One null is enough to fail, so a renamed member in the layout is caught before the tests
    // that read through it.
    bool allBound() const
    {
        for (int i = 0; i < 7; ++i)
            if (!m_pStar[i]) return false;
        for (int i = 0; i < 5; ++i)
            if (!m_pDestinyName[i] || !m_pDestinyNeed[i] || !m_pDestinyDetail[i]) return false;
        for (int i = 0; i < 16; ++i)
            if (!m_pAttribute[i]) return false;
        for (int i = 0; i < 4; ++i)
            if (!m_pItem[i]) return false;
        return m_pGerName && m_pTalent && m_pTextLevel && m_pTextLife && m_pTextAttack && gerCard && m_pdiscribe &&
               m_pNodeDiscribe && m_pNodeAttruite && m_pNodeDestiny && m_pNodeSkill && m_pSkillScoller &&
               m_pExpTimer && m_pQualityTimer;
    }
    // The skill rows in the list, top (slot 0) first.
    std::vector<ZR_NodeGerSkillDetail*> skillRows() const
    {
        // Collects the rows through the node tree, as the screen offers no list of its own. It
        // relies on the scroll view being the last child of the skill area; if another node is
        // there, the cast gives null and the result is empty.
        std::vector<ZR_NodeGerSkillDetail*> rows;
        CCScrollView* scroll = m_pSkillScoller && m_pSkillScoller->getChildren()
                                   ? dynamic_cast<CCScrollView*>(m_pSkillScoller->getChildren()->lastObject())
                                   : nullptr;
        CCNode* container = scroll ? scroll->getContainer() : nullptr;
        CCArray* children = container ? container->getChildren() : nullptr;
        // The container holds the lowest row first, so each row found is put at the front and slot
        // 0 ends up at index 0. Children that are not skill rows are passed over.
        for (unsigned int i = 0; children && i < children->count(); ++i)
            if (ZR_NodeGerSkillDetail* row = dynamic_cast<ZR_NodeGerSkillDetail*>(children->objectAtIndex(i)))
                rows.insert(rows.begin(), row);
        return rows;
    }
};

bool sameColour(const ccColor3B& a, const ccColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// Grey marks a skill or destiny that is not active, yellow one that is, and red the extra stars
// gained by rank.
const ccColor3B kGrey = {200, 200, 200};
const ccColor3B kYellow = {255, 255, 0};
const ccColor3B kRed = {255, 0, 0};

// Counts the reply callbacks registered for one message id and one owner. The owner is compared by
// address and not dereferenced, so the address of an object that is already gone may be passed.
int registrations(CCObject* owner, int id)
{
    int n = 0;
    CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i) {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        if (cb->getProto() == id && cb->getOwner() == owner) ++n;
    }
    return n;
}

// Returns the frames with this id that the server has received. A marker request is sent first and
// awaited as the last frame; one connection keeps its order, so requests sent earlier have arrived
// by then. This lets a test prove that nothing was sent without sleeping for a fixed time.
std::vector<Bytes> requestsWithId(LoopbackGameServer& server, unsigned short id)
{
    // Raised before use, so the first marker is 3, and each call gets a new one: the marker of an
    // earlier call cannot end the wait too soon.
    static unsigned char marker = 2;
    const unsigned char mark = ++marker;
    SendRequest(mark);
    // EXPECT is used because a fatal ASSERT needs a function returning void. After a timeout the
    // failure is noted and the frames received so far are still searched.
    EXPECT_TRUE(WaitUntil([&] {
        std::vector<Bytes> frames = server.frames();
        return !frames.empty() && frames.back().size() >= 5 && frames.back()[3] == 0 && frames.back()[4] == mark;
    }));
    std::vector<Bytes> found;
    // The id stands in bytes 3 and 4, high byte first: 28 B0 gives 0x28B0 = 10416. The size test
    // must come first, as a shorter frame has no such bytes.
    for (const Bytes& f : server.frames())
        if (f.size() >= 5 && ((f[3] << 8) | f[4]) == id) found.push_back(f);
    return found;
}

// Values in the reply's order 11, 12, 7, 8, 9, 10, 13, 14, 15, 16, 3, 4, 5, 6:
// 11 = 5, 12 = -2, 7 = 30, 8 = 40, 9 = 50, 10 = 60, 13 = 1250, 14 = 300,
// 15 = 70, 16 = 80, 3 = 333, 4 = 44, 5 = 55, 6 = 66.
const char* const kDetailValues =
    "00 05 FF FE 00 1E 00 28 00 32 00 3C 04 E2 01 2C 00 46 00 50 01 4D 00 2C 00 37 00 42";

// Builds the stage, tables and singletons anew for each test. Tests add generals to the roster,
// put some in the lineup, and then open a screen, which reads that state while it is being built.
class GerDetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SocketConnection::setStartDelay(0);
        // The stage must exist before the scene and the screens are made, and TearDown takes it
        // down last.
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        ZR_Message::setSink(&dialogs);
        ZR_RoleData::getInstance()->setLevel(30);
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        // Rosters and lineups left by an earlier test are dropped before the tables are loaded;
        // the other way round, the reset would also throw away tables held by the manager.
        ZR_GerManager::destroyInstance();
        ZR_TeamData::destroyInstance();
        LoadGeneralScreenTables();
        scene = zr_test::presentEmptyScene();
        // The fixture keeps its own reference, so the pointer stays valid until TearDown releases
        // it, whatever happens to the running scene.
        scene->retain();
    }
    void TearDown() override
    {
        // Screens are cleaned up first, while the sink, managers and socket client they use still
        // exist. Destroying the client earlier would take away the callback list in which they are
        // registered.
        scene->removeAllChildrenWithCleanup(true);
        scene->release();
        // The sink points at a member of this fixture, so it is unset before the fixture is
        // destroyed.
        ZR_Message::setSink(nullptr);
        ZR_TeamData::destroyInstance();
        ZR_GerManager::destroyInstance();
        SocketClient::destroyInstance();
        stage.reset();
    }

    // Adds an owned general with attack 321 and HP 4321, far from the 100 and 1000 of type 901, so
    // a test can tell whether a label came from the general or from its template. The pointer
    // returned is borrowed: after the release below, the roster holds the reference.
    GerData* addGeneral(unsigned long long uid, unsigned short type, unsigned short quality, unsigned short level,
                        unsigned long long exp = 0)
    {
        GerData* general = new GerData();
        general->setGerID(uid);
        general->setGerTypeID(type);
        general->setGerQuallity(quality);
        general->setGerLevel(level);
        general->setGerAttack(321);
        general->setGerHpMax(4321);
        general->setGerExp(exp);
        ZR_GerManager::getInstance()->getGerDataArray()->addObject(general);
        general->release();
        return general;
    }
    // Puts a general in a team place, or empties the place when given null. The place holds a
    // reference of its own, so a general can outlive its removal from the roster.
    void standInLineup(int position, GerData* general)
    {
        TeamDataStruct* member = ZR_TeamData::getInstance()->getTeamMemberByIndex(position);
        // The new general is retained before the old one is released; if both are the same object,
        // the reverse order could destroy it in between.
        CC_SAFE_RETAIN(general);
        CC_SAFE_RELEASE(member->ger);
        member->ger = general;
    }
    ProbeDetail* open(ProbeDetail* screen)
    {
        scene->addChild(screen, 4);
        return screen;
    }
    // Saves a picture of the whole scene when ZR_KEEP_RENDERS begins with 1, and otherwise does
    // nothing. No test result depends on it.
    void keep(CCNode* node, const std::string& name)
    {
        const char* keepRenders = getenv("ZR_KEEP_RENDERS");
        // An unset variable gives a null pointer, so that is checked before its first character is
        // read.
        if (keepRenders && *keepRenders == '1')
            zr_image_compare::savePng(renderPicture(scene),
                                      zr_image_compare::outputFolder("general-renders-out") + "/" + name + ".png");
        (void)node;
    }

    // Held by pointer so that SetUp and TearDown choose when the stage is built and taken down,
    // rather than the fixture's constructor and destructor.
    std::unique_ptr<zr_test::ScopedStage> stage;
    FakeDialogs dialogs;
    CCScene* scene = nullptr;
};

TEST_F(GerDetailTest, TemplateViewShowsTheTypeAtLevelOneFromItsTables)
{
    ProbeDetail* screen = open(ProbeDetail::forType(901));
    EXPECT_TRUE(screen->allBound());
    // With no owned general behind it, the view reports the id with all 64 bits set.
    EXPECT_EQ(~0ULL, screen->getGerUID());
    EXPECT_EQ("甲将", screen->name());
    EXPECT_EQ("等级 : 1", screen->level());
    EXPECT_EQ("攻击 : 100", screen->attack());
    EXPECT_EQ("生命 : 1000", screen->life());
    EXPECT_EQ("甲将，试阵之将。", screen->description());
    // Types 1 and 2 stay out of the talent line; 13 is a percentage.
    EXPECT_EQ("天赋：命中 +120 吸血 +15% ", screen->talent());
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(n <= 3, screen->star(n)->isVisible()) << n;
    // A template has neither experience nor rank, so both bars stand at zero.
    EXPECT_EQ(0.0f, screen->expBar()->getPercentage());
    EXPECT_EQ(0.0f, screen->rankBar()->getPercentage());

    // Attributes keep their captions; 3-16 come from the talents.
    EXPECT_EQ("攻击:100", screen->attribute(1));
    EXPECT_EQ("生命:1000", screen->attribute(2));
    // The same 120 as in the talent line above: in this view attribute 3 is filled from the
    // talents. Attribute 5 has no talent and shows 0, and a percentage without one shows 0%.
    EXPECT_EQ("命中:120", screen->attribute(3));
    EXPECT_EQ("暴击:0", screen->attribute(5));
    EXPECT_EQ("吸血:15%", screen->attribute(13));
    EXPECT_EQ("反伤:0%", screen->attribute(14));

    // Destinies: five slots of six listed, a missing one blank, all grey.
    const char* names[5] = {"同袍", "故交", "神兵", "  ", "远亲"};
    const char* needs[5] = {"同乙将组队", "同,乙将组队", "装备青锋剑", "  ", "同组队"};
    const char* details[5] = {"攻击加成 +5%暴击 +40 ", "吸血 +3%", "", "  ", ""};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(names[i], screen->text(screen->destinyLabel(0, i))) << i;
        EXPECT_EQ(needs[i], screen->text(screen->destinyLabel(1, i))) << i;
        EXPECT_EQ(details[i], screen->text(screen->destinyLabel(2, i))) << i;
        // Slot 3 is the blank one. Its texts are two spaces, so no colour is expected of it.
        if (i != 3)
            for (int kind = 0; kind < 3; ++kind)
                EXPECT_TRUE(sameColour(kGrey, screen->destinyLabel(kind, i)->getColor())) << i << " " << kind;
    }

    // The attributes tab opens at once, with no request.
    screen->onNodeAttributeClick(nullptr);
    // Tab 2 opens in the same call, although this test has no server connected; a request would
    // have shown up as a wait text and a registered callback.
    EXPECT_EQ(2, screen->getCurrentTab());
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_EQ(0, registrations(screen, 10417));
}

TEST_F(GerDetailTest, SkillListStacksTheFilledSlotsWithSlotZeroOnTop)
{
    ProbeDetail* screen = open(ProbeDetail::forType(901));
    std::vector<ZR_NodeGerSkillDetail*> rows = screen->skillRows();
    // Four rows for seven slots: empty slots take no row, so a row's index here is not its slot
    // number. The check is fatal because the lines below index up to 3.
    ASSERT_EQ(4u, rows.size());
    EXPECT_EQ("普通攻击：猛击", screen->text(rows[0]->getSkillName()));
    EXPECT_EQ("必杀技能：雷霆", screen->text(rows[1]->getSkillName()));
    EXPECT_EQ("登场技能：先登", screen->text(rows[2]->getSkillName()));
    EXPECT_EQ("圣将技能：圣威", screen->text(rows[3]->getSkillName()));
    // A template counts as quality 0, which lights slots 0 and 1. The third row belongs to a later
    // slot and stays grey.
    EXPECT_TRUE(sameColour(kYellow, rows[1]->getSkillName()->getColor()));
    EXPECT_TRUE(sameColour(kGrey, rows[2]->getSkillName()->getColor()));
    // Slot 0 stands above the others on the screen.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_GT(rows[i - 1]->convertToWorldSpace(CCPointZero).y, rows[i]->convertToWorldSpace(CCPointZero).y);
    // Rows of the first screenful lie inside the list area.
    CCRect area = worldBox(screen->skillArea());
    // The rectangle has no size, so what is tested is the lower left corner of the top row and not
    // its full extent.
    EXPECT_TRUE(within(CCRect(rows[0]->convertToWorldSpace(CCPointZero).x, rows[0]->convertToWorldSpace(CCPointZero).y,
                              0, 0),
                       area));
    keep(screen, "general_detail_template");
}

// Walks the seven slots through the qualities where something changes. It uses no fixture, so it
// builds the stage and tables and clears the manager by itself.
TEST(SkillRowTest, QualityLightsTheSlotsItUnlocks)
{
    zr_test::ScopedStage stage(zr_test::portraitStage());
    UseShippedResources();
    LoadGeneralScreenTables();
    struct Case {
        unsigned char quality;
        const char* lit;  // slots 0-6 drawn yellow
    };
    // Slots 0 and 1 are lit from the start; the others follow at 2, 5, 10, 15 and 20. Quality 9
    // gives the same row as 5, which shows that slot 4 waits for 10.
    const Case cases[] = {{0, "1100000"}, {2, "1110000"}, {5, "1111000"}, {9, "1111000"},
                          {10, "1111100"}, {15, "1111110"}, {20, "1111111"}};
    // The texts match the thresholds: each rank spans ten qualities, so the second rank begins at
    // 10, its +5 is 15, and the third begins at 20. Slots 0 and 1 have no condition to write.
    const char* conditions[7] = {"", "", "武将+2激活", "武将+5激活", "完成[封神]激活", "武将[神]+5激活", "完成[封圣]激活"};
    for (const Case& c : cases)
    {
        for (int slot = 0; slot < 7; ++slot)
        {
            ZR_NodeGerSkillDetail* row = ZR_NodeGerSkillDetail::create((unsigned char)slot, 9001, c.quality);
            ASSERT_NE(nullptr, row);
            ASSERT_NE(nullptr, row->getSkillName());
            // One colour is expected for the name, the description and the condition, so a row is
            // lit or grey as a whole.
            const ccColor3B want = c.lit[slot] == '1' ? kYellow : kGrey;
            EXPECT_TRUE(sameColour(want, row->getSkillName()->getColor())) << (int)c.quality << " " << slot;
            EXPECT_TRUE(sameColour(want, row->getSkillDes()->getColor())) << (int)c.quality << " " << slot;
            EXPECT_TRUE(sameColour(want, row->getSkillActivity()->getColor())) << (int)c.quality << " " << slot;
            // The condition stays written once the skill is unlocked.
            EXPECT_STREQ(conditions[slot], row->getSkillActivity()->getString());
            EXPECT_STREQ("对单体造成伤害。", row->getSkillDes()->getString());
        }
    }
    // An unknown skill keeps the layout's texts and colours.
    ZR_NodeGerSkillDetail* unknown = ZR_NodeGerSkillDetail::create(3, 424242, 20);
    ASSERT_NE(nullptr, unknown);
    EXPECT_STREQ("技能", unknown->getSkillName()->getString());
    EXPECT_TRUE(sameColour(kGrey, unknown->getSkillName()->getColor()));
    // The row keeps a height even without a skill.
    EXPECT_GT(unknown->getUnitSize().height, 0.0f);
    // No TearDown runs for this test, so the tables are dropped here to keep them out of the next
    // one.
    ZR_GerManager::destroyInstance();
}

TEST_F(GerDetailTest, OwnedGeneralInTheLineupLightsItsDestiniesAndRankStars)
{
    addGeneral(77, 901, 15, 2, 150);
    standInLineup(0, ZR_GerManager::getInstance()->getGerDataByUID(77));
    // Type 902 is the partner that the first destiny of type 901 asks for, so it takes a place
    // beside general 77.
    standInLineup(1, addGeneral(78, 902, 0, 1));
    ProbeDetail* screen = open(ProbeDetail::forGeneral(77));
    // The ULL suffix makes the argument a general's id; the manager's other form of this call
    // takes a type and a rank.
    EXPECT_EQ(ZR_GerManager::getInstance()->getGerRealName(77ULL), screen->name());
    EXPECT_EQ("等级 : 2", screen->level());
    // 321 and 4321 are the values set on the general, not the template's 100 and 1000.
    EXPECT_EQ("攻击 : 321", screen->attack());
    EXPECT_EQ("生命 : 4321", screen->life());
    // Three stars and a red fourth for a god-rank general.
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(n <= 4, screen->star(n)->isVisible()) << n;
    EXPECT_TRUE(sameColour(kRed, screen->star(4)->getColor()));
    // Rank bar: 15 % 10 = 5 of 9.
    EXPECT_NEAR(5.0f / 9.0f * 100.0f, screen->rankBar()->getPercentage(), 0.01f);
    // The destiny with the general standing beside it is lit; the one needing
    // a general that is not there stays grey.
    EXPECT_TRUE(sameColour(kYellow, screen->destinyLabel(0, 0)->getColor()));
    EXPECT_TRUE(sameColour(kYellow, screen->destinyLabel(2, 0)->getColor()));
    EXPECT_TRUE(sameColour(kGrey, screen->destinyLabel(0, 4)->getColor()));
    // Skills up to slot 5 are unlocked at quality 15.
    std::vector<ZR_NodeGerSkillDetail*> rows = screen->skillRows();
    // At quality 15 slots 0 to 5 are lit, so the grey fourth row must be slot 6, which needs 20.
    ASSERT_EQ(4u, rows.size());
    EXPECT_TRUE(sameColour(kYellow, rows[2]->getSkillName()->getColor()));
    EXPECT_TRUE(sameColour(kGrey, rows[3]->getSkillName()->getColor()));
    // Server form of the attributes before any reply: 0.
    EXPECT_EQ("命中:0", screen->attribute(3));
    EXPECT_EQ("吸血:0%", screen->attribute(13));
    screen->onNodeDestinyClick(nullptr);
    keep(screen, "general_detail_destinies");
}

// Quality 20 adds two red stars to the two that type 902 has, and the experience bar is measured
// between the thresholds of the current level.
TEST_F(GerDetailTest, SaintRankShowsTwoRedStarsAndTheExperienceBarFollowsTheLevelSteps)
{
    ZR_GerManager* manager = ZR_GerManager::getInstance();
    GerData* general = addGeneral(90, 902, 20, 1);
    // For a level 1 general the bar runs from getExpByLevel(0) to getExpByLevel(1).
    const unsigned long long low = manager->getExpByLevel(0);
    const unsigned long long high = manager->getExpByLevel(1);
    // A quarter of the way up. The integer division may lose a little, which the tolerance of 1
    // percent below allows for.
    general->setGerExp(low + (high - low) / 4);
    ProbeDetail* screen = open(ProbeDetail::forGeneral(90));
    for (int n = 1; n <= 7; ++n)
        EXPECT_EQ(n <= 4, screen->star(n)->isVisible()) << n;
    EXPECT_TRUE(sameColour(kRed, screen->star(3)->getColor()));
    EXPECT_TRUE(sameColour(kRed, screen->star(4)->getColor()));
    // If the table gives no rise between the two levels, the expected bar is 0: there is no span
    // to divide by.
    if (high > low)
        EXPECT_NEAR(25.0f, screen->expBar()->getPercentage(), 1.0f);
    else
        EXPECT_EQ(0.0f, screen->expBar()->getPercentage());
    // 20 % 10 = 0, so a rank just reached starts with an empty bar.
    EXPECT_EQ(0.0f, screen->rankBar()->getPercentage());
}

// The same type as in the lineup test, but standing in no team place. Its attributes come from the
// talents, its destinies stay grey, and the attributes tab opens without a request.
TEST_F(GerDetailTest, GeneralOutsideTheTeamUsesItsTalentsAndAsksNothing)
{
    addGeneral(55, 901, 3, 5);
    ProbeDetail* screen = open(ProbeDetail::forGeneral(55));
    EXPECT_EQ("命中:120", screen->attribute(3));
    EXPECT_EQ("吸血:15%", screen->attribute(13));
    EXPECT_TRUE(sameColour(kGrey, screen->destinyLabel(0, 0)->getColor()));
    screen->onNodeAttributeClick(nullptr);
    EXPECT_EQ(2, screen->getCurrentTab());
    EXPECT_TRUE(dialogs.waits.empty());
    EXPECT_EQ(0, registrations(screen, 10417));
}

TEST_F(GerDetailTest, AttributesOfALineupGeneralComeFromTheServer)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    // Each byte of this id is different, so a wrong byte order or a cut to 32 bits would show in
    // the request below.
    GerData* general = addGeneral(0x0102030405060708ULL, 901, 1, 3);
    // Being in the lineup is what makes the attributes tab ask the server instead of using the
    // talents.
    standInLineup(2, general);
    ProbeDetail* screen = open(ProbeDetail::forGeneral(0x0102030405060708ULL));
    screen->onNodeAttributeClick(nullptr);
    ASSERT_EQ(1u, dialogs.waits.size());
    EXPECT_EQ("读取武将详细信息", dialogs.waits[0].first);
    EXPECT_EQ(600.0f, dialogs.waits[0].second);
    // The click alone does not change the tab: the screen stays on the skills until the matching
    // reply arrives.
    EXPECT_EQ(0, screen->getCurrentTab());
    EXPECT_EQ(1, registrations(screen, 10417));
    std::vector<Bytes> sent = requestsWithId(server, 10416);
    ASSERT_EQ(1u, sent.size());
    // 00 0D is the length, 13, counting its own two bytes; 28 B0 is request 10416; the last eight
    // bytes are the general's id, high byte first.
    EXPECT_EQ("00 0D 00 28 B0 01 02 03 04 05 06 07 08", ToHex(sent[0]));

    // A reply for another general leaves the screen waiting.
    DeliverReply(screen, callfuncND_selector(ZR_LayerGerDetail::onServerMsgRecv), 10417,
                 std::string("00 00 00 00 00 00 00 09 ") + kDetailValues);
    EXPECT_EQ(0, screen->getCurrentTab());
    EXPECT_EQ(1, registrations(screen, 10417));

    // Counted from here, so that the check below sees the removal caused by this reply alone.
    const int removals = dialogs.removals;
    DeliverReply(screen, callfuncND_selector(ZR_LayerGerDetail::onServerMsgRecv), 10417,
                 std::string("01 02 03 04 05 06 07 08 ") + kDetailValues);
    EXPECT_EQ(removals + 1, dialogs.removals);
    EXPECT_EQ(2, screen->getCurrentTab());
    EXPECT_TRUE(screen->page(2)->isVisible());
    EXPECT_FALSE(screen->page(0)->isVisible());
    EXPECT_EQ(0, registrations(screen, 10417));
    // Attributes 1 and 2 are not in the reply; attack still comes from the general itself.
    EXPECT_EQ("攻击:321", screen->attribute(1));
    EXPECT_EQ("命中:333", screen->attribute(3));
    // FF FE is read as a signed 16-bit number, so it shows -2 and not 65534.
    EXPECT_EQ("生命值:-2", screen->attribute(12));
    EXPECT_EQ("攻击力:5", screen->attribute(11));
    // Percentages arrive in hundredths and the division drops the rest: 1250 gives 12, not 12.5,
    // and 300 gives 3.
    EXPECT_EQ("吸血:12%", screen->attribute(13));  // 1250 / 100
    EXPECT_EQ("反伤:3%", screen->attribute(14));
    EXPECT_EQ("初始怒气:80", screen->attribute(16));
    // The 28 value bytes hold 14 two-byte numbers, and they are stored on the general rather than
    // on the screen. That is why the second visit below can show them.
    EXPECT_EQ(14u, general->getOnlineAttribute()->count());
    keep(screen, "general_detail_attributes");

    // A second visit shows the kept values at once.
    scene->removeChild(screen, true);
    ProbeDetail* again = open(ProbeDetail::forGeneral(0x0102030405060708ULL));
    EXPECT_EQ("吸血:12%", again->attribute(13));
    again->onNodeAttributeClick(nullptr);
    EXPECT_EQ(2, again->getCurrentTab());
    EXPECT_EQ(1u, dialogs.waits.size());
    // Still the one request of the first visit; the helper sends a fresh marker, so a second
    // request could not go unnoticed.
    EXPECT_EQ(1u, requestsWithId(server, 10416).size());
}

TEST_F(GerDetailTest, ShortReplyIsDroppedWholeAndFreesTheScreen)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    GerData* general = addGeneral(12, 901, 0, 1);
    standInLineup(0, general);
    ProbeDetail* screen = open(ProbeDetail::forGeneral(12));
    screen->onNodeAttributeClick(nullptr);
    const int removals = dialogs.removals;
    // The id 0x0C = 12 matches, but three of the fourteen values follow. None of them may be used,
    // yet the wait must end and the callback must go, or the player would stay behind the wait.
    DeliverReply(screen, callfuncND_selector(ZR_LayerGerDetail::onServerMsgRecv), 10417,
                 "00 00 00 00 00 00 00 0C 00 05 FF FE 00 1E");
    EXPECT_EQ(removals + 1, dialogs.removals);
    EXPECT_EQ(0, screen->getCurrentTab());
    EXPECT_EQ(0u, general->getOnlineAttribute()->count());
    EXPECT_EQ("命中:0", screen->attribute(3));
    EXPECT_EQ(0, registrations(screen, 10417));
}

TEST_F(GerDetailTest, GeneralGoneWhileWaitingAndScreenClosedWhileWaiting)
{
    LoopbackGameServer server;
    ASSERT_TRUE(ConnectClient(server));
    standInLineup(0, addGeneral(31, 901, 0, 1));
    ProbeDetail* screen = open(ProbeDetail::forGeneral(31));
    // Holds the screen across the steps below so that it can be read after the reply.
    screen->retain();
    screen->onNodeAttributeClick(nullptr);
    ASSERT_EQ(1, registrations(screen, 10417));
    // The roster drops the general before the reply: the values still show.
    standInLineup(0, nullptr);
    // The lineup's reference went in the line before and this drops the roster's, so the general
    // is gone when the reply for id 0x1F = 31 arrives. The screen must work from the id it kept.
    ZR_GerManager::getInstance()->getGerDataArray()->removeAllObjects();
    DeliverReply(screen, callfuncND_selector(ZR_LayerGerDetail::onServerMsgRecv), 10417,
                 std::string("00 00 00 00 00 00 00 1F ") + kDetailValues);
    EXPECT_EQ("命中:333", screen->attribute(3));
    EXPECT_EQ(2, screen->getCurrentTab());
    screen->release();

    // Closed while a request is out: no reply reaches it any more.
    standInLineup(1, addGeneral(32, 901, 0, 1));
    ProbeDetail* other = open(ProbeDetail::forGeneral(32));
    other->onNodeAttributeClick(nullptr);
    ASSERT_EQ(1, registrations(other, 10417));
    // Keeps the closed screen alive long enough to look at its parent; without it that read could
    // touch a destroyed object.
    other->retain();
    other->onCloseClicked(nullptr, 0);
    EXPECT_EQ(nullptr, other->getParent());
    // After the release this is an address to compare with and must not be dereferenced. Once the
    // pool has let go of the screen, no callback may still name it as owner.
    CCObject* raw = other;
    other->release();
    PumpFrames(1);  // the autorelease pool lets go of it
    EXPECT_EQ(0, registrations(raw, 10417));
}

TEST_F(GerDetailTest, TabsSwapPagesAndButtonFrames)
{
    ProbeDetail* screen = open(ProbeDetail::forType(902));
    EXPECT_TRUE(screen->page(0)->isVisible());
    for (int t = 1; t < 4; ++t)
        EXPECT_FALSE(screen->page(t)->isVisible());
    // Tab 0 is already open, so the change is refused with false.
    EXPECT_FALSE(screen->changeByIndex(0));
    // Looked up after the screen has opened. Both frames must exist, or the comparisons below
    // would prove nothing.
    CCSpriteFrame* select = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("selectItem");
    CCSpriteFrame* normal = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("normalItem");
    ASSERT_NE(nullptr, select);
    ASSERT_NE(nullptr, normal);
    // Tells whether a tab button's normal image shows the given frame; an image that is not a
    // sprite counts as not showing it.
    auto shows = [&](int tab, CCSpriteFrame* frame) {
        CCSprite* image = dynamic_cast<CCSprite*>(screen->tabButton(tab)->getNormalImage());
        return image && image->isFrameDisplayed(frame);
    };
    EXPECT_TRUE(shows(0, select));
    screen->onNodeDestinyClick(nullptr);
    EXPECT_EQ(1, screen->getCurrentTab());
    EXPECT_TRUE(screen->page(1)->isVisible());
    EXPECT_FALSE(screen->page(0)->isVisible());
    EXPECT_TRUE(shows(1, select));
    EXPECT_TRUE(shows(0, normal));
    screen->onNodeDiscribeClick(nullptr);
    EXPECT_EQ(3, screen->getCurrentTab());
    EXPECT_TRUE(screen->page(3)->isVisible());
    screen->onNodeSkillClick(nullptr);
    EXPECT_EQ(0, screen->getCurrentTab());
    // Extra numbered members of a layout are not taken.
    CCLabelTTF* extra = CCLabelTTF::create("x", "Helvetica", 10);
    // Each name is one past the end of its array. Destinies, attributes and stars are numbered
    // from 1, but the buttons from 0, so m_pItem4 would be the fifth of four. Accepting one would
    // mean writing outside the member array.
    EXPECT_FALSE(screen->onAssignCCBMemberVariable(screen, "destiny_name6", extra));
    EXPECT_FALSE(screen->onAssignCCBMemberVariable(screen, "attribute17", extra));
    EXPECT_FALSE(screen->onAssignCCBMemberVariable(screen, "m_pStar8", extra));
    EXPECT_FALSE(screen->onAssignCCBMemberVariable(screen, "m_pItem4", extra));
}

TEST_F(GerDetailTest, NothingBeneathShowsThroughThePanel)
{
    addGeneral(5, 902, 2, 1);
    ProbeDetail* screen = open(ProbeDetail::forGeneral(5));
    zr_test::runFrame(0.0f);
    CCScale9Sprite* panel = panelOf(screen);
    ASSERT_NE(nullptr, panel);
    // Makes sure a large panel was found; a tiny one could pass the pixel check without covering
    // the detail.
    EXPECT_GE(worldBox(panel).size.height, 400.0f) << "the panel behind the whole detail";
    EXPECT_EQ(0, seeThroughPixels(screen, worldBox(panel)));
}

TEST_F(GerDetailTest, TakesTheTapsMeantForTheScreenBeneathAndAnswersItsOwn)
{
    // A menu of the screen beneath, as the role header's.
    window_test::MenuBeneath beneath;
    beneath.addTo(scene, 30, 460);
    zr_test::runFrame(0.0f);
    window_test::Finger finger;
    // The menu is tapped once with nothing above it. This proves that it can be reached, so an
    // unchanged count later means that the detail took the tap.
    finger.tap(30, 460);
    ASSERT_EQ(1, beneath.taps);

    addGeneral(5, 902, 2, 1);
    ProbeDetail* screen = open(ProbeDetail::forGeneral(5));
    zr_test::runFrame(0.0f);
    // The place of the menu beneath, the middle of the screen and a corner: taps are held back
    // over the whole stage and not just over the detail's own buttons.
    for (const CCPoint& at : {CCPoint(30, 460), CCPoint(160, 240), CCPoint(5, 5)}) finger.tap(at.x, at.y);
    EXPECT_EQ(1, beneath.taps) << "a tap went through the detail";

    // Holding taps back from what lies beneath must not keep them from the detail's own buttons.
    finger.tap(screen->tabButton(1));
    EXPECT_EQ(1, screen->getCurrentTab()) << "the detail's own tab does not answer";
}

TEST_F(GerDetailTest, CardStandsAtItsPlaceAndCloseRemovesTheScreen)
{
    addGeneral(5, 902, 2, 1);
    ProbeDetail* screen = open(ProbeDetail::forGeneral(5));
    ZR_NodeGerCard* card = nullptr;
    // The card is added beside its place node rather than inside it, so the search goes through
    // the parent's children. Sharing one parent is also what makes the two positions comparable
    // below.
    CCArray* siblings = screen->cardPlace()->getParent()->getChildren();
    for (unsigned int i = 0; i < siblings->count(); ++i)
        if (ZR_NodeGerCard* c = dynamic_cast<ZR_NodeGerCard*>(siblings->objectAtIndex(i))) card = c;
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(5ULL, card->getGerID());
    EXPECT_TRUE(card->getPosition().equals(screen->cardPlace()->getPosition()));
    EXPECT_EQ(4, screen->getZOrder());
    screen->onCloseClicked(nullptr, 0);
    // The detail was the scene's one child, so an empty scene means it has removed itself.
    EXPECT_EQ(0u, scene->getChildrenCount());
}

}  // namespace

}  // namespace test_ger_detail
