// The demo server's answers to the three opening requests, decoded by the
// managers as the loading scene's replies are: every reply whole, the three events
// open; then the treasure house's own requests, each answered whole.

#include "TimedEventsFixtures.h"

#include "../Role/HubScreensTestSupport.h"

#include "Scenario.h"

#include <functional>

#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"

namespace test_timed_events_demo {

// Loads the demo scenario, asks its responder for each answer in memory, cuts the answer into
// frames and delivers the payloads to the managers, with no connection involved. The managers' log
// is captured meanwhile, so a reply that ended too early can be found there even if the getters
// look right. The state checks come last and depend on all the replies delivered before them.
USING_NS_CC_EXT;

namespace {

// The responder and the server clock both use this time, so the event times in the answers can be
// checked as offsets from it.
const unsigned int kNow = 1800000000u;

// The frames of the demo server's answer to `request`, as (id, payload hex).
std::vector<std::pair<unsigned short, std::string>> answerTo(zrdemo::Responder& responder, unsigned short request)
{
    std::vector<std::pair<unsigned short, std::string>> out;
    zrdemo::Answer answer = responder.answer(request, {}, kNow);
    EXPECT_TRUE(answer.matched) << request;
    const zrdemo::Bytes& f = answer.frames;
    for (size_t at = 0; at + 5 <= f.size();)
    {
        // The length is big endian and covers the whole frame, with the id in bytes 3 and 4 and
        // the payload after it. For 00 05 00 38 41 the length is 5, the id 14401 and the payload
        // empty.
        const size_t length = (f[at] << 8) | f[at + 1];
        // A length below five could not hold the header, and a length of 0 would keep the loop at
        // the same place for ever.
        if (length < 5 || at + length > f.size())
        {
            ADD_FAILURE() << "a frame of " << request << " runs past the answer";
            break;
        }
        out.push_back({(unsigned short)((f[at + 3] << 8) | f[at + 4]), zrtest::ToHex(&f[at + 5], length - 5)});
        at += length;
    }
    return out;
}

}  // namespace

TEST(TimedEventsDemo, TheDemoAnswersTheOpeningRequestsWhole)
{
    zrdemo::Scenario scenario;
    std::string error;
    ASSERT_TRUE(scenario.load(std::string(ZR_SOURCE_DIR) + "/tools/demo/scenario.json", error)) << error;
    zrdemo::Responder responder(scenario, kNow);
    hubtest::setServerTime(kNow);
    // The prayer event counts as active only for a role of high enough level, so the level is set
    // before that is checked.
    ZR_RoleData::getInstance()->setLevel(31);
    ZR_KingTreasuresEventManager* house = ZR_KingTreasuresEventManager::getInstance();
    ZR_FireCrackerManager* crackers = ZR_FireCrackerManager::getInstance();
    ZR_LimitTimeGodData* god = ZR_LimitTimeGodData::getInstance();

    // The capture starts before the first delivery and ends after the last, so it covers the
    // decoding of every reply.
    testing::internal::CaptureStderr();
    // The managers are of different types, so each ask carries its own delivery function.
    const struct Ask {
        unsigned short request, reply;
        std::function<void(unsigned short, const std::string&)> deliver;
    } asks[] = {
        {13004, 13005, [&](unsigned short id, const std::string& p) { hubtest::deliver(house, id, p); }},
        {13101, 13102, [&](unsigned short id, const std::string& p) { hubtest::deliver(crackers, id, p); }},
        {14401, 14402, [&](unsigned short id, const std::string& p) { hubtest::deliver(god, id, p); }},
    };
    for (const Ask& a : asks)
    {
        const auto frames = answerTo(responder, a.request);
        ASSERT_EQ(1u, frames.size()) << a.request;
        EXPECT_EQ(a.reply, frames[0].first);
        a.deliver(frames[0].first, frames[0].second);
    }
    // The treasure house's state, ranking, base boxes and explorations; a paid
    // exploration's reply is followed by the gold push alone.
    for (unsigned short request : {13001, 13016, 13020, 13006, 13009, 13011, 13013, 13018})
    {
        const auto frames = answerTo(responder, request);
        ASSERT_FALSE(frames.empty()) << request;
        hubtest::deliver(house, frames[0].first, frames[0].second);
        // Frames after the first are only checked for their id and are not delivered.
        for (size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(10111, frames[i].first) << request;
    }
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, log.find("cut short")) << log;
    EXPECT_TRUE(house->getIsOpen());
    EXPECT_FALSE(house->getRewardStage());
    // The event stops two days after kNow (172800 seconds) and ends three days after it (259200),
    // so it is open and not yet in its reward stage.
    EXPECT_EQ(kNow + 172800, house->getStopTime());
    EXPECT_EQ(kNow + 259200, house->getEndTime());
    EXPECT_EQ(6, house->getRank());
    EXPECT_EQ(3u, house->getQueuedTurnCount());
    // Positions count from 1, and each of the 16 must return the card that names the same
    // position.
    for (unsigned short p = 1; p <= 16; ++p)
    {
        p_treaHouse_card card;
        ASSERT_TRUE(house->queryCardByPos(card, p));
        EXPECT_EQ(p, card.getPosition());
    }
    unsigned int threshold = 0;
    EXPECT_TRUE(house->getBoxDetailByPos(5, threshold));
    EXPECT_EQ(1500u, threshold);
    EXPECT_TRUE(crackers->getIsOpen());
    EXPECT_FALSE(crackers->getIsRewardTime());
    EXPECT_STREQ("event_icon_firecracker.png", crackers->getActivityIcon());
    EXPECT_TRUE(god->getIsActive());
    EXPECT_FALSE(god->IsStoped());
    EXPECT_EQ(1, god->getFreeTimes());

    // There is no fixture here, so the test destroys the singletons itself to keep their state out
    // of later tests in the same process.
    ZR_LimitTimeGodData::destroyInstance();
    ZR_FireCrackerManager::destroyInstance();
    ZR_KingTreasuresEventManager::destroyInstance();
    ZR_RoleData::destroyInstance();
    SocketClient::destroyInstance();
}

}  // namespace test_timed_events_demo
