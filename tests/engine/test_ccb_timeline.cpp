// Layout reader: timelines (sequences) through the animation manager, driven frame by frame.
#include <gtest/gtest.h>

#include "ccb_test_util.h"

#include "CCBReader/CCBAnimationManager.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace test_ccb_timeline {

using namespace ccbtest;

namespace {

// Plays three roles for the tests: owner whose selectors the layout names, target of the completed
// callback, and delegate. It only records what it is told, so a test can compare counts and order
// afterwards.
class Watcher : public CCObject, public CCBSelectorResolver, public CCBAnimationManagerDelegate
{
public:
    int completed = 0;
    std::vector<std::string> named;
    std::vector<std::string> calls;
    // Runs inside the completed callback, which lets a test look at the manager's state at that
    // very moment.
    std::function<void()> onCompleted;

    void done() { ++completed; if (onCompleted) onCompleted(); }
    // Records the tag of the node passed in, "key:5" for tag 5; a null node is recorded as
    // "key:-1".
    void atKey(CCNode* n) { calls.push_back("key:" + std::to_string(n ? n->getTag() : -1)); }
    virtual void completedAnimationSequenceNamed(const char* name) { named.push_back(name); }

    virtual SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) { return NULL; }
    virtual SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char*) { return NULL; }
    // The macro returns the selector when the target is this object and the name is "atKey:". Any
    // other name falls through to NULL, which is the path "unresolved:" takes.
    virtual SEL_CallFuncN onResolveCCBCCCallFuncSelector(CCObject* pTarget, const char* pSelectorName)
    {
        CCB_SELECTORRESOLVER_CALLFUNC_GLUE(this, "atKey:", Watcher::atKey);
        return NULL;
    }
};

// Global because the sound player is a plain function with no context argument; SetUp empties it
// for each test.
std::vector<std::string> g_sounds;
void recordSound(const char* file, float pitch, float, float gain)
{
    // Pitch and gain are stored as whole tenths to avoid comparing float text: pitch 1.5 and gain
    // 0.5 give "hit.wav@15/5". The unnamed middle argument is not recorded.
    g_sounds.push_back(std::string(file) + "@" + std::to_string((int)(pitch * 10)) + "/" + std::to_string((int)(gain * 10)));
}

// Each test builds a document, passes it to load() and then advances time with frames(). The
// fixture owns watcher and root; manager is borrowed and stays valid as long as root holds it as
// its user object.
class CcbTimelineTest : public ::testing::Test
{
protected:
    Watcher* watcher = nullptr;
    CCNode* root = nullptr;
    CCBAnimationManager* manager = nullptr;

    void SetUp() override
    {
        CCDirector::sharedDirector();
        watcher = new Watcher();
        g_sounds.clear();
        CCBSetSoundEffectPlayer(recordSound);
    }

    void TearDown() override
    {
        // Root stays null if a test never loaded a document or the read failed.
        if (root)
        {
            // No scene runs this root, so the exit and cleanup a parent would trigger are done by
            // hand, stopping its actions before the release.
            root->onExit();
            root->cleanup();
            root->release();
        }
        CCBSetSoundEffectPlayer(NULL);
        drain();
        // Released last, since the nodes and the manager torn down above may still refer to it.
        watcher->release();
    }

    // Reads the document, starts the root (as if on a running scene) and keeps its manager.
    void load(const ccbi::Document& doc)
    {
        CCBReader* reader = NULL;
        root = read(doc.bytes(), watcher, NULL, &reader);
        ASSERT_NE(root, (CCNode*)NULL);
        // Without this the root would not be sure to survive the drain() below.
        root->retain();
        // Must be fetched before the reader is released. The check below confirms that root holds
        // the same manager, which keeps the pointer valid afterwards.
        manager = reader->getAnimationManager();
        reader->release();
        ASSERT_EQ(root->getUserObject(), manager);
        // Actions of a node that has not entered stay paused, so without this call the autoplay
        // sequence would never advance.
        root->onEnter();
        drain();
    }

