// The tutorial manager's step rules, its step table, the saved states the
// server sends (10154) and the states it saves (10155).

#include <gtest/gtest.h>

#include "DataFixtures.h"
#include "Game/Reward/ZR_TutorialManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "NodesStage.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "SocketTestSupport.h"
#include "platform/CCFileUtils.h"

namespace test_tutorial_manager {

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// The scrambled table the manager reads when it is made. Tests write or remove it, then destroy
// and remake the manager to see the effect.
const char* const kTable = "xml/tutorial/tutorial.xb";

// Tests add steps to an empty table, set a track and its state with start, and drive the manager
// through canTriggerByTagID, setIsOpen and triggerComplete, in that order. What the manager saves
// goes over a real connection to a local server, where saves() reads it back. Server replies take
// the opposite way through guideState, which hands them to the manager without the network.
class TutorialManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The saves go to a peer; the tests' own steps stand alone in the table.
        SocketConnection::setStartDelay(0);
        zr_test::presentEmptyScene();
        SocketClient::getInstance();  // made first: making it takes the settings' address
        ASSERT_TRUE(zrtest::ConnectClient(server));
        // Marks where a test's own frames begin. count() and saves() look only from this index on,
        // and tests that loop over cases move it forward before each case.
        first = server.frames().size();
        // An empty root gives a table without rows, so the steps a test adds are the only ones. It
        // is written before the manager exists because the table is read when the manager is made.
        zrtest::WriteScrambledDataFile(kTable, "<tutorials/>");
        // The file utilities may still hold an earlier content of this name, which would be read
        // in place of the new file.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        tutorial = ZR_TutorialManager::getInstance();
    }
    void TearDown() override
    {
        ZR_TutorialManager::destroyInstance();
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        // The table and its cached entries are removed so that other tests do not read this
        // fixture's version.
        zrtest::RemoveDataFile(kTable);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        CCDirector::sharedDirector()->setEnableTouchMove(true);
    }
    // The payloads of the saves (10155) the peer got, after a marker request
    // that the client sends behind them.
    std::vector<std::string> saves()
    {
        // Counted before sending, so that the wait below needs a new marker and is not satisfied
        // by one left from an earlier call.
        const size_t markers = count(2);
        zrtest::SendRequest(2);
        // Requests arrive in the order they were sent, so once the marker is there the saves made
        // before it are there too. This also lets an empty result prove that nothing was saved,
        // without a fixed delay.
        EXPECT_TRUE(zrtest::WaitUntil([&] { return count(2) > markers; }));
        std::vector<std::string> out;
        std::vector<zrtest::Bytes> all = server.frames();
        for (size_t i = first; i < all.size(); ++i)
            if (all[i].size() >= 5 && ((all[i][3] << 8) | all[i][4]) == 10155)
                out.push_back(zrtest::ToHex(zrtest::Bytes(all[i].begin() + 5, all[i].end())));
        return out;
    }
    // Counts requests by the ID in bytes 3 and 4, starting at the current first. Frames too short
    // to hold an ID add nothing.
    size_t count(unsigned short id)
    {
        size_t n = 0;
        std::vector<zrtest::Bytes> all = server.frames();
        for (size_t i = first; i < all.size(); ++i)
            n += all[i].size() >= 5 && ((all[i][3] << 8) | all[i][4]) == id;
        return n;
    }
    // Hands the manager a 10154 as the dispatcher does.
    void guideState(const std::string& payload)
    {
        SocketRequest* request = new SocketRequest();
        SocketResponse* response = new SocketResponse(request);
        request->release();
        zrtest::Bytes frame = zrtest::LoopbackGameServer::Frame(10154, zrtest::HexBytes(payload));
        // The response data begins two bytes into the frame, so both the pointer and the length
        // are adjusted by 2.
        response->setResponseData((const char*)frame.data() + 2, (unsigned int)frame.size() - 2);
        response->setSucceed(true);
        // The manager handles the message during this call, so a test can check the new states
        // right after guideState returns.
        tutorial->onServerMsgRecv(nullptr, response);
        response->release();
    }

    // Adds a step with just its ID, tag and previous step. Passing 0 as the previous step leaves
    // it free to start, since no row has that ID.
    void step(int id, int tag, int prev)
    {
        ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
        row->setTypeID(id);
        row->setTagID(tag);
        row->setPrevTypeID(prev);
        tutorial->addTemplete(row);
        row->release();
    }
    // The track and its state go in before initData, which works out from them which steps are
    // open. Rows have to be added beforehand to be included.
    void start(unsigned char track, unsigned short state)
    {
        tutorial->setTutorialTpye(track);
        tutorial->setStatusID(track, state);
        tutorial->initData();
    }

    zrtest::LoopbackGameServer server;
    size_t first = 0;
    ZR_TutorialManager* tutorial = nullptr;
};

}  // namespace

