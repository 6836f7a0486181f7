// The encounter records and the explorer manager's lookups, push and reward reply.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Explore/ZR_ExpDungeonData.h"
#include "Game/Explore/ZR_ExplorerData.h"
#include "Game/Explore/ZR_ExplorerManager.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"
#include "HexBytes.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "cocoa/CCArray.h"
#include "cocoa/CCGeometry.h"

namespace test_explorer_manager {

using namespace cocos2d;
using cocos2d::extension::SocketClient;
using cocos2d::extension::SocketRequest;
using cocos2d::extension::SocketResponse;

namespace {

// Drives the explorer manager through its setters, one reply handler and hand-made frames, then
// checks its lookups and the boxes it asks to show. The fixture installs a recording sink and
// fetches the singleton, and destroys the manager after each test so that no records carry over.
// Frames go through deliver to onServerMsgRecv, while the pass reward handler is also called
// directly with a bare body from payload. The record builders return autoreleased objects, so a
// test that needs one beyond the manager's own hold retains it.
struct Boxes : ZR_MessageSink
{
    std::vector<std::string> shown;
    int removals = 0;
    void removeALLMessage() override { ++removals; }
    void showBox(const char* title, const char* text, const char* button1, const char*, CCObject*, SEL_MenuHandler,
                 SEL_MenuHandler, CCPoint*) override
    {
        shown.push_back(std::string(title) + "|" + text + "|" + button1);
    }
};

// Holds a reply body without the frame header, for handlers called directly instead of through the
// dispatcher. The caller owns the buffer.
std::unique_ptr<SerBuffer> payload(const std::string& hex)
{
    std::unique_ptr<SerBuffer> buffer(new SerBuffer());
    for (unsigned char b : zrtest::HexBytes(hex))
        buffer->WriteUINT8(b);
    return buffer;
}

ZR_ExplorerData* encounter(unsigned short id)
{
    ZR_ExplorerData* e = new ZR_ExplorerData();
    e->autorelease();
    e->setID(id);
    e->setType(1);
    return e;
}

// Ids run from 1 to n, so index 2 holds id 3. addObject takes its own reference, and the release
// drops the one that came from new.
CCArray* dungeonsOf(int n)
{
    CCArray* list = CCArray::create();
    for (int i = 0; i < n; ++i)
    {
        ZR_ExpDungeonData* d = new ZR_ExpDungeonData();
        d->setID((unsigned short)(i + 1));
        list->addObject(d);
        d->release();
    }
    return list;
}

class ExplorerManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZR_Message::setSink(&boxes);
        manager = ZR_ExplorerManager::getInstance();
    }
    // The sink has to be cleared before the fixture ends: boxes is a member, and the installed
    // pointer would outlive it. The manager goes first, while its messages can still reach the
    // sink.
    void TearDown() override
    {
        ZR_ExplorerManager::destroyInstance();
        ZR_Message::setSink(nullptr);
        SocketClient::destroyInstance();
    }
    // Hands the manager a frame as the socket client delivers it.
    void deliver(const std::string& frame)
    {
        // The response is filled before the call, and the references from new are dropped once the
        // manager has returned.
        SocketRequest* request = new SocketRequest();
        SocketResponse* response = new SocketResponse(request);
        zrtest::FillReplyBuffer(*response->getResponseData(), frame);
        manager->onServerMsgRecv(nullptr, response);
        response->release();
        request->release();
    }
    Boxes boxes;
    ZR_ExplorerManager* manager = nullptr;
};

TEST_F(ExplorerManagerTest, RecordsStartEmptyAndKeepTheirBaseFields)
{
    ZR_ExplorerData e;
    EXPECT_EQ(0, e.getChapterisgiveup());
    EXPECT_EQ(0, e.getCloseTime());
    EXPECT_FALSE(e.getPerfectRewarded());
    e.setName("奇遇");
    e.setCoin(500);
    e.setChapterisgiveup(1);
    e.setCloseTime(3600);
    // Reading through the base pointer shows that the setters of the derived type reach the base
    // fields and not a second copy that hides them.
    ZR_ChapterData* base = &e;
    EXPECT_STREQ("奇遇", base->getName());
    EXPECT_EQ(500, base->getCoin());
    ZR_ExpDungeonData d;
    EXPECT_EQ(100, d.getState());
    // The state has to keep its sign; stored in an unsigned byte, -1 would come back as 255.
    d.setState(-1);
    EXPECT_EQ(-1, d.getState());
}