    // Takes the position in the children array, not the tag, and there must be a child at that
    // index.
    CCNode* child(int i) { return static_cast<CCNode*>(root->getChildren()->objectAtIndex(i)); }
};

// A root with one child moving from (0,0) to (100,0) over one second in "Move" (id 0).
ccbi::Document moveDoc(float duration = 1.0f, bool autoPlay = true)
{
    ccbi::Document doc("CCNode");
    ccbi::Sequence& seq = doc.sequence("Move", duration);
    if (autoPlay)
        doc.autoPlay(seq.id());
    ccbi::Node& c = doc.root().child("CCNode").tag(1).position(0, 0);
    // The last key stays at 1.0 s whatever duration is passed, so move and sequence end together
    // only for a duration of 1.
    c.animate(seq.id(), "position", ccbi::kPosition).key(0, 0, 0).key(1.0f, 100, 0);
    return doc;
}

} // namespace

TEST_F(CcbTimelineTest, AutoPlayRunsForTheDurationAndCompletesOnce)
{
    load(moveDoc());
    manager->setAnimationCompletedCallback(watcher, callfunc_selector(Watcher::done));
    EXPECT_STREQ(manager->getRunningSequenceName(), "Move");

    // One starting frame plus 30 frames at 60 per second is 0.5 s, half of the way to 100.
    frames(31); // the first tick only starts the actions
    EXPECT_NEAR(child(0)->getPositionX(), 50, 1.0);
    EXPECT_EQ(watcher->completed, 0);

    // 56 frames so far, about 0.92 s of running time: close to the end, but the callback must not
    // have come yet.
    frames(25);
    EXPECT_EQ(watcher->completed, 0);
    EXPECT_STREQ(manager->getRunningSequenceName(), "Move");

    // 66 frames in total pass the 1 s mark, so the last key's value is reached exactly and the
    // running name turns null.
    frames(10);
    EXPECT_FLOAT_EQ(child(0)->getPositionX(), 100);
    EXPECT_EQ(watcher->completed, 1);
    EXPECT_EQ(manager->getRunningSequenceName(), (const char*)NULL);
    EXPECT_EQ(manager->getLastCompletedSequenceName(), "Move");

    // Two more seconds show that the sequence neither repeats nor reports its end again.
    frames(120);
    EXPECT_EQ(watcher->completed, 1);
}

TEST_F(CcbTimelineTest, NoAutoPlayWithoutTheId)
{
    load(moveDoc(1.0f, false));
    // -1 stands for no autoplay, so loading leaves the manager idle and the child at its base
    // position.
    EXPECT_EQ(manager->getAutoPlaySequenceId(), -1);
    EXPECT_EQ(manager->getRunningSequenceName(), (const char*)NULL);
    frames(10);
    EXPECT_FLOAT_EQ(child(0)->getPositionX(), 0);

    manager->runAnimationsForSequenceNamed("Move");
    // One frame to start and 60 to cover the full second.
    frames(61);
    EXPECT_FLOAT_EQ(child(0)->getPositionX(), 100);

    // Unknown names are logged and ignored.
    manager->runAnimationsForSequenceNamed("Nope");
    EXPECT_EQ(manager->getSequenceId("Nope"), -1);
}

