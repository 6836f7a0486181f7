// The tutorial hook of the window base.

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CcbiWriter.h"
#include "DataFixtures.h"
#include "Game/Reward/ZR_LayerTutorial.h"
#include "Game/Reward/ZR_LayerTutorialDialog.h"
#include "WindowTestSupport.h"
#include "platform/CCFileUtils.h"
#include "support/CCPointExtension.h"

namespace test_window_tutorial {

using namespace cocos2d;
using namespace cocos2d::extension;
using zrtest::WindowTest;

namespace {

// A screen that offers its members to the window base first, then binds its own.
class AnchorWindow : public ZR_LayerWindow, public CCBMemberVariableAssigner
{
public:
    static AnchorWindow* create()
    {
        AnchorWindow* w = new AnchorWindow();
        w->init();
        w->autorelease();
        return w;
    }
    virtual ~AnchorWindow() { CC_SAFE_RELEASE(m_button); }

    virtual bool onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
    {
        // The answer is noted before any decision, so answers holds one entry for each member
        // offered, in the order of the layout.
        const bool taken = ZR_LayerWindow::onAssignCCBMemberVariable(pTarget, pMemberVariableName, pNode);
        answers.push_back(taken);
        // A member the base has taken must not reach the macro below, so the loader gets one
        // answer for it.
        if (taken)
            return true;
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_button", CCNode*, m_button);
        return false;
    }

    // Reads a layout whose members are the given anchors (tag, position) and
    // an ordinary member "m_button", placed in a holder at (100, 50).
    void readLayout(const std::vector<std::pair<int, CCPoint> >& anchors)
    {
        ccbi::Document doc("CCLayer");
        // The offset of the holder makes a position taken in local coordinates differ from one
        // converted through the parents.
        ccbi::Node& holder = doc.root().child("CCNode").position(100, 50);
        for (const std::pair<int, CCPoint>& a : anchors)
            holder.child("CCNode").member("tutorial", ccbi::kOwner).tag(a.first).position(a.second.x, a.second.y);
        // Comes after the anchors, so its answer is the last entry in answers.
        holder.child("CCNode").member("m_button", ccbi::kOwner);
        std::vector<unsigned char> bytes = doc.bytes();
        CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
        CCNode* root = reader->readNodeGraphFromBytes(bytes.data(), bytes.size(), this, CCSizeMake(960, 640));
        reader->release();
        ASSERT_NE(nullptr, root);
        addChild(root);
    }

    CCNode* m_button = nullptr;
    std::vector<bool> answers;
};

// Adds a step: its id, the tag of the anchor it points at and the id of the step that must be
// passed first, with 0 for none.
ZR_TutorialTemplete* addStep(int id, int tag, int prev, const char* text = "")
{
    ZR_TutorialTemplete* row = new ZR_TutorialTemplete();
    row->setTypeID(id);
    row->setTagID(tag);
    row->setPrevTypeID(prev);
    row->setText(text);
    ZR_TutorialManager::getInstance()->addTemplete(row);
    // Gives up the reference from new. The returned pointer is good only while the manager keeps
    // the row.
    row->release();
    return row;
}

// Track and state as the server would give them, flags rebuilt.
void startTrack(unsigned char track, unsigned short state)
{
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    tutorial->setTutorialTpye(track);
    tutorial->setStatusID(track, state);
    // Comes last, because the flags are rebuilt from the track and state set above. Steps have to
    // be added before this call to be counted.
    tutorial->initData();
}

class TutorialHookTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Ten is the highest level at which anchors are still taken, so each test starts with the
        // hook active.
        ZR_RoleData::getInstance()->setLevel(10);
        // The tests' own steps stand alone in the table.
        zrtest::WriteScrambledDataFile("xml/tutorial/tutorial.xb", "<tutorials/>");
        // File lookups are cached, so without the purge the new table might not be found in place
        // of an earlier one.
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        // The table is read for a new instance, so the old one has to go after the file is
        // written.
        ZR_TutorialManager::destroyInstance();
    }
    void TearDown() override
    {
        // The base takes down its part first. The file goes afterwards, with another purge so that
        // no cached entry points at it.
        WindowTest::TearDown();
        zrtest::RemoveDataFile("xml/tutorial/tutorial.xb");
        CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
};

}  // namespace