TEST_F(TutorialManagerTest, MadeWithBothTracksFinishedAndNothingToOpen)
{
    // Until the server reports otherwise both tracks stand at their end marks, 109 and 250, so no
    // tutorial can start by accident during loading.
    EXPECT_EQ(109, tutorial->getStatusID(0));
    EXPECT_EQ(250, tutorial->getStatusID(1));
    EXPECT_EQ(0, tutorial->getTutorialTpye());
    EXPECT_FALSE(tutorial->getIsNeedOpen());
    EXPECT_FALSE(tutorial->getIsOpen());
    EXPECT_EQ(-1, tutorial->getTutorialNodeTag());
    EXPECT_TRUE(tutorial->isPassed(12));  // no such step
    // A track number outside the two tracks reads as state 0.
    EXPECT_EQ(0, tutorial->getStatusID(7));
}

TEST_F(TutorialManagerTest, StepStartsOnlyAfterItsPreviousStepWhileNoneIsShown)
{
    step(1, 10, 0);
    step(2, 20, 1);
    step(3, 30, 99);  // previous step without a row counts as passed
    start(0, 0);
    // Step 2 waits for step 1, which is present in the table and not yet passed.
    EXPECT_FALSE(tutorial->canTriggerByTagID(20));
    EXPECT_FALSE(tutorial->canTriggerByTagID(77));  // no step has the tag
    EXPECT_TRUE(tutorial->canTriggerByTagID(30));
    // The successful query above also chose the step: asking about tag 30 made step 3 current.
    EXPECT_EQ(3, tutorial->getCurTypeID(0));
    tutorial->setIsOpen(true);
    EXPECT_FALSE(CCDirector::sharedDirector()->getEnableTouchMove());
    EXPECT_EQ(30, tutorial->getTutorialNodeTag());
    // Step 1 itself is free to start; it is refused just because step 3 is on show.
    EXPECT_FALSE(tutorial->canTriggerByTagID(10));  // a step is shown
    tutorial->triggerComplete(true);
    EXPECT_TRUE(CCDirector::sharedDirector()->getEnableTouchMove());
    // The quiet completion still moves the state to 3 and clears the current step; the argument
    // concerns saving, not progress.
    EXPECT_EQ(3, tutorial->getStatusID(0));
    EXPECT_EQ(0, tutorial->getCurTypeID(0));
    EXPECT_FALSE(tutorial->canTriggerByTagID(30));  // passed

    // Steps are passed one by one: state 3 does not make step 1 passed, so it can still start.
    EXPECT_TRUE(tutorial->canTriggerByTagID(10));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(false);
    EXPECT_TRUE(tutorial->canTriggerByTagID(20));
}

TEST_F(TutorialManagerTest, StartingStepFiftyOr203StopsTheSearch)
{
    // The pairs place each special step beside its neighbour: 50 and 203 leave the need-open flag
    // false after a successful start, while 51 and 204 leave it true.
    struct Case
    {
        unsigned char track;
        unsigned short state;
        int id;
        bool needOpen;
    } cases[] = {{0, 0, 50, false}, {0, 0, 51, true}, {1, 200, 203, false}, {1, 200, 204, true}};
    for (const Case& k : cases)
    {
        // Each case needs a new manager, because the row, the current step and the flag of the
        // previous one would carry over.
        ZR_TutorialManager::destroyInstance();
        tutorial = ZR_TutorialManager::getInstance();
        step(k.id, 5, 0);
        start(k.track, k.state);
        ASSERT_TRUE(tutorial->canTriggerByTagID(5)) << k.id;
        EXPECT_EQ(k.needOpen, tutorial->getIsNeedOpen()) << k.id;
    }
}