TEST_F(CcbTimelineTest, SequencesByNameAndIdAndTheirDurations)
{
    ccbi::Document doc = moveDoc(1.0f, false);
    // The id 7 differs from the array index 1, so a lookup that confused the two would fail below.
    doc.sequence("Other", 2.5f, 7);
    load(doc);
    ASSERT_EQ(manager->getSequences()->count(), 2u);
    EXPECT_EQ(manager->getSequenceId("Move"), 0);
    EXPECT_EQ(manager->getSequenceId("Other"), 7);
    EXPECT_FLOAT_EQ(manager->getSequenceDuration("Other"), 2.5f);
    // An unknown name gives a duration of 0, while its id is -1.
    EXPECT_FLOAT_EQ(manager->getSequenceDuration("Nope"), 0);
    CCBSequence* other = static_cast<CCBSequence*>(manager->getSequences()->objectAtIndex(1));
    EXPECT_STREQ(other->getName(), "Other");
    // -1 means that nothing follows this sequence.
    EXPECT_EQ(other->getChainedSequenceId(), -1);

    manager->runAnimationsForSequenceIdTweenDuration(7, 0);
    EXPECT_STREQ(manager->getRunningSequenceName(), "Other");
}

TEST_F(CcbTimelineTest, ChainedSequenceFollowsAfterTheCallbacks)
{
    ccbi::Document doc("CCNode");
    ccbi::Sequence& a = doc.sequence("A", 0.5f);
    ccbi::Sequence& b = doc.sequence("B", 0.5f);
    // B exists before the chain is set because the link is made by id.
    a.chain(b.id());
    doc.autoPlay(a.id());
    load(doc);
    manager->setDelegate(watcher);
    manager->setAnimationCompletedCallback(watcher, callfunc_selector(Watcher::done));
    std::vector<std::string> runningAtCallback;
    watcher->onCompleted = [&]() {
        const char* r = manager->getRunningSequenceName();
        runningAtCallback.push_back(r ? r : "none");
    };

    // A lasts 30 frames after the starting one, so at frame 35 it is over and B has just begun.
    frames(35);
    EXPECT_EQ(watcher->named, (std::vector<std::string>{ "A" }));
    EXPECT_STREQ(manager->getRunningSequenceName(), "B");
    frames(35);
    EXPECT_EQ(watcher->named, (std::vector<std::string>{ "A", "B" }));
    EXPECT_EQ(watcher->completed, 2);
    // No sequence is running during either callback: the manager clears the running one first and
    // starts the chained one only after the callback. Code in a callback therefore can't see B
    // yet.
    EXPECT_EQ(runningAtCallback, (std::vector<std::string>{ "none", "none" }));
    EXPECT_EQ(manager->getRunningSequenceName(), (const char*)NULL);
}

TEST_F(CcbTimelineTest, CallbackAndSoundKeyframesFireOnTime)
{
    ccbi::Document doc("CCNode");
    // The owner's callbacks receive the root node, so this tag is what shows up as "key:5".
    doc.root().tag(5);
    ccbi::Sequence& s = doc.sequence("Keys", 1.0f);
    s.callback(0.25f, "atKey:", ccbi::kOwner).callback(0.5f, "unresolved:", ccbi::kOwner)
     .callback(0.75f, "atKey:", ccbi::kOwner);
    s.sound(0.5f, "hit.wav", 1.5f, 0, 0.5f);
    doc.autoPlay(s.id());
    load(doc);

    // 11 frames of running time are about 0.18 s, short of the first key at 0.25 s.
    frames(12);
    EXPECT_TRUE(watcher->calls.empty());
    // Now about 0.32 s: past the first callback, before the sound at 0.5 s.
    frames(8);
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{ "key:5" }));
    EXPECT_TRUE(g_sounds.empty());
    // About 0.58 s: the sound has played, and the unresolved callback at the same time has passed
    // without disturbing it.
    frames(16);
    EXPECT_EQ(g_sounds, (std::vector<std::string>{ "hit.wav@15/5" }));
    // Runs well past the end, so the last callback has fired and a key firing twice would show up
    // in the lists.
    frames(60);
    EXPECT_EQ(watcher->calls, (std::vector<std::string>{ "key:5", "key:5" }));
    EXPECT_EQ(g_sounds.size(), 1u);
}

