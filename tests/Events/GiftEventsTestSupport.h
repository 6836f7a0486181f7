#ifndef ZR_TESTS_EVENTS_GIFT_EVENTS_TEST_SUPPORT_H
#define ZR_TESTS_EVENTS_GIFT_EVENTS_TEST_SUPPORT_H

// A fixture on the phone stage for the gift money, the returning-player event and
// divining, whose socket client talks to a loopback peer, so that a test can count
// the requests a tap sends.

#include "EventsHallTestSupport.h"
#include "PageTexts.h"
#include "GiftEventsFixtures.h"

#include "LoopbackGameServer.h"
#include "SocketTestSupport.h"

#include "Game/Events/ZR_DiviningData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Shop/ZR_ShopManager.h"

#include <string>
#include <vector>

namespace giftdata {

class GiftFixture : public hallTest::HallFixture
{
protected:
    void SetUp() override
    {
        hallTest::HallFixture::SetUp();
        ASSERT_TRUE(ItemManager::getInstance()->initItemTemplete());
        ASSERT_TRUE(ZR_GerManager::getInstance()->initTemplete());
        ASSERT_TRUE(zrtest::ConnectClient(server));
        // The managers register before any page, as the loading scene makes them
        // (afresh: a suite without them may have left one made by a hall).
        ZR_GiftMoneyManager::destroyInstance();
        ZR_OldUserReturnData::destroyInstance();
        ZR_DiviningData::destroyInstance();
        ZR_GiftMoneyManager::getInstance();
        ZR_OldUserReturnData::getInstance();
        ZR_DiviningData::getInstance();
    }
    void TearDown() override
    {
        ZR_DiviningData::destroyInstance();
        ZR_ShopManager::destroyInstance();
        hallTest::HallFixture::TearDown();
    }

    // The frames of `id` the server holds once a marker request behind them has come.
    std::vector<std::string> sent(unsigned short id)
    {
        zrtest::SendRequest(2);
        const size_t markers = ++m_markers;
        EXPECT_TRUE(zrtest::WaitUntil([&] { return hubtest::framesOf(server, 2).size() >= markers; }));
        return hubtest::framesOf(server, id);
    }

    zrtest::LoopbackGameServer server;
    size_t m_markers = 0;
};

}  // namespace giftdata

#endif