// The level is checked when a member is offered. A taken anchor is raised and starts the frame
// tick, and a refused one leaves the window as it was.
TEST_F(TutorialHookTest, AnchorsAreTakenOnlyUpToLevelTen)
{
    struct Case
    {
        unsigned short level;
        bool taken;
    } cases[] = {{1, true}, {10, true}, {11, false}, {60, false}};
    for (const Case& k : cases)
    {
        ZR_RoleData::getInstance()->setLevel(k.level);
        AnchorWindow* w = AnchorWindow::create();
        w->retain();
        w->readLayout({{7, CCPointZero}});
        // One entry for the anchor and one for the button.
        ASSERT_EQ(2u, w->answers.size());
        EXPECT_EQ(k.taken, (bool)w->answers[0]) << k.level;
        EXPECT_FALSE(w->answers[1]) << k.level;  // "m_button" is the screen's own
        EXPECT_NE(nullptr, w->m_button) << k.level;
        EXPECT_EQ(k.taken, w->isScheduled(schedule_selector(ZR_LayerWindow::tickTutorial))) << k.level;
        // Goes from window to layout root, holder and anchor. Index 0 holds because no frame is
        // drawn here: a draw sorts children by z-order and would move an anchor raised to 100
        // behind the button.
        CCNode* root = static_cast<CCNode*>(w->getChildren()->objectAtIndex(0));
        CCNode* holder = static_cast<CCNode*>(root->getChildren()->objectAtIndex(0));
        CCNode* anchor = static_cast<CCNode*>(holder->getChildren()->objectAtIndex(0));
        EXPECT_EQ(k.taken ? 100 : 0, anchor->getZOrder()) << k.level;
        w->release();
    }
}

TEST_F(TutorialHookTest, AboveLevelTenTheCollectedAnchorsAreDropped)
{
    addStep(1, 7, 0);
    startTrack(0, 0);
    AnchorWindow* w = AnchorWindow::create();
    w->readLayout({{7, CCPointZero}});
    // The first anchor was collected at level 10. The next offer, made at level 11, is refused and
    // also empties what was collected.
    ZR_RoleData::getInstance()->setLevel(11);
    CCNode* late = CCNode::create();
    EXPECT_FALSE(w->onAssignCCBMemberVariable(w, "tutorial", late));
    // Back at a level where steps may open, so that a step staying shut can only be due to the
    // lost anchor.
    ZR_RoleData::getInstance()->setLevel(10);
    scene->addChild(w);
    // The dropped anchor no longer opens its step.
    EXPECT_FALSE(ZR_TutorialManager::getInstance()->getIsOpen());
    EXPECT_EQ(nullptr, scene->getChildByTag(7));
}

