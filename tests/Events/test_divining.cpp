// Divining: the manager from reply fixtures (counters, FirstIn, the star soul of
// each reply), the requests it sends, and the screen on its shipped layout: its
// refusals, the busy flag, the notices after the "start" timeline, refused replies
// and the help text.

#include "GiftEventsTestSupport.h"

#include "DataFixtures.h"
#include "Game/Events/ZR_LayerDivining.h"
#include "Game/Events/ZR_LayerDiviningHelp.h"
#include "ZR_Format.h"
#include "ZR_TextMgr.h"
#include "label_nodes/CCLabelTTF.h"
#include "platform/CCFileUtils.h"
#include "sprite_nodes/CCSprite.h"

namespace test_divining {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace giftdata;
using hallTest::deliverAll;

namespace {

class DiviningTest : public GiftFixture
{
protected:
    ZR_DiviningData* data() { return ZR_DiviningData::getInstance(); }

    // The state is delivered before the screen exists, so the manager stores it and the screen
    // draws its first picture from there. A test that wants another state later sends the reply
    // again to the live screen.
    ZR_LayerDivining* screen(const Augur& state)
    {
        deliverAll(13902, AugurInfo(state));
        ZR_LayerDivining* s = ZR_LayerDivining::create();
        EXPECT_NE(nullptr, s);
        if (s)
            scene->addChild(s);
        settle(2);
        return s;
    }