TEST_F(CcbTimelineTest, PropertyKindsAndEasings)
{
    ccbi::Document doc("CCNode");
    ccbi::Sequence& s = doc.sequence("All", 1.0f);
    doc.autoPlay(s.id());
    int id = s.id();
    ccbi::Node& n = doc.root().child("CCLayerColor").tag(1);
    n.degrees("rotation", 0).byteValue("opacity", 255).color3("color", 0, 0, 0).visible(true)
     .scale(1, 1).floatXY("skew", 0, 0).position(0, 0);
    // Each property gets its own channel in the same sequence, so all of them run side by side.
    // End values differ per axis or color part to expose swapped components.
    n.animate(id, "rotation", ccbi::kDegrees).keyValue(0, 0).keyValue(1, 90);
    n.animate(id, "opacity", ccbi::kByte).keyValue(0, 255).keyValue(1, 0);
    n.animate(id, "color", ccbi::kColor3).keyColor(0, 0, 0, 0).keyColor(1, 200, 100, 50);
    n.animate(id, "visible", ccbi::kCheck).keyValue(0, 1).keyValue(1, 0);
    n.animate(id, "scale", ccbi::kScaleLock).key(0, 1, 1).key(1, 3, 5);
    n.animate(id, "skew", ccbi::kFloatXY).key(0, 0, 0).key(1, 10, 20);
    // Instant easing: the value jumps to the next keyframe's at the start of the segment.
    n.animate(id, "position", ccbi::kPosition).key(0.0f, 0.0f, 0.0f, ccbi::kEaseInstant).key(1, 40, 60);
    load(doc);

    CCLayerColor* layer = dynamic_cast<CCLayerColor*>(child(0));
    ASSERT_NE(layer, (CCLayerColor*)NULL);
    // The first frame starts the actions, the second is enough for the instant segment to reach
    // (40, 60).
    frames(2);
    EXPECT_FLOAT_EQ(layer->getPositionX(), 40);
    EXPECT_FLOAT_EQ(layer->getPositionY(), 60);
    // Frame 31 is the half-way point: rotation 45 of 90, opacity about 128 on the way from 255 to
    // 0, red 100 of 200, scale x 2 between 1 and 3, skew y 10 of 20.
    frames(29);
    EXPECT_NEAR(layer->getRotation(), 45, 2);
    EXPECT_NEAR(layer->getOpacity(), 128, 6);
    EXPECT_NEAR(layer->getColor().r, 100, 5);
    EXPECT_NEAR(layer->getScaleX(), 2, 0.1);
    EXPECT_NEAR(layer->getSkewY(), 10, 0.5);
    // Visibility is not blended: it holds the first key's value until the second key is reached.
    EXPECT_TRUE(layer->isVisible());
    // Past the end every property must sit exactly on its last key, so the checks drop their
    // tolerances.
    frames(35);
    EXPECT_FLOAT_EQ(layer->getRotation(), 90);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getColor().r, 200);
    EXPECT_EQ(layer->getColor().g, 100);
    EXPECT_EQ(layer->getColor().b, 50);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_FLOAT_EQ(layer->getScaleX(), 3);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 5);
    EXPECT_FLOAT_EQ(layer->getSkewX(), 10);
    EXPECT_FLOAT_EQ(layer->getSkewY(), 20);
}

TEST_F(CcbTimelineTest, EasedSegmentsFollowTheirCurve)
{
    ccbi::Document doc("CCNode");
    ccbi::Sequence& s = doc.sequence("Ease", 1.0f);
    doc.autoPlay(s.id());
    ccbi::Node& c = doc.root().child("CCNode").position(0, 0);
    // Easing and rate sit on the key that opens the segment; the closing key needs none.
    c.animate(s.id(), "position", ccbi::kPosition).key(0, 0, 0, ccbi::kEaseCubicIn, 2.0f).key(1, 100, 0);
    load(doc);
    frames(31); // t = 0.5: ease-in of rate 2 gives 0.25
    // A linear move would be at 50 here, far outside the tolerance.
    EXPECT_NEAR(child(0)->getPositionX(), 25, 1.5);
}