TEST_F(TutorialManagerTest, CompletingTakesTheOverlayAwayAndEndsTheMainTrackAtStep35)
{
    CCScene* scene = zr_test::presentEmptyScene();
    CCNode* overlay = CCNode::create();
    // The overlay's tag is the step's tag, 35, because completion finds the node to remove from
    // the running scene by that tag.
    scene->addChild(overlay, 10086, 35);
    step(35, 35, 0);
    step(20, 20, 0);
    start(0, 0);
    // Completing without a current step must change nothing; step 35 stays open for the real
    // completion below.
    tutorial->triggerComplete(false);  // no current step: nothing
    EXPECT_FALSE(tutorial->isPassed(35));

    ASSERT_TRUE(tutorial->canTriggerByTagID(35));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(false);
    EXPECT_EQ(nullptr, scene->getChildByTag(35));
    // Step 35 ends the main track, so the state becomes 109 rather than 35. Step 20 was never
    // shown, yet it counts as passed and can no longer start.
    EXPECT_EQ(109, tutorial->getStatusID(0));
    EXPECT_TRUE(tutorial->isPassed(20));
    EXPECT_FALSE(tutorial->getIsOpen());
    EXPECT_FALSE(tutorial->canTriggerByTagID(20));
}

TEST_F(TutorialManagerTest, SecondTrackKeepsItsHalvesApart)
{
    // Step 205 belongs to the first half and 209 and 211 to the second, which begins at 209.
    step(205, 1, 0);
    step(209, 2, 0);
    step(211, 3, 0);
    start(1, 0);  // not begun: the first half opens
    EXPECT_EQ(200, tutorial->getStatusID(1));
    // Step 209 has no previous step to wait for; it is refused because the track opened in its
    // first half.
    EXPECT_FALSE(tutorial->canTriggerByTagID(2));
    EXPECT_FALSE(tutorial->canTriggerByTagID(3));
    EXPECT_TRUE(tutorial->canTriggerByTagID(1));

    ZR_TutorialManager::destroyInstance();
    tutorial = ZR_TutorialManager::getInstance();
    step(205, 1, 0);
    step(211, 3, 0);
    // State 210 lies in the second half, so 205 is behind it and 211 is open.
    start(1, 210);
    EXPECT_FALSE(tutorial->canTriggerByTagID(1));
    EXPECT_TRUE(tutorial->canTriggerByTagID(3));
}

TEST_F(TutorialManagerTest, StepTableRowsComeFromTheirAttributes)
{
    // The first row fills every attribute with a value to be read back; the second tests another
    // element name together with empty, missing and malformed values.
    zrtest::WriteScrambledDataFile(kTable,
                                   "<tutorials>"
                                   "<tutorial id=\"3\" type=\"1\" tagid=\"2001\" rolelevel=\"2\" gernum=\"4\""
                                   " nextid=\"4\" previd=\"2\" show=\"1\" text=\"第三步\"/>"
                                   "<step id=\"12x\" tagid=\"\" previd=\"abc\"/>"
                                   "</tutorials>");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    // Writing the file does not change a manager that exists; only a new one reads the table.
    ZR_TutorialManager::destroyInstance();
    tutorial = ZR_TutorialManager::getInstance();
    ZR_TutorialTemplete* row = tutorial->getTempleteByID(3);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ(1, row->getType());
    EXPECT_EQ(2001, row->getTagID());
    EXPECT_EQ(2, row->getRoleLevel());
    EXPECT_EQ(4, row->getGerNum());
    EXPECT_EQ(4, row->getNextTypeID());
    EXPECT_EQ(2, row->getPrevTypeID());
    EXPECT_EQ(1, row->getIsShow());
    EXPECT_STREQ("第三步", row->getText());
    // Any element name; numbers as far as their digits go, empty ones left 0.
    ZR_TutorialTemplete* other = tutorial->getTempleteByID(12);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(0, other->getTagID());
    EXPECT_EQ(0, other->getPrevTypeID());
    EXPECT_STREQ("", other->getText());

    // No table: no step.
    zrtest::RemoveDataFile(kTable);
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_TutorialManager::destroyInstance();
    tutorial = ZR_TutorialManager::getInstance();
    EXPECT_EQ(nullptr, tutorial->getTempleteByID(3));
}