// The tag alone chooses the overlay: 1999 gives a pointer placed at the anchor, 2000 a dialog that
// ignores the anchor's position.
TEST_F(TutorialHookTest, TagBelowTwoThousandPointsAndFromTwoThousandTellsAStory)
{
    struct Case
    {
        int tag;
        bool story;
    } cases[] = {{1999, false}, {2000, true}, {1, false}, {2500, true}};
    for (const Case& k : cases)
    {
        // A new manager drops the step and the open flag of the case before.
        ZR_TutorialManager::destroyInstance();
        addStep(4, k.tag, 0, "第一步");
        startTrack(0, 0);
        AnchorWindow* w = AnchorWindow::create();
        w->setPosition(ccp(10, 20));
        w->readLayout({{k.tag, ccp(30, 40)}});

        testing::internal::CaptureStderr();
        // Entering the stage opens the step within this call, with no frame in between, so the
        // capture needs to surround just this line.
        scene->addChild(w);
        const std::string log = testing::internal::GetCapturedStderr();

        // The overlay is a child of the scene and carries the tag of the step, which is also how
        // it is found again for removal.
        CCNode* overlay = scene->getChildByTag(k.tag);
        ASSERT_NE(nullptr, overlay) << k.tag;
        EXPECT_EQ(10086, overlay->getZOrder());
        EXPECT_TRUE(ZR_TutorialManager::getInstance()->getIsOpen());
        // Touch moves are switched off while a step is open, and must come back when it completes,
        // as checked further down.
        EXPECT_FALSE(CCDirector::sharedDirector()->getEnableTouchMove());
        if (k.story)
        {
            ZR_LayerTutorialDialog* dialog = dynamic_cast<ZR_LayerTutorialDialog*>(overlay);
            ASSERT_NE(nullptr, dialog) << k.tag;
            EXPECT_EQ("第一步", dialog->getText());
            // The story stays at the origin, although its anchor sits well away from it.
            EXPECT_EQ(0, overlay->getPosition().x);
            EXPECT_EQ(0, overlay->getPosition().y);
            EXPECT_NE(std::string::npos, log.find("story tag: " + std::to_string(k.tag))) << log;
        }
        else
        {
            ZR_LayerTutorial* pointer = dynamic_cast<ZR_LayerTutorial*>(overlay);
            ASSERT_NE(nullptr, pointer) << k.tag;
            EXPECT_EQ(w->getCurTutorialNode(), pointer->getTarget());
            // window (10, 20) + holder (100, 50) + anchor (30, 40)
            EXPECT_FLOAT_EQ(140, overlay->getPosition().x);
            EXPECT_FLOAT_EQ(110, overlay->getPosition().y);
            EXPECT_NE(std::string::npos, log.find("position tag: " + std::to_string(k.tag))) << log;
        }
        ASSERT_NE(nullptr, w->getCurTutorialNode());
        EXPECT_EQ(k.tag, w->getCurTutorialNode()->getTag());

        // Completing the step takes the overlay away by its tag.
        ZR_TutorialManager::getInstance()->triggerComplete(false);
        EXPECT_EQ(nullptr, scene->getChildByTag(k.tag));
        EXPECT_EQ(nullptr, w->getCurTutorialNode());
        EXPECT_TRUE(CCDirector::sharedDirector()->getEnableTouchMove());
        scene->removeAllChildrenWithCleanup(true);
    }
}

// Both steps have no step before them, so either could open. The search must settle on one, and it
// is the anchor bound later.
TEST_F(TutorialHookTest, OfTwoAnchorsThatMayStartTheLastBoundWins)
{
    addStep(1, 5, 0);
    addStep(2, 6, 0);
    startTrack(0, 0);
    AnchorWindow* w = AnchorWindow::create();
    w->readLayout({{5, CCPointZero}, {6, CCPointZero}});
    scene->addChild(w);
    EXPECT_EQ(nullptr, scene->getChildByTag(5));
    ASSERT_NE(nullptr, scene->getChildByTag(6));
    // The current step of track 0 follows the chosen anchor: tag 6 belongs to step 2.
    EXPECT_EQ(2, ZR_TutorialManager::getInstance()->getCurTypeID(0));
    EXPECT_EQ(6, w->getCurTutorialNode()->getTag());
}

