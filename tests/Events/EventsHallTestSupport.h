/*
 * Builds hex payloads for the activity messages 11902 and 11911, passes payloads to the registered
 * socket callbacks, and sets up the singletons an events hall reads. The builders return plain hex
 * text; deliverAll turns such text into one response per owner and calls that owner's member
 * function. HallFixture creates the stage, scene and managers, setConditions switches the optional
 * pages on or off, and open adds a hall to the scene and runs frames. The managers outlive a
 * single test unless destroyed, so TearDown takes them down in a fixed order. Times are derived
 * from kNow, which SetUp also installs as the server time.
 */
#ifndef ZR_TESTS_EVENTS_HALL_TEST_SUPPORT_H
#define ZR_TESTS_EVENTS_HALL_TEST_SUPPORT_H

// Shared pieces of the events hall tests: replies written as hex and handed to
// every registered owner in registration order (manager first, as the
// dispatcher serves them), activities on the wire, and a fixture with the hall's
// managers on the phone stage with the shipped layouts.

#include "../Role/HubScreensTestSupport.h"
#include "NodesStage.h"
#include "ShippedResources.h"
#include "SocketCallback.h"

#include "support/user_default/CCUserDefault.h"

#include "Game/Events/ZR_GiftMoneyManager.h"
#include "Game/Events/ZR_LayerAllEvent.h"
#include "Game/Events/ZR_LevelMatchManager.h"
#include "Game/Events/ZR_MoneyEevntData.h"
#include "Game/Events/ZR_MoneyEevntManager.h"
#include "Game/Events/ZR_OldUserReturnData.h"
#include "Game/Events/ZR_PowerMatchManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/TimedEvents/ZR_FireCrackerManager.h"
#include "Game/TimedEvents/ZR_KingTreasuresEventManager.h"
#include "Game/TimedEvents/ZR_LimitTimeGodData.h"
#include "Game/Training/ZR_CallGeneralData.h"

#include <memory>
#include <string>
#include <vector>