// The two replies of the loading (track 1 first, then track 0): a track runs
// only for a role of level 10 or below whose saved state is 0; any other is
// closed and, when that changes its state, saved closed.
TEST_F(TutorialManagerTest, SavedStatesOpenOnlyATutorialNotBegunOfALowRole)
{
    // In a reply the first two bytes are the state, the third must be 1 for the reply to count,
    // and the fourth is the track: 00 0C 01 00 is state 12 of track 0. Replies with another third
    // byte, or cut short, leave the track at the end mark it was made with, and nothing is saved.
    struct Case
    {
        const char* what;
        unsigned short level;
        const char* second;  // 10154 of track 1
        const char* main;    // 10154 of track 0
        unsigned short secondAfter, mainAfter;
        unsigned char track;
        std::vector<std::string> saved;
    } cases[] = {
        {"not begun, level 10", 10, "00 00 01 01", "00 00 01 00", 200, 0, 0, {}},
        {"not begun, level 11", 11, "00 00 01 01", "00 00 01 00", 250, 109, 0, {"00 FA 01", "00 6D 00"}},
        {"begun before, level 5", 5, "00 FA 01 01", "00 0C 01 00", 250, 109, 0, {"00 6D 00"}},
        {"not valid", 5, "00 00 00 01", "00 00 02 00", 250, 109, 0, {}},
        {"only the second track valid", 5, "00 00 01 01", "00 00 00 00", 200, 109, 1, {}},
        {"cut short", 5, "00 00 01", "00", 250, 109, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_TutorialManager::destroyInstance();
        tutorial = ZR_TutorialManager::getInstance();
        first = server.frames().size();
        // The level is set before the replies because the manager compares it while handling them:
        // 10 still opens the tracks, 11 closes them.
        ZR_RoleData::getInstance()->setLevel(c.level);
        step(1, 11, 0);
        guideState(c.second);
        guideState(c.main);
        EXPECT_EQ(c.secondAfter, tutorial->getStatusID(1));
        EXPECT_EQ(c.mainAfter, tutorial->getStatusID(0));
        EXPECT_EQ(c.track, tutorial->getTutorialTpye());
        // Only a changed state is saved. In "begun before" track 1 is already at 250 and sends
        // nothing, while track 0 goes from 12 to 109 and sends 00 6D 00.
        EXPECT_EQ(c.saved, saves());
        // The main track's first step may start only where that track was opened and is the one in
        // use, which holds for the first case alone.
        EXPECT_EQ(c.mainAfter == 0 && c.track == 0, tutorial->canTriggerByTagID(11)) << "the main track's first step";
    }
}

TEST_F(TutorialManagerTest, CompletedStepsAreSavedUnlessQuietAndTheEndOfAStretchAlways)
{
    // The chain runs 1, 2, 35. It shows that a quietly completed step still unlocks the next one:
    // 35 starts after 2 was completed without a save.
    step(1, 11, 0);
    step(2, 12, 1);
    step(35, 13, 2);
    start(0, 0);
    ASSERT_TRUE(tutorial->canTriggerByTagID(11));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(false);
    ASSERT_TRUE(tutorial->canTriggerByTagID(12));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(true);
    EXPECT_EQ(2, tutorial->getStatusID(0));
    ASSERT_TRUE(tutorial->canTriggerByTagID(13));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(true);
    EXPECT_EQ(109, tutorial->getStatusID(0));
    // Step 1 was saved as 00 01 00; steps 2 and 35 were quiet and left no save of their own. The
    // end mark 109, which is 0x6D, is sent in spite of the quiet completion.
    EXPECT_EQ((std::vector<std::string>{"00 01 00", "00 6D 00"}), saves());

    // The second track's first stretch ends at step 203 with 209.
    ZR_TutorialManager::destroyInstance();
    tutorial = ZR_TutorialManager::getInstance();
    first = server.frames().size();
    step(203, 21, 0);
    start(1, 0);
    ASSERT_TRUE(tutorial->canTriggerByTagID(21));
    tutorial->setIsOpen(true);
    tutorial->triggerComplete(false);
    EXPECT_EQ(209, tutorial->getStatusID(1));
    // First the step itself, 203 or 0xCB, then the end of the stretch, 209 or 0xD1, both with
    // track 1 in the last byte.
    EXPECT_EQ((std::vector<std::string>{"00 CB 01", "00 D1 01"}), saves());
}

// Completing a step saves it (unless quiet); the end of a stretch saves the
// stretch's end after it, quiet or not, and leaves the stretch passed.
TEST_F(TutorialManagerTest, CompletingTheLastStepOfAStretchSavesItThenTheStretchsEnd)
{
    // passedFrom and passedTo bound the steps that must count as passed afterwards. Equal bounds
    // mean that just the completed step is passed and no stretch was closed.
    struct Case
    {
        const char* what;
        unsigned char track;
        int id;
        bool noSave;
        unsigned short stateAfter;
        std::vector<std::string> saved;
        int passedFrom, passedTo;
    } cases[] = {
        {"step 35", 0, 35, false, 109, {"00 23 00", "00 6D 00"}, 0, 108},
        {"step 35, quiet", 0, 35, true, 109, {"00 6D 00"}, 0, 108},
        {"step 203", 1, 203, false, 209, {"00 CB 01", "00 D1 01"}, 200, 208},
        {"step 12, quiet", 0, 12, true, 12, {}, 12, 12},
        {"step 20", 0, 20, false, 20, {"00 14 00"}, 20, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_TutorialManager::destroyInstance();
        tutorial = ZR_TutorialManager::getInstance();
        first = server.frames().size();
        step(c.id, 40, 0);
        // Where a stretch closes, this extra step lies inside it: 1 for the range from 0, 201 for
        // the range from 200. Otherwise it is step 5.
        step(c.passedFrom == c.passedTo ? 5 : c.passedFrom + 1, 41, 0);  // another step of the stretch
        start(c.track, 0);
        ASSERT_TRUE(tutorial->canTriggerByTagID(40));
        tutorial->setIsOpen(true);
        tutorial->triggerComplete(c.noSave);
        EXPECT_EQ(c.stateAfter, tutorial->getStatusID(c.track));
        EXPECT_FALSE(tutorial->getIsOpen());
        EXPECT_TRUE(tutorial->isPassed(c.id));
        // The extra step is never completed, so it can be passed only through the closing of its
        // stretch. After step 12 the lower step 5 must still be open.
        EXPECT_EQ(c.passedFrom != c.passedTo, tutorial->isPassed(c.passedFrom == c.passedTo ? 5 : c.passedFrom + 1));
        EXPECT_EQ(c.saved, saves());
    }
}

TEST_F(TutorialManagerTest, SkippingEndsTheTrackOrTheStretchOfTheCurrentStep)
{
    // A skip ends the stretch the current step lies in and saves its end mark alone, not the step:
    // 3 gives 109, 205 gives 209 and 209 gives 250, which is 0xFA.
    struct Case
    {
        const char* what;
        unsigned char track;
        unsigned short state;
        int id;
        unsigned short stateAfter;
        std::vector<std::string> saved;
    } cases[] = {
        {"main track at step 3", 0, 0, 3, 109, {"00 6D 00"}},
        {"second track at 205", 1, 200, 205, 209, {"00 D1 01"}},
        {"second track at 209", 1, 209, 209, 250, {"00 FA 01"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ZR_TutorialManager::destroyInstance();
        tutorial = ZR_TutorialManager::getInstance();
        first = server.frames().size();
        CCScene* scene = zr_test::presentEmptyScene();
        // The steps cover the main track and both halves of the second track. The case's own step
        // gets tag 60 and the others 1000 plus their ID, so the query for tag 60 can choose no
        // other step.
        for (int id : {3, 4, 107, 200, 205, 208, 209, 230, 249})
            step(id, id == c.id ? 60 : 1000 + id, 0);
        start(c.track, c.state);
        ASSERT_TRUE(tutorial->canTriggerByTagID(60));
        CCNode* overlay = CCNode::create();
        scene->addChild(overlay, 10086, 60);
        tutorial->setIsOpen(true);
        tutorial->skipTutorial();
        EXPECT_EQ(c.stateAfter, tutorial->getStatusID(c.track));
        // The current step is set to the end mark here, whereas an ordinary completion sets it
        // back to 0.
        EXPECT_EQ(c.stateAfter, tutorial->getCurTypeID(c.track));
        EXPECT_FALSE(tutorial->getIsOpen());
        EXPECT_FALSE(tutorial->getIsNeedOpen());
        EXPECT_TRUE(CCDirector::sharedDirector()->getEnableTouchMove());
        // This differs from triggerComplete, which removes the node with the step's tag. After a
        // skip the manager leaves the node on the scene.
        EXPECT_EQ(overlay, scene->getChildByTag(60)) << "the overlay takes itself away";
        // A skip must not reach across tracks: steps 4 and 107 are passed just in the main-track
        // case.
        for (int id : {4, 107})
            EXPECT_EQ(c.track == 0, tutorial->isPassed(id)) << id;
        // In both second-track cases the four steps read as passed. That includes 230 and 249
        // after a skip at 205, where the state stops at 209, because a track opened in its first
        // half keeps the second half closed.
        for (int id : {200, 208, 230, 249})
            EXPECT_EQ(c.track == 1 || (c.state >= 209 && id <= 208), tutorial->isPassed(id)) << id;
        EXPECT_EQ(c.saved, saves());
        EXPECT_EQ(-1, tutorial->getTutorialNodeTag());
    }
}

// The table is read only from the scrambled twin; the plain file beside it is
// not tried, and a twin that is not XML leaves the table empty.
TEST_F(TutorialManagerTest, TheTableIsReadOnlyFromItsScrambledTwin)
{
    const char* plainName = "xml/tutorial/tutorial.xml";
    const std::string table = "<tutorials><tutorial id=\"7\" tagid=\"11\"/></tutorials>";
    zrtest::RemoveDataFile(kTable);
    // The plain file holds a valid row with ID 7, so finding that step would show that the manager
    // had fallen back to it.
    zrtest::WriteDataFile(plainName, table);
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    ZR_TutorialManager::destroyInstance();
    tutorial = ZR_TutorialManager::getInstance();
    EXPECT_EQ(nullptr, tutorial->getTempleteByID(7)) << "the plain file is not read";

    // The first case expects 7 and 8 but not 9: rows are the direct children of the root, and the
    // element nested inside a row is not one. The comment and the loose text between them are
    // passed over.
    struct Case
    {
        const char* what;
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"rows of any name, comments and text between", "<?xml version=\"1.0\"?><t><!-- a -->x<a id=\"7\"/><b id=\"8\"><c id=\"9\"/></b></t>", {7, 8}},
        {"not XML", "<t><a id=\"7\"></t>", {}},
        {"empty", "", {}},
        {"a root without rows", "<t/>", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        zrtest::WriteScrambledDataFile(kTable, c.text);
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        ZR_TutorialManager::destroyInstance();
        tutorial = ZR_TutorialManager::getInstance();
        std::vector<int> ids;
        // Only these three IDs occur in the texts, so looking them up is enough to tell which rows
        // were read.
        for (int id : {7, 8, 9})
            if (tutorial->getTempleteByID(id)) ids.push_back(id);
        EXPECT_EQ(c.ids, ids);
    }
    // TearDown removes the scrambled table but does not know about this plain one, so it is
    // removed here.
    zrtest::RemoveDataFile(plainName);
}

}  // namespace test_tutorial_manager