TEST_F(ExplorerManagerTest, LookupsFindTheirOwnListAndMissAsNull)
{
    EXPECT_EQ(nullptr, manager->getExplorerDataByID(3));
    EXPECT_EQ(nullptr, manager->getExplorerInAllDataByID(3));
    EXPECT_EQ(nullptr, manager->getDungeonArrayByChapterID(3));
    ZR_ExplorerData* active = encounter(3);
    // Both records have id 3 and type 1, so only the pointers tell which list a lookup searched.
    ZR_ExplorerData* tmpl = encounter(3);
    manager->addExplorerData(active);
    manager->addExplorerTemplate(tmpl);
    manager->addExplorerTemplate(encounter(4));
    CCArray* dungeons = dungeonsOf(2);
    manager->setDungeonArray(3, dungeons);
    EXPECT_EQ(active, manager->getExplorerDataByID(3));
    EXPECT_EQ(tmpl, manager->getExplorerInAllDataByID(3));
    EXPECT_EQ(nullptr, manager->getExplorerDataByID(4)) << "a template is not an active encounter";
    EXPECT_EQ(dungeons, manager->getDungeonArrayByChapterID(3));
    // The same id replaces the entry.
    ZR_ExplorerData* again = encounter(3);
    manager->addExplorerData(again);
    EXPECT_EQ(again, manager->getExplorerDataByID(3));
}

TEST_F(ExplorerManagerTest, RemovalPushDropsTheEncounterAndItsDungeonsOnly)
{
    // The two bytes of the id differ, so reading them in the wrong order would give 0x0201 and
    // find nothing.
    ZR_ExplorerData* shown = encounter(0x0102);
    shown->retain();  // as a list showing it holds it
    CCArray* shownDungeons = dungeonsOf(3);
    shownDungeons->retain();
    manager->addExplorerData(shown);
    manager->addExplorerData(encounter(5));
    manager->addExplorerTemplate(encounter(0x0102));
    manager->setDungeonArray(0x0102, shownDungeons);
    manager->setDungeonArray(5, dungeonsOf(1));

    // A frame is its length in two bytes, a zero byte, the message id and the body: 00 06 counts
    // six bytes, 29 0D is 10509, and the last 01 is half an id. The rows share one manager, so the
    // row that removes must come last.
    struct Row
    {
        const char* frame;
        bool removed;
    } rows[] = {
        {"00 06 00 29 0D 01", false},           // cut short: nothing changes
        {"00 05 00 29 0D", false},              // no id at all
        {"00 07 00 29 0D 00 09", false},        // an id nobody has
        {"00 07 00 29 0D 01 02", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.frame);
        deliver(row.frame);
        EXPECT_EQ(row.removed, manager->getExplorerDataByID(0x0102) == nullptr);
        EXPECT_EQ(row.removed, manager->getDungeonArrayByChapterID(0x0102) == nullptr);
        EXPECT_NE(nullptr, manager->getExplorerDataByID(5));
        EXPECT_NE(nullptr, manager->getDungeonArrayByChapterID(5));
    }
    EXPECT_NE(nullptr, manager->getExplorerInAllDataByID(0x0102)) << "the template stays";
    // The holder's records are still whole.
    EXPECT_EQ(0x0102, shown->getID());
    // This must stop the test on failure, because index 2 is read next.
    ASSERT_EQ(3u, shownDungeons->count());
    EXPECT_EQ(3, static_cast<ZR_ExpDungeonData*>(shownDungeons->objectAtIndex(2))->getID());
    shown->release();
    shownDungeons->release();
}

TEST_F(ExplorerManagerTest, PassRewardReplyClosesBoxesAndShowsFailures)
{
    // Result 1 succeeds and 2 has its own text; 0, 7 and an empty body, which has no result to
    // read, share the other failure text.
    struct Row
    {
        const char* hex;
        bool ok;
        const char* shown;
    } rows[] = {
        {"01", true, nullptr},
        {"02", false, "失败|没有这个章节，领取失败！|确定"},
        {"00", false, "失败|没有全部通过，领取失败！|确定"},
        {"07", false, "失败|没有全部通过，领取失败！|确定"},
        {"", false, "失败|没有全部通过，领取失败！|确定"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.hex);
        boxes.shown.clear();
        // The counter runs on across the rows, so each reply is measured against the value before
        // it: one removal, on success and failure alike.
        const int removals = boxes.removals;
        EXPECT_EQ(row.ok, manager->sc_explore_encounter_pass_reward(payload(row.hex).get()));
        EXPECT_EQ(removals + 1, boxes.removals);
        if (row.shown)
            EXPECT_EQ(std::vector<std::string>{row.shown}, boxes.shown);
        else
            EXPECT_TRUE(boxes.shown.empty());
    }
    // Through the dispatcher.
    boxes.shown.clear();
    // 29 19 is message 10521 and 02 the result, so the box must match the one from the direct
    // call.
    deliver("00 06 00 29 19 02");
    EXPECT_EQ(std::vector<std::string>{"失败|没有这个章节，领取失败！|确定"}, boxes.shown);
}

}  // namespace

}  // namespace test_explorer_manager
