// The equipment page's star button and its first opening of a general's star
// slots against the real star-slot manager and the loopback game server: the
// page reads what the manager has applied from each reply before it.

#include "../Team/TeamScreensTestSupport.h"
#include "StarGerTestSupport.h"

#include "ZR_TextMgr.h"
#include "cocoa/CCArray.h"

#include "Game/Training/ZR_LayerStarGer.h"
#include "Game/Training/ZR_StarGerManager.h"

namespace test_star_opening {

namespace {

using zrtest::HexOf;

// Appears in the request payloads as eight bytes, 00 00 00 00 00 00 00 65.
const unsigned long long kGer = 101;

// The server's scripted answers for one click on the star button, followed by what the click must
// have led to. An empty answer means that none is prepared for that request.
struct OpeningCase
{
    const char* name;
    std::string info;      // 13802 payload
    std::string open;      // 13807 payload ("" : not answered)
    std::string activate;  // 13811 payload ("" : not answered)
    // Counted from just before the click, since the recorded frames pile up over the cases.
    size_t opens;          // 13806 frames sent
    size_t activations;    // 13810 frames sent
    bool screen;           // the star-slot screen pushed for the general
    unsigned char openNum;
    std::vector<unsigned int> openIDs;
    std::vector<std::string> lites;
};

class StarOpeningTest : public teamui::TeamScreensTest
{
protected:
    void SetUp() override
    {
        teamui::TeamScreensTest::SetUp();
        // The expected refusal text is looked up by key in the test, so the texts must be loaded
        // before the test body runs.
        ZR_TextMgr::sharedZR_TextMgr()->loadText("zh");
        addGer(kGer, 10001, 0, 20);
        lineup({{kGer, 1, {}}});
    }

    // Reads the manager directly and not the screen, so the ids can be checked in the refused
    // cases too, where no screen exists.
    std::vector<unsigned int> openIDs()
    {
        std::vector<unsigned int> out;
        cocos2d::CCArray* array = ZR_StarGerManager::getInstance()->getStarArray();
        for (unsigned int i = 0; i < array->count(); ++i)
            out.push_back(static_cast<ZR_GerStarDel*>(array->objectAtIndex(i))->getOpenID());
        return out;
    }
};

TEST_F(StarOpeningTest, PageOpensAndActivatesTheFirstSlotThenShowsTheScreen)
{
    const std::string ger = HexOf(kGer, 8);
    const std::string refused = ZR_TextMgr::getText("50000052");
    // Info with open count 0 makes the page send 13806, and a successful opening makes it send
    // 13810; with count 2 it sends neither and goes to the screen at once. When the activation is
    // refused, the opening already applied stays: open count 1 and record 1001, but no screen.
    const OpeningCase cases[] = {
        {"first opening", startest::info(0, {}), "01 01 " + startest::records({1001}),
         "01 " + startest::records({1001}), 1, 1, true, 1, {1001}, {}},
        {"slots already open", startest::info(2, {2001}), "", "", 0, 0, true, 2, {2001}, {}},
        {"opening refused", startest::info(0, {}), "02", "", 1, 0, false, 0, {}, {refused}},
        {"activation refused", startest::info(0, {}), "01 01 " + startest::records({1001}), "02", 1, 1, false, 1,
         {1001}, {refused}},
    };
    for (const OpeningCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Removes the records and open count of the previous case, which would otherwise decide
        // the path taken in this one.
        ZR_StarGerManager::destroyInstance();
        ZR_StarGerManager::getInstance();
        boxes = teamui::Boxes();
        ZR_LayerWindow* host = new ZR_LayerWindow();
        host->init();
        scene->addChild(host);
        // The scene retained the host in addChild, so giving up the reference from new leaves the
        // scene as its owner until the removal at the end of the loop.
        host->release();
        ZR_LayerGerEquipment* page = ZR_LayerGerEquipment::create((long long)kGer);
        ASSERT_NE(nullptr, page);
        host->addChild(page);
        zrtest::PumpFrames(1);

        const size_t opensBefore = payloads(13806).size(), activationsBefore = payloads(13810).size();
        const size_t infosBefore = payloads(13801).size();
        // The answers are queued before the click, so each is ready when its request arrives.
        peer->answerOnce(13801, zrtest::LoopbackGameServer::Frame(13802, zrtest::HexBytes(c.info)));
        if (!c.open.empty())
            peer->answerOnce(13806, zrtest::LoopbackGameServer::Frame(13807, zrtest::HexBytes(c.open)));
        if (!c.activate.empty())
            peer->answerOnce(13810, zrtest::LoopbackGameServer::Frame(13811, zrtest::HexBytes(c.activate)));

        page->onSuperStarClick(nullptr);
        // No frame is pumped between the click and this check, so the click itself has to show the
        // wait box.
        ASSERT_EQ(1u, boxes.waits.size());
        EXPECT_EQ(15.0f, boxes.waits[0].second);

        // Waits for either end of the sequence: the screen when all went well, or a notice when a
        // step was refused.
        ASSERT_TRUE(gerscreens::pumpUntil([&] { return child<ZR_LayerStarGer>(host) || !boxes.lites.empty(); }));
        // Gives a surplus request or a second notice time to turn up before the counts are
        // compared.
        zrtest::PumpFrames(5);

        EXPECT_EQ(c.opens, payloads(13806).size() - opensBefore);
        EXPECT_EQ(c.activations, payloads(13810).size() - activationsBefore);
        // Slot 1 and then the general. The added space matches the one HexOf leaves at the end of
        // its text.
        for (size_t i = opensBefore; i < payloads(13806).size(); ++i)
            EXPECT_EQ("01 " + ger, payloads(13806)[i] + " ");
        for (size_t i = activationsBefore; i < payloads(13810).size(); ++i)
            EXPECT_EQ("01 " + ger, payloads(13810)[i] + " ");
        ZR_LayerStarGer* screen = child<ZR_LayerStarGer>(host);
        EXPECT_EQ(c.screen, screen != nullptr);
        if (screen)
        {
            EXPECT_EQ(kGer, screen->getGerId());
            // While the screen is up the page is no longer a child of the host.
            EXPECT_EQ(nullptr, child<ZR_LayerGerEquipment>(host));
        }
        else
        {
            EXPECT_EQ(page, child<ZR_LayerGerEquipment>(host));
        }
        EXPECT_EQ(c.openNum, ZR_StarGerManager::getInstance()->getOpenNum());
        EXPECT_EQ(c.openIDs, openIDs());
        EXPECT_EQ(c.lites, boxes.lites);
        // The wait box shown before 13801 does not outlive the sequence, refused or not.
        EXPECT_EQ(1u, boxes.waits.size());
        // A lower bound, because the number of removals depends on which replies came: the manager
        // clears once for 13807 and once for 13811.
        EXPECT_GE(boxes.removals, 1);
        EXPECT_EQ(1u, payloads(13801).size() - infosBefore);
        // Closing the screen brings the page back, which then goes with its host.
        if (screen)
        {
            screen->popLayer(true);
            zrtest::PumpFrames(2);
            // The same pointer is expected, so the page must have stayed alive while it was off
            // the host.
            EXPECT_EQ(page, child<ZR_LayerGerEquipment>(host));
        }
        host->removeFromParentAndCleanup(true);
        zrtest::PumpFrames(1);
    }
}

}  // namespace

}  // namespace test_star_opening