// Step 1 has an anchor but waits for step 3. Step 3 could start, but no anchor carries its tag 99.
// So neither opens, on entering or in the frames after.
TEST_F(TutorialHookTest, NoStepOpensWhenNoAnchorMayStart)
{
    addStep(1, 5, 3);  // its previous step is not passed
    addStep(3, 99, 0);
    startTrack(0, 0);
    AnchorWindow* w = AnchorWindow::create();
    w->readLayout({{5, CCPointZero}});
    scene->addChild(w);
    frames(2);
    EXPECT_FALSE(ZR_TutorialManager::getInstance()->getIsOpen());
    EXPECT_EQ(nullptr, w->getCurTutorialNode());
    // Only the window itself, with no overlay beside it.
    EXPECT_EQ(1u, scene->getChildrenCount());
}

// Covers the second way to open a step: the tick, for a step that could not open on entering. The
// track's state must allow it: on track 1, state 200 lets step 201 open, while state 209 keeps
// step 209 shut although its anchor is there.
TEST_F(TutorialHookTest, FrameTickOpensAStepThatBecameReadyWhileTheTrackAllows)
{
    struct Case
    {
        unsigned char track;
        unsigned short state;
        int step;
        bool opens;
    } cases[] = {
        {0, 0, 2, true},
        {1, 200, 201, true},
        {1, 209, 209, false},  // between the two halves of the second track
    };
    for (const Case& k : cases)
    {
        ZR_TutorialManager::destroyInstance();
        addStep(k.step, 5, 0);
        startTrack(k.track, k.state);
        ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
        // Another step is shown when the window enters.
        tutorial->setIsOpen(true);
        AnchorWindow* w = AnchorWindow::create();
        w->readLayout({{5, CCPointZero}});
        scene->addChild(w);
        frames(1);
        EXPECT_EQ(nullptr, scene->getChildByTag(5));

        // The tick needs both: no step open at present, and a note that one is wanted.
        tutorial->setIsOpen(false);
        tutorial->setIsNeedOpen(true);
        frames(1);
        EXPECT_EQ(k.opens, scene->getChildByTag(5) != nullptr) << k.state;
        EXPECT_EQ(k.opens, tutorial->getIsOpen()) << k.state;
        scene->removeAllChildrenWithCleanup(true);
    }
}

// A ready step alone is not enough. The tick acts only when the manager says that something needs
// opening.
TEST_F(TutorialHookTest, FrameTickWaitsWhileNothingNeedsOpening)
{
    addStep(1, 5, 0);
    startTrack(0, 0);
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    tutorial->setIsOpen(true);
    AnchorWindow* w = AnchorWindow::create();
    w->readLayout({{5, CCPointZero}});
    scene->addChild(w);
    tutorial->setIsOpen(false);
    // Set explicitly, so that the flag's earlier value plays no part in the three idle frames.
    tutorial->setIsNeedOpen(false);
    frames(3);
    EXPECT_EQ(nullptr, scene->getChildByTag(5));
    // The tick stayed scheduled while it waited, so one frame after the flag is raised the step is
    // there.
    tutorial->setIsNeedOpen(true);
    frames(1);
    EXPECT_NE(nullptr, scene->getChildByTag(5));
}

TEST_F(TutorialHookTest, FrameTickStopsAboveLevelTen)
{
    addStep(1, 5, 0);
    startTrack(0, 0);
    ZR_TutorialManager* tutorial = ZR_TutorialManager::getInstance();
    tutorial->setIsOpen(true);
    AnchorWindow* w = AnchorWindow::create();
    w->readLayout({{5, CCPointZero}});
    scene->addChild(w);
    ZR_RoleData::getInstance()->setLevel(11);
    // The tick itself sees the level and unschedules, so it takes a frame for the change to show.
    frames(2);
    EXPECT_FALSE(w->isScheduled(schedule_selector(ZR_LayerWindow::tickTutorial)));
    tutorial->setIsOpen(false);
    // Returning to level 10 does not bring the tick back, as the window schedules it when it takes
    // an anchor.
    ZR_RoleData::getInstance()->setLevel(10);
    frames(2);
    EXPECT_EQ(nullptr, scene->getChildByTag(5));
}

}  // namespace test_window_tutorial