namespace hallTest {

inline std::string U8(unsigned long long v) { return zrtest::HexOf(v, 1); }
inline std::string U16(unsigned long long v) { return zrtest::HexOf(v, 2); }
inline std::string U32(unsigned long long v) { return zrtest::HexOf(v, 4); }
// The u16 prefix counts bytes, not characters, so multi-byte text has a larger prefix than its
// visible length. "ab" becomes a length of 2 and then 61 and 62, and an empty string is only the
// zero length.
inline std::string Str(const std::string& s)
{
    std::string hex = U16(s.size());
    // Reading through unsigned char matters: a plain char above 0x7F may be negative and would
    // widen to a huge value in HexOf.
    for (unsigned char c : s) hex += zrtest::HexOf(c, 1);
    return hex;
}

// Hands message `id` to every owner registered for it, in registration order,
// each with its own copy and kept alive over its call, as the dispatcher does.
inline void deliverAll(unsigned short id, const std::string& payloadHex = "")
{
    using namespace cocos2d::extension;
    // The matching owners are collected before any handler runs, because a handler may add or
    // remove callbacks and so shift the live array. An id that nobody registered leaves this empty
    // and nothing is called.
    std::vector<std::pair<cocos2d::CCObject*, cocos2d::SEL_CallFuncND>> owners;
    cocos2d::CCArray* callbacks = SocketClient::getInstance()->getCallbackArray();
    for (unsigned int i = 0; i < callbacks->count(); ++i)
    {
        SocketCallback* cb = (SocketCallback*)callbacks->objectAtIndex(i);
        if (cb->getProto() == id) owners.push_back({cb->getOwner(), cb->getFunc()});
    }
    // All owners are retained before the first call, not one by one, since an early handler could
    // otherwise free an owner still waiting in the list.
    for (auto& o : owners) o.first->retain();
    for (auto& o : owners)
    {
        SocketResponse* response = hubtest::makeResponse(id, payloadHex);
        (o.first->*o.second)(nullptr, response);
        // Drops this function's reference, so a handler that wants the response after its call has
        // to retain it.
        response->release();
    }
    for (auto& o : owners) o.first->release();
}

struct Activity
{
    unsigned short id;
    std::string icon, name;
};

// 11902 with these activities.
inline std::string list(const std::vector<Activity>& activities)
{
    std::string hex = U16(activities.size());
    for (const Activity& a : activities) hex += U16(a.id) + Str(a.icon) + Str(a.name);
    return hex;
}

// One unit of 11911: currencies, items (template, count), generals (template), costs (kind + value hex).
struct Unit
{
    // The first five fields have no defaults and must be given, while the amounts and lists start
    // at zero or empty.
    unsigned short drawID;
    std::string text;
    // info narrows max to 16 bits, so -1 goes out as 0xFFFF.
    int max, done, can;
    unsigned int coin = 0, roleExp = 0, gerExp = 0, gold = 0, reputation = 0;
    std::vector<std::pair<unsigned short, unsigned short>> items;
    std::vector<unsigned short> generals;
    // Each entry is already encoded, as by the cost helpers below, because the layout after the
    // kind byte depends on the kind.
    std::vector<std::string> costs;
};

// Kinds 1 and 2 carry one u32 amount, while kind 6 carries a u16 template and a u16 count. The
// kind byte tells the reader which layout follows.
inline std::string silverCost(unsigned int n) { return U8(1) + U32(n); }
inline std::string goldCost(unsigned int n) { return U8(2) + U32(n); }
inline std::string itemCost(unsigned short id, unsigned short n) { return U8(6) + U16(id) + U16(n); }

// 11911 for activity `id` of `type`.
inline std::string info(unsigned short id, int type, const std::string& text, const std::vector<Unit>& units,
                        unsigned int stop = 0, unsigned int value = 0, bool permanent = false)
{
    std::string hex = U16(id) + U8(type) + Str(text) + U16(units.size());
    for (const Unit& u : units)
    {
        hex += U16(u.drawID) + Str(u.text) + U16((unsigned short)u.max) + U16(u.done) + U16(u.can) + U32(u.coin) +
               U32(u.roleExp) + U32(u.gerExp) + U32(u.gold) + U32(u.reputation);
        hex += U16(u.items.size());
        // An item takes six bytes: template, two constant bytes, count. The pair {300, 2} is
        // written as 300, 1, 0, 2.
        for (auto& it : u.items) hex += U16(it.first) + U8(1) + U8(0) + U16(it.second);
        hex += U16(u.generals.size());
        // A general is three u16 values, and only the last comes from the caller.
        for (unsigned short g : u.generals) hex += U16(0) + U16(1) + U16(g);
        hex += U16(u.costs.size());
        for (const std::string& c : u.costs) hex += c;
    }
    // The start time is fixed at 1, so a test can vary only the stop time, the value and the
    // permanent flag.
    return hex + U32(1) + U32(stop) + U32(value) + U8(permanent ? 1 : 0) + U8(0);
}

// The conditions of the fixed pages that depend on the other managers.
struct Conditions
{
    // Everything defaults to off, so a test names only the pages it wants. setConditions writes
    // both states, which lets a second call fully replace the first.
    bool god = false, returning = false, treasure = false, crackers = false, level = false, power = false,
         emperor = false, gift = false;
};

class HallFixture : public ::testing::Test
{
protected:
    static const unsigned int kNow = 1700000000u;