TEST_F(CcbTimelineTest, OtherTimelinesResetToTheBaseValues)
{
    ccbi::Document doc("CCNode");
    ccbi::Sequence& a = doc.sequence("Move", 1.0f);
    ccbi::Sequence& b = doc.sequence("Spin", 1.0f);
    ccbi::Node& c = doc.root().child("CCNode").position(5, 6).degrees("rotation", 0);
    c.animate(a.id(), "position", ccbi::kPosition).key(0, 0, 0).key(1, 100, 0);
    c.animate(b.id(), "rotation", ccbi::kDegrees).keyValue(0, 0).keyValue(1, 180);
    load(doc);
    EXPECT_FLOAT_EQ(child(0)->getPositionX(), 5); // no autoplay: the base value stands

    manager->runAnimationsForSequenceNamed("Move");
    frames(61);
    EXPECT_FLOAT_EQ(child(0)->getPositionX(), 100);
    manager->runAnimationsForSequenceNamed("Spin");
    // Checked before any frame runs: starting Spin at once puts back the base position (5, 6),
    // because Spin has no position keys of its own.
    EXPECT_FLOAT_EQ(child(0)->getPositionX(), 5);
    EXPECT_FLOAT_EQ(child(0)->getPositionY(), 6);
    frames(61);
    EXPECT_FLOAT_EQ(child(0)->getRotation(), 180);

    // A tween moves to the first keyframe over the tween time before the timeline starts.
    manager->runAnimationsForSequenceNamedTweenDuration("Move", 0.5f);
    // 15 frames of running time are 0.25 s, half of the 0.5 s tween, so x is about 2.5 on its way
    // from the base 5 to the first key's 0. The wide bounds only prove that it is in between.
    frames(16);
    EXPECT_GT(child(0)->getPositionX(), 0.5f);
    EXPECT_LT(child(0)->getPositionX(), 4.5f);
}

TEST_F(CcbTimelineTest, ARemovedAnimatedNodeIsStillSafeToRun)
{
    load(moveDoc(1.0f, false));
    CCNode* c = child(0);
    // Detaches the child while the manager still has its keyframes; c is not touched again after
    // this.
    c->removeFromParent();
    drain(); // the manager keeps the animated node
    manager->runAnimationsForSequenceNamed("Move");
    frames(70);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // The sequence still runs to its end although its only animated node has left the tree.
    EXPECT_STREQ(manager->getLastCompletedSequenceName().c_str(), "Move");
}

namespace {

// Clears the completed callback from inside it, as a notice that removes itself does.
class SelfClearing : public CCObject
{
public:
    CCBAnimationManager* manager = nullptr;
    // Points to a counter outside the object, because clearing the callback gives up the last hold
    // on it and the test reads the count later.
    int* calls = nullptr;
    void over()
    {
        ++*calls;
        manager->setAnimationCompletedCallback(NULL, NULL);
        // still usable here: the manager holds us until the call returns
        manager->getRunningSequenceName();
    }
};

} // namespace

TEST_F(CcbTimelineTest, ACallbackMayClearItselfWhileRunning)
{
    load(moveDoc());
    int calls = 0;
    SelfClearing* target = new SelfClearing();
    target->manager = manager;
    target->calls = &calls;
    // Has to come before the release below, which would otherwise destroy the target.
    manager->setAnimationCompletedCallback(target, callfunc_selector(SelfClearing::over));
    target->release(); // only the manager holds it now
    frames(70);
    EXPECT_EQ(calls, 1);
    manager->runAnimationsForSequenceNamed("Move");
    frames(70);
    // The second run completes without a callback, so the clearing made inside the first one
    // lasted.
    EXPECT_EQ(calls, 1);
}

}  // namespace test_ccb_timeline