    static std::string text(CCLabelTTF* label) { return label ? label->getString() : "<none>"; }
    // Looks at the node's own flag only, not at those of its parents.
    static bool shown(CCNode* node) { return node && node->isVisible(); }
};

// In order: divinations a day and those used, the state, changes allowed and used, the cost of a
// change, the star soul, its total, and the seen flag. Here 2 of 5 are used and no result is
// waiting.
const Augur kReady = {5, 2, 0, 3, 1, 50, 0, 1000, 1};
// State 1: a result of 120 star soul is waiting to be changed or collected.
const Augur kWaiting = {5, 3, 1, 3, 1, 50, 120, 1000, 1};

}  // namespace

TEST_F(DiviningTest, TheInformationReplyFillsTheCountersAndFirstIn)
{
    ZR_DiviningData* d = data();
    // True on a new manager, until a reply with a seen flag of 1 comes.
    EXPECT_TRUE(d->getFirstIn());
    deliverAll(13902, AugurInfo({5, 2, 1, 3, 1, 50, 120, 1000, 1}));
    EXPECT_EQ(5, d->getAugurTimesLimit());
    EXPECT_EQ(2, d->getAugurTimes());
    EXPECT_EQ(1, d->getAugurState());
    EXPECT_EQ(3, d->getAlterTimesLimit());
    EXPECT_EQ(1, d->getAlterTimes());
    EXPECT_EQ(50, d->getAlterCost());
    EXPECT_EQ(120, d->getStarSoul());
    EXPECT_EQ(1000, d->getStarSoulTotal());
    EXPECT_FALSE(d->getFirstIn());
    // Result 0 changes nothing, FirstIn included; a cut reply neither.
    deliverAll(13902, U8(0) + AugurInfo({9, 9, 9, 9, 9, 9, 9, 9, 0}).substr(3));
    const std::string cut = AugurInfo({9, 9, 9, 9, 9, 9, 9, 9, 0});
    // Lacks only the last byte, the seen flag. All the other values were complete, yet none of the
    // nines is stored: the reply counts as a whole or not at all.
    deliverAll(13902, cut.substr(0, cut.size() - 3));
    EXPECT_EQ(5, d->getAugurTimesLimit());
    EXPECT_FALSE(d->getFirstIn());
    // A later seen flag of 0 sets FirstIn again.
    deliverAll(13902, AugurInfo({5, 2, 1, 3, 1, 50, 120, 1000, 0}));
    EXPECT_TRUE(d->getFirstIn());
}

TEST_F(DiviningTest, EachReplyStoresItsStarSoulOnlyOnSuccess)
{
    ZR_DiviningData* d = data();
    deliverAll(13902, AugurInfo(kWaiting));
    const struct
    {
        unsigned short id;
        std::string payload;
        // Both are running values, starting from 120 and 1000. A divination and a successful
        // change set the star soul, a collect sets the total. The star soul stays 450 after the
        // collect because no screen is up in this test; with one it drops to 0, as the collect
        // test shows.
        int soul, total;
    } cases[] = {
        {13904, U8(1) + U32(300), 300, 1000},
        {13904, U8(0) + U32(999), 300, 1000},
        {13906, U8(1) + U32(450) + U32(150), 450, 1000},
        {13906, U8(2) + U32(40) + U32(50), 450, 1000},  // a failed change keeps the star soul
        {13908, U8(1) + U32(1450), 450, 1450},
        {13908, U8(3) + U32(9), 450, 1450},
    };
    for (const auto& c : cases)
    {
        deliverAll(c.id, c.payload);
        EXPECT_EQ(c.soul, d->getStarSoul()) << c.id << " " << c.payload;
        EXPECT_EQ(c.total, d->getStarSoulTotal()) << c.id << " " << c.payload;
    }
}

TEST_F(DiviningTest, TheRequestsCarryTheirKind)
{
    data()->cs_augur_info(false);
    data()->cs_augur_info(true);
    data()->cs_augur_start();
    data()->cs_augur_alter();
    data()->cs_augur_collect();
    // Whole frames: two bytes of length that count the frame itself, a zero, the id (36 4D is
    // 13901), then the payload. The last byte is 01 for false and 02 for true.
    EXPECT_EQ((std::vector<std::string>{"00 06 00 36 4D 01", "00 06 00 36 4D 02"}), sent(13901));
    EXPECT_EQ(1u, sent(13903).size());
    EXPECT_EQ(1u, sent(13905).size());
    // Without a payload the frame is just its five bytes.
    EXPECT_EQ(std::vector<std::string>{"00 05 00 36 53"}, sent(13907));
}

TEST_F(DiviningTest, TheScreenDrawsTheReadyAndTheWaitingStates)
{
    ZR_LayerDivining* s = screen(kReady);
    ASSERT_NE(nullptr, s);
    EXPECT_TRUE(shown(s->getNodeDivine()));
    EXPECT_FALSE(shown(s->getNodeChange()));
    EXPECT_FALSE(shown(s->getNodeCollect()));
    // Shows what is left, not what is used: 5 less 2.
    EXPECT_EQ("(3/5)", text(s->getDiveTime()));
    EXPECT_EQ("1000", text(s->getStarTotal()));
    EXPECT_EQ(ZR_Format::fill(ZR_TextMgr::getText("80000010"), {50}), text(s->getChangeCost()));
    EXPECT_FALSE(shown(s->getFlyingStar()));

    // The collect button needs a waiting result, and the change button needs one unused change on
    // top of that. In the last row all 5 divinations are used and the divine button is shown all
    // the same; the refusal comes at the tap.
    const struct
    {
        Augur state;
        bool change, collect, divine;
    } cases[] = {
        {kWaiting, true, true, false},
        {{5, 3, 1, 3, 3, 50, 120, 1000, 1}, false, true, false},  // no change left
        {{5, 5, 0, 3, 3, 50, 0, 1000, 1}, false, false, true},
    };
    for (const auto& c : cases)
    {
        // Sent to the screen that is already up, so each row also checks that it redraws by
        // itself.
        deliverAll(13902, AugurInfo(c.state));
        settle(2);
        EXPECT_EQ(c.change, shown(s->getNodeChange()));
        EXPECT_EQ(c.collect, shown(s->getNodeCollect()));
        EXPECT_EQ(c.divine, shown(s->getNodeDivine()));
        EXPECT_EQ(std::to_string(c.state.soul), text(s->getStarSoul()));
    }
    EXPECT_EQ("(0/5)", text(s->getDiveTime()));
}

TEST_F(DiviningTest, TheScreenRefusesADivinationWithoutTriesAndAChangeWithoutGold)
{
    ZR_LayerDivining* s = screen({5, 5, 0, 3, 1, 50, 0, 1000, 1});
    ASSERT_NE(nullptr, s);
    s->onDivineClick(nullptr, 0);
    EXPECT_EQ(std::vector<std::string>{ZR_TextMgr::getText("80000042")}, dialogs.lites);
    EXPECT_TRUE(sent(13903).empty());

    ZR_RoleData* role = ZR_RoleData::getInstance();
    // Both kinds of gold count together: 30 and 20 pay a cost of 50 exactly, while 51 is one too
    // many.
    role->setGold(30);
    role->setGoldBoune(20);
    const struct
    {
        unsigned int cost;
        // Totals since the start of the test. The second row still expects 1 request, for its tap
        // opens the box and sends nothing.
        size_t sent, boxes;
    } cases[] = {{50, 1, 0}, {51, 1, 1}};
    for (const auto& c : cases)
    {
        deliverAll(13902, AugurInfo({5, 3, 1, 3, 1, c.cost, 120, 1000, 1}));
        settle(2);
        s->onChaneLifeClick(nullptr, 0);
        EXPECT_EQ(c.sent, sent(13905).size()) << c.cost;
        EXPECT_EQ(c.boxes, dialogs.boxes.size()) << c.cost;
    }
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ(ZR_TextMgr::getText("80000040"), dialogs.boxes[0].text);
    EXPECT_EQ(ZR_TextMgr::getText("80000041"), dialogs.boxes[0].button1);
    EXPECT_EQ(ZR_TextMgr::getText("10000003"), dialogs.boxes[0].button2);
    // The box calls back on the role data, not on the screen.
    EXPECT_EQ(ZR_RoleData::getInstance(), dialogs.boxes[0].target);
}

// The reply starts the timeline and sets the busy flag. The notice and the new information request
// come only once the timeline has ended.
TEST_F(DiviningTest, AChangeShowsItsFactorAfterTheTimelineAndTapsWaitMeanwhile)
{
    ZR_LayerDivining* s = screen(kWaiting);
    ASSERT_NE(nullptr, s);
    const struct
    {
        unsigned char result;
        // In hundredths: 150 is shown as 1.5 and 50 as 0.5.
        unsigned int factor;
        const char* key;
        bool success;
    } cases[] = {{1, 150, "80000043", true}, {2, 50, "80000044", false}};
    for (const auto& c : cases)
    {
        dialogs.lites.clear();
        deliverAll(13906, U8(c.result) + U32(200) + U32(c.factor));
        EXPECT_TRUE(s->isBusy());
        EXPECT_EQ(c.success, shown(s->getNodeSuccess()));
        EXPECT_EQ(!c.success, shown(s->getNodeFail()));
        // Counted before the wait, so that exactly one more information request can be expected
        // after the timeline.
        const size_t asked = sent(13901).size();
        // All three taps fall into the timeline and have to be swallowed without a notice. That
        // nothing went out either is checked below, where the lists cover the whole test.
        s->onDivineClick(nullptr, 0);
        s->onChaneLifeClick(nullptr, 0);
        s->onCollectClick(nullptr, 0);
        EXPECT_TRUE(dialogs.lites.empty());
        // Enough frames for the timeline to run out; the screen was still busy before them.
        settle(40);
        EXPECT_FALSE(s->isBusy());
        EXPECT_EQ(std::vector<std::string>{ZR_Format::fill(ZR_TextMgr::getText(c.key), {c.factor / 100.0})},
                  dialogs.lites);
        EXPECT_EQ(asked + 1, sent(13901).size());
        EXPECT_TRUE(sent(13903).empty());
        EXPECT_TRUE(sent(13905).empty());
        EXPECT_TRUE(sent(13907).empty());
    }
    // The record is cleared in each row, so this is the notice of the last one, the failed change
    // with factor 50.
    EXPECT_NE(std::string::npos, dialogs.lites[0].find("0.5"));
}

TEST_F(DiviningTest, RefusedRepliesPlayNothingAndRedrawFromTheServer)
{
    ZR_LayerDivining* s = screen(kWaiting);
    ASSERT_NE(nullptr, s);
    ASSERT_TRUE(ZR_DiviningData::getInstance()->getStarSoul() == 120);
    // Covers the cost of 50, so the taps below get as far as the request and hide the controls;
    // with too little gold the recharge box would come instead.
    ZR_RoleData::getInstance()->setGold(100);
    // A change the server refuses: no notice, no animation, the controls come back.
    s->onChaneLifeClick(nullptr, 0);
    // The tap hides the button until an answer arrives, so each refused or broken answer has to
    // bring it back.
    EXPECT_FALSE(shown(s->getNodeChange()));
    deliverAll(13906, U8(3));
    settle(2);
    EXPECT_FALSE(s->isBusy());
    EXPECT_TRUE(shown(s->getNodeChange()));
    EXPECT_TRUE(shown(s->getNodeCollect()));
    // A refused divination or collect zeroes nothing and asks the state again.
    for (unsigned short id : {13904, 13908})
    {
        // A refused reply leads to exactly one new information request, measured against this
        // count.
        const size_t asked = sent(13901).size();
        deliverAll(id, U8(0));
        settle(20);
        EXPECT_FALSE(s->isBusy()) << id;
        EXPECT_FALSE(shown(s->getFlyingStar())) << id;
        EXPECT_EQ(120, ZR_DiviningData::getInstance()->getStarSoul()) << id;
        EXPECT_EQ(asked + 1, sent(13901).size()) << id;
    }
    // A change reply cut before its factor shows no factor and plays nothing.
    for (const std::string& reply : {U8(1) + U32(200), U8(2) + U32(200) + U8(1)})
    {
        s->onChaneLifeClick(nullptr, 0);
        EXPECT_FALSE(shown(s->getNodeChange()));
        deliverAll(13906, reply);
        settle(40);
        EXPECT_FALSE(s->isBusy());
        EXPECT_TRUE(shown(s->getNodeChange()));
        EXPECT_TRUE(shown(s->getNodeCollect()));
    }
    // Holds for the whole test, since the record is never cleared in it.
    EXPECT_TRUE(dialogs.lites.empty());
}

TEST_F(DiviningTest, ACollectFliesTheStarAndAnnouncesTheAmount)
{
    ZR_LayerDivining* s = screen(kWaiting);
    ASSERT_NE(nullptr, s);
    s->onCollectClick(nullptr, 0);
    EXPECT_FALSE(shown(s->getNodeCollect()));
    EXPECT_EQ(1u, sent(13907).size());
    // The reply carries the new total, 1000 plus the 120 collected.
    deliverAll(13908, U8(1) + U32(1120));
    EXPECT_TRUE(shown(s->getFlyingStar()));
    // The star soul is set to 0 as soon as the star takes off, on the screen and in the manager.
    EXPECT_EQ("0", text(s->getStarSoul()));
    EXPECT_EQ(0, ZR_DiviningData::getInstance()->getStarSoul());
    settle(30);
    EXPECT_FALSE(shown(s->getFlyingStar()));
    // The notice comes after the flight, when the star soul is already 0, so the 120 must have
    // been kept from before.
    EXPECT_EQ(std::vector<std::string>{ZR_Format::fill(ZR_TextMgr::getText("80000002"), {120})}, dialogs.lites);
    EXPECT_EQ("1120", text(s->getStarTotal()));
    EXPECT_EQ(1u, sent(13901).size());
}

TEST_F(DiviningTest, TheHelpTakesItsTextFromTheDataFile)
{
    // Never added to a scene, so nothing here holds it but the autorelease pool. No frame is run
    // in this test, and the pointer stays good.
    ZR_LayerDiviningHelp* shipped = ZR_LayerDiviningHelp::create();
    ASSERT_NE(nullptr, shipped);
    std::string text = "before";
    // The text is passed by reference and overwritten only when the file yields one. What was in
    // it before serves as the fallback.
    shipped->loadDetail(text);
    EXPECT_NE(std::string::npos, text.find("占卜说明"));

    const struct
    {
        const char* file;
        // The text comes from the attribute `des` alone. Without it, or when the file can't be
        // parsed, the caller's "before" stays.
        const char* text;
    } cases[] = {
        {"<help other=\"x\"/>", "before"},
        {"<help other=\"x\" des=\"说明\" des2=\"y\"/>", "说明"},
        {"not xml", "before"},
    };
    for (const auto& c : cases)
    {
        zrtest::WriteScrambledDataFile("xml/divine_help_content.xb", c.file);
        // Without the purge the lookup could go on using the cached path of the shipped file. The
        // same object can be asked again, as loadDetail reads the file on each call.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        std::string got = "before";
        shipped->loadDetail(got);
        EXPECT_EQ(c.text, got) << c.file;
    }
    // Puts the shipped text back for the tests that follow. The loop uses only EXPECT, so a failed
    // row does not skip this.
    zrtest::RemoveDataFile("xml/divine_help_content.xb");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

}  // namespace test_divining