    void SetUp() override
    {
        ::SocketConnection::setStartDelay(0);
        zrtest::UseShippedResources();
        ZR_DescriptionCommonTable::getInstance()->loadConfig("xml/description/config.xml");
        // The sink points at a member of this fixture, so it has to be cleared before the fixture
        // is gone.
        ZR_Message::setSink(&dialogs);
        stage.reset(new zr_test::ScopedStage(zr_test::portraitStage()));
        scene = zr_test::presentEmptyScene();
        // The managers register before any screen, as the loading scene makes them.
        ZR_MoneyEevntManager::getInstance();
        ZR_CallGeneralData::getInstance();
        ZR_TutorialManager::getInstance()->setStatusID(kTutorialTrackMain, kTutorialMainFinished);
        // Level 25 lies above the emperor limit of 20 set on the next line.
        ZR_RoleData::getInstance()->setLevel(25);
        ZR_RoleData::getInstance()->setRoleEmperorLimit(20);
        hubtest::setServerTime(kNow);
    }
    void TearDown() override
    {
        // Screens go first, while the managers their cleanup may still use exist. The zero-length
        // frame that follows lets pending work finish before those managers are destroyed.
        scene->removeAllChildrenWithCleanup(true);
        zr_test::runFrame(0.0f);
        ZR_MoneyEevntManager::destroyInstance();
        ZR_LimitTimeGodData::destroyInstance();
        ZR_KingTreasuresEventManager::destroyInstance();
        ZR_FireCrackerManager::destroyInstance();
        ZR_LevelMatchManager::destroy();
        ZR_PowerMatchManager::destroy();
        ZR_GiftMoneyManager::destroyInstance();
        ZR_OldUserReturnData::destroyInstance();
        ZR_CallGeneralData::destroyInstance();
        ItemManager::destroyInstance();
        ZR_GerManager::destroyInstance();
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        stage.reset();
        ZR_Message::setSink(nullptr);
        // The socket client goes after the managers, because it is where their callbacks are
        // registered.
        cocos2d::extension::SocketClient::destroyInstance();
    }

    void setConditions(const Conditions& c)
    {
        ZR_LimitTimeGodData::getInstance()->setIsActive(c.god);
        ZR_OldUserReturnData::getInstance()->setIsIback(c.returning ? 1 : 0);
        // A returning player needs both the flag and an end time ahead of kNow, so the two are
        // switched together.
        ZR_OldUserReturnData::getInstance()->setEndTime(c.returning ? kNow + 100 : 0);
        ZR_KingTreasuresEventManager::getInstance()->setIsOpen(c.treasure);
        ZR_FireCrackerManager* crackers = ZR_FireCrackerManager::getInstance();
        crackers->setIsOpen(c.crackers);
        crackers->setActivityIcon("event_icon_gift.png");
        crackers->setActivityName("爆竹");
        // The off state ends exactly at kNow, leaving zero seconds, whereas the power match below
        // uses 0 for off.
        ZR_LevelMatchManager::getInstance()->setEndTime(c.level ? kNow + 100 : kNow);
        ZR_PowerMatchManager::getInstance()->setEndTime(c.power ? kNow + 100 : 0);
        ZR_MoneyEevntManager::getInstance()->getSignEmperor()->setIsHasEmperor(c.emperor ? 1 : 0);
        // The gift-money event's state, name, description, icon, times and no activity.
        ZR_GiftMoneyManager::getInstance();
        // The manager must exist by now, as deliverAll reaches registered owners only. The window
        // runs from 100 seconds before kNow to one day after it, so kNow is inside it in both
        // cases and only the state byte differs.
        deliverAll(11952, U8(c.gift ? 1 : 0) + Str("红包返利") + Str("返利") + Str("event_icon_recharge.png") +
                              U32(kNow - 100) + U32(kNow + 86400) + U16(0));
    }

    // A hall on the scene, settled.
    ZR_LayerAllEvent* open(kSubLayerType type = kSubLayerNone)
    {
        ZR_LayerAllEvent* hall = ZR_LayerAllEvent::create(type);
        EXPECT_NE(nullptr, hall);
        // EXPECT_NE records the failure but does not stop the test, so callers can receive null
        // here.
        if (!hall) return nullptr;
        scene->addChild(hall);
        settle();
        return hall;
    }
    // The default of 20 frames at 1/30 second advances about 0.67 seconds.
    void settle(int frames = 20) { zr_test::runFrames(frames, 1.0f / 30.0f); }

    std::vector<std::string> titles(ZR_LayerAllEvent* hall)
    {
        std::vector<std::string> out;
        // The hall supplies only the count; the names come from a static lookup by index.
        for (int i = 0; i < hall->getFixedCount(); ++i) out.push_back(ZR_LayerAllEvent::getBtnNameByIndex(i));
        return out;
    }

    hubtest::Dialogs dialogs;
    // Held by pointer so that TearDown can end the stage at a chosen point, after the managers and
    // before the socket client.
    std::unique_ptr<zr_test::ScopedStage> stage;
    cocos2d::CCScene* scene = nullptr;
};

}  // namespace hallTest

#endif
