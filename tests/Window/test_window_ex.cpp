// The layout window and the numbered-member window.

#include <string>
#include <vector>

#include "CCBReader/CCBMemberVariableAssigner.h"
#include "CCBReader/CCBReader.h"
#include "CCBReader/CCNodeLoaderLibrary.h"
#include "CcbiWriter.h"
#include "DataFixtures.h"
#include "Game/Window/ZR_CCBUIMemAutoBinding.h"
#include "Game/Window/ZR_LayerWindowEx.h"
#include "Game/Window/ZR_LayerWindowTransition.h"
#include "WindowTestSupport.h"
#include "ZR_DataManager.h"
#include "actions/CCActionInterval.h"
#include "label_nodes/CCLabelTTF.h"
#include "layers_scenes_transitions_nodes/CCLayer.h"

namespace test_window_ex {

using namespace cocos2d;
using namespace cocos2d::extension;
using zrtest::WindowTest;

namespace {

const char* kLayout = "ccbfiles/test_window_ex.ccbi";

// A layout with one timeline "open" of half a second and a member "m_title".
void writeLayout(const std::string& name)
{
    // The title is bound to the owner, so reading the layout calls onAssignCCBMemberVariable of
    // the window that loads it.
    ccbi::Document doc("CCLayer");
    doc.sequence("open", 0.5f);
    doc.root().child("CCLabelTTF").member("m_title", ccbi::kOwner).text("string", "x").fontTTF("fontName", "Arial")
        .floatScale("fontSize", 12);
    zrtest::WriteDataFile(name, doc.byteString());
}

// A window that records what the base calls on it: refreshes, finished timelines and events. The
// optional destroyed flag lets a test see the destructor run.
class ExWindow : public ZR_LayerWindowEx
{
public:
    static ExWindow* create(const std::string& file, bool* destroyed = nullptr)
    {
        ExWindow* w = new ExWindow(file);
        w->m_destroyed = destroyed;
        // Reset before init(), because a failed init() deletes the window below and its destructor
        // then sets the flag to true.
        if (destroyed)
            *destroyed = false;
        if (w->init())
        {
            w->autorelease();
            return w;
        }
        delete w;
        return nullptr;
    }
    // The layout name must be set before init(), which reads the file.
    explicit ExWindow(const std::string& file) { setWndccb(file); }
    virtual ~ExWindow()
    {
        // The assigner macro retains the node it stores, so the window gives that reference back
        // here.
        CC_SAFE_RELEASE(m_title);
        if (m_destroyed)
            *m_destroyed = true;
    }

    virtual bool onAssignCCBMemberVariable(CCObject* pTarget, const char* pMemberVariableName, CCNode* pNode)
    {
        // Returns true from the method when both the target and the name match, so the line below
        // is reached only for other members.
        CCB_MEMBERVARIABLEASSIGNER_GLUE(this, "m_title", CCLabelTTF*, m_title);
        return false;
    }
    virtual void onResetWnd()
    {
        ZR_LayerWindowEx::onResetWnd();
        ++resets;
        // Kept from the moment of the refresh, so a test can tell that it ran while the window was
        // hidden.
        visibleAtReset = isVisible();
    }
    virtual void onAnimationComplette() { ++completions; }
    virtual void onMessage(unsigned int id, CCObject* data)
    {
        events.push_back(id);
        // Stored without a retain. The tests only compare these pointers, so they must not be used
        // after the sender's object is gone.
        eventData.push_back(data);
    }

    CCLabelTTF* m_title = nullptr;
    std::vector<unsigned int> events;
    std::vector<CCObject*> eventData;
    int resets = 0;
    int completions = 0;
    bool visibleAtReset = true;

private:
    bool* m_destroyed = nullptr;
};

// Notes the call in place of the base behaviour, which it does not invoke. The stored pointers are
// not retained and serve for comparison only.
class RecordingTransition : public ZR_LayerWindowTransition
{
public:
    static RecordingTransition* create()
    {
        RecordingTransition* t = new RecordingTransition();
        t->init();
        t->autorelease();
        return t;
    }
    virtual void setTransitionFrom(CCLayer* current, ZR_LayerWindowEx* window)
    {
        ++calls;
        from = current;
        owner = window;
    }
    int calls = 0;
    CCLayer* from = nullptr;
    ZR_LayerWindowEx* owner = nullptr;
};

// Writes the layout anew for each test, so none depends on what an earlier one left behind.
class LayerWindowExTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        writeLayout(kLayout);
    }
};

}  // namespace

TEST_F(LayerWindowExTest, InitReadsTheLayoutWithTheWindowAsOwner)
{
    ExWindow* w = ExWindow::create(kLayout);
    ASSERT_NE(nullptr, w);
    ASSERT_NE(nullptr, w->m_title);
    EXPECT_EQ(1u, w->getChildrenCount());
    // The window's one child is the layout root, and the bound title hangs below that root and not
    // directly below the window.
    EXPECT_EQ(w->m_title->getParent(), w->getChildren()->objectAtIndex(0));
    EXPECT_EQ(0, w->getUiDesignSize().width);
    EXPECT_EQ(0, w->getUiDesignSize().height);
}

// A window takes the events of the data managers it is registered with.
TEST_F(LayerWindowExTest, DataManagerEventsReachTheWindow)
{
    // The manager reaches windows through its map, so both windows get the one event with its id
    // and data unchanged.
    ExWindow* first = ExWindow::create(kLayout);
    ExWindow* second = ExWindow::create(kLayout);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    ZR_DataManager manager;
    manager.m_windows["a"] = first;
    manager.m_windows["b"] = second;
    // The payload lives on the stack, which is enough because the windows record only its address.
    CCObject payload;
    manager.callUi(10618, &payload);
    EXPECT_EQ((std::vector<unsigned int>{10618}), first->events);
    EXPECT_EQ((std::vector<CCObject*>{&payload}), first->eventData);
    EXPECT_EQ((std::vector<unsigned int>{10618}), second->events);

    // The base window does nothing with an event.
    ZR_LayerWindowEx* plain = new ZR_LayerWindowEx();
    manager.m_windows["c"] = plain;
    manager.callUi(7, nullptr);
    // first has seen 10618 and then 7, so the plain window in the same map did not stop delivery
    // to the others.
    EXPECT_EQ(2u, first->events.size());
    plain->release();
}

TEST_F(LayerWindowExTest, UnreadableLayoutGivesNoWindow)
{
    // A layout cut short inside its node graph, and files that are not there or empty.
    ccbi::Document doc("CCLayer");
    doc.root().child("CCNode").member("m_title", ccbi::kOwner).position(5, 5);
    std::string bytes = doc.byteString();
    // Three bytes short, the file has a sound beginning and fails only once the reader is inside
    // the nodes.
    zrtest::WriteDataFile("ccbfiles/test_window_cut.ccbi", bytes.substr(0, bytes.size() - 3));
    zrtest::WriteDataFile("ccbfiles/test_window_empty.ccbi", "");
    const char* files[] = {"ccbfiles/test_window_cut.ccbi", "ccbfiles/test_window_missing.ccbi",
                           "ccbfiles/test_window_empty.ccbi", ""};
    for (const char* file : files)
    {
        bool destroyed = false;
        // Each capture is closed again in the same round, so the log searched below holds the
        // messages of this file alone.
        testing::internal::CaptureStderr();
        ExWindow* w = ExWindow::create(file, &destroyed);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(nullptr, w) << file;
        // create() returns null on failure, so this flag is the only sign that the half-built
        // window was deleted and not leaked.
        EXPECT_TRUE(destroyed) << file;
        EXPECT_NE(std::string::npos, log.find(std::string("'") + file + "'")) << log;
    }
}

// The refresh is tied to the window's turn in the frame and not to being seen. Hidden windows
// refresh, while windows off the stage keep their mark until they enter again.
TEST_F(LayerWindowExTest, RefreshesAtItsNextDrawAlsoWhenInvisible)
{
    ExWindow* w = ExWindow::create(kLayout);
    ASSERT_NE(nullptr, w);
    scene->addChild(w);
    frames(2);
    EXPECT_EQ(1, w->resets);  // init and entering marked it; one refresh
    w->setVisible(false);
    w->dirty();
    // The second call falls into the same frame and adds no refresh: the count goes from 1 to 2,
    // not to 3.
    w->dirty();
    frames(1);
    EXPECT_EQ(2, w->resets);
    EXPECT_FALSE(w->visibleAtReset);
    frames(2);
    EXPECT_EQ(2, w->resets);
    // Not drawn while off the stage; refreshed after entering again.
    w->retain();
    w->removeFromParent();
    w->dirty();
    frames(2);
    EXPECT_EQ(2, w->resets);
    scene->addChild(w);
    w->release();
    frames(1);
    EXPECT_EQ(3, w->resets);
}

// A layer handed over waits in the window until the next frame. While one waits, a later one is
// ignored.
TEST_F(LayerWindowExTest, FirstChildLayerOfAFrameWins)
{
    ExWindow* w = ExWindow::create(kLayout);
    ASSERT_NE(nullptr, w);
    scene->addChild(w);
    CCLayer* a = CCLayer::create();
    CCLayer* b = CCLayer::create();
    // Own references keep both layers alive after the pool drains, so their counts and parents can
    // still be read.
    a->retain();
    b->retain();
    w->replaceChildLayer(a);
    w->replaceChildLayer(b);
    EXPECT_EQ(3u, a->retainCount());  // ours, the pool's and the window's
    EXPECT_EQ(2u, b->retainCount());  // the ignored one is not kept
    // The waiting layer moves into the child list and the window's extra reference goes, while the
    // pool gives up its own: a falls from 3 to 2.
    frames(1);
    EXPECT_EQ(w, a->getParent());
    EXPECT_EQ(nullptr, b->getParent());
    EXPECT_EQ(2u, a->retainCount());  // ours and the window's child list
    a->release();
    b->release();
}

// Once the waiting layer has been shown, the slot is free again and a new layer may take over. Old
// and new are swapped in one frame.
TEST_F(LayerWindowExTest, ChildLayerOfTheNextFrameReplacesTheShownOne)
{
    ExWindow* w = ExWindow::create(kLayout);
    ASSERT_NE(nullptr, w);
    scene->addChild(w);
    CCLayer* a = CCLayer::create();
    a->retain();
    w->replaceChildLayer(a);
    frames(1);
    ASSERT_EQ(w, a->getParent());
    CCLayer* b = CCLayer::create();
    // A long action that only a removal with cleanup can end within this test.
    a->runAction(CCDelayTime::create(100));
    w->replaceChildLayer(b);
    EXPECT_EQ(w, a->getParent());  // swapped at the draw, not before
    frames(1);
    EXPECT_EQ(nullptr, a->getParent());
    EXPECT_EQ(0u, a->numberOfRunningActions());  // removed with cleanup
    EXPECT_EQ(w, b->getParent());
    a->release();
}

// The window remembers the layer it shows. When that layer was removed by someone else, the next
// swap must not touch it again, as it may already be destroyed.
TEST_F(LayerWindowExTest, ChildLayerTakenOutElsewhereIsNotRemovedAgain)
{
    ExWindow* w = ExWindow::create(kLayout);
    ASSERT_NE(nullptr, w);
    scene->addChild(w);
    CCLayer* a = CCLayer::create();
    w->replaceChildLayer(a);
    frames(1);
    a->removeFromParent();
    frames(1);  // a is gone
    CCLayer* b = CCLayer::create();
    w->replaceChildLayer(b);
    frames(1);
    EXPECT_EQ(w, b->getParent());
    EXPECT_EQ(2u, w->getChildrenCount());  // the layout root and b
}

// A transition layer goes through the same waiting slot as a child layer, but is also told the
// shown layer and its window.
TEST_F(LayerWindowExTest, TransitionLayerIsToldWhatItReplaces)
{
    ExWindow* w = ExWindow::create(kLayout);
    ASSERT_NE(nullptr, w);
    scene->addChild(w);
    CCLayer* a = CCLayer::create();
    w->replaceChildLayer(a);
    RecordingTransition* early = RecordingTransition::create();
    early->retain();
    w->replaceTransitionLayer(early);
    EXPECT_EQ(0, early->calls);  // a waits: ignored
    // a leaves the slot and becomes the shown layer, so the next transition is accepted and gets a
    // as its origin.
    frames(1);
    RecordingTransition* t = RecordingTransition::create();
    w->replaceTransitionLayer(t);
    // Told inside the call, before the frame that swaps the layers, so the old layer is still in
    // place at that moment.
    EXPECT_EQ(1, t->calls);
    EXPECT_EQ(a, t->from);
    EXPECT_EQ(w, t->owner);
    frames(1);
    EXPECT_EQ(w, t->getParent());
    EXPECT_EQ(nullptr, early->getParent());
    early->release();
}

TEST_F(LayerWindowExTest, TimelineCompletesIntoTheWindowWhileOnTheStage)
{
    bool destroyed = false;
    ExWindow* w = ExWindow::create(kLayout, &destroyed);
    ASSERT_NE(nullptr, w);
    scene->addChild(w);
    frames(1);
    w->playCcbAnimation("");
    w->playCcbAnimation("open");
    // Eight frames of 0.1 give 0.8 seconds, past the end of the half-second timeline. The count of
    // 1 also shows that completion is reported once.
    zr_test::runFrames(8, 0.1f);
    EXPECT_EQ(1, w->completions);
    // Leaving the stage lets go of the callback, and so of the window.
    w->removeFromParent();
    frames(1);
    EXPECT_TRUE(destroyed);
}

// ---- numbered members ----------------------------------------------------------

namespace {

class NumberedWindow : public ZR_CCBUIMemAutoBinding
{
public:
    static NumberedWindow* create()
    {
        NumberedWindow* w = new NumberedWindow();
        w->init();
        w->autorelease();
        return w;
    }
    // Reads a layout from memory with this window as owner, so that its members pass through the
    // numbered assigner. An ASSERT inside ends only this method, so callers still check the items
    // they need.
    void read(const ccbi::Document& doc)
    {
        // Kept in a local, since the reader is given a bare pointer and a size and the buffer must
        // outlast the read.
        std::vector<unsigned char> bytes = doc.bytes();
        CCBReader* reader = new CCBReader(CCNodeLoaderLibrary::sharedCCNodeLoaderLibrary());
        CCNode* root = reader->readNodeGraphFromBytes(bytes.data(), bytes.size(), this, CCSizeMake(960, 640));
        reader->release();
        ASSERT_NE(nullptr, root);
        addChild(root);
    }
};

}  // namespace

TEST_F(WindowTest, NumberedMembersAreReachedByNumber)
{
    ZR_RoleData::getInstance()->setLevel(1);  // the tutorial hook is not asked
    ccbi::Document doc("CCLayer");
    doc.root().child("CCNode").member("3", ccbi::kOwner);
    doc.root().child("CCLabelTTF").member("12", ccbi::kOwner).text("string", "a").fontTTF("fontName", "Arial")
        .floatScale("fontSize", 12);
    doc.root().child("CCNode").member("title", ccbi::kOwner);
    doc.root().child("CCNode").member("tutorial", ccbi::kOwner).tag(5);
    NumberedWindow* w = NumberedWindow::create();
    w->read(doc);
    ASSERT_NE(nullptr, w->getItem(3));
    ASSERT_NE(nullptr, w->getItem(12));
    // The typed lookup checks the class of the node: number 3 is a plain node and gives null as a
    // label, though it is bound.
    EXPECT_EQ(nullptr, w->getItem<CCLabelTTF>(3));
    EXPECT_NE(nullptr, w->getItem<CCLabelTTF>(12));
    EXPECT_EQ(nullptr, w->getItem(0));
    EXPECT_EQ(nullptr, w->getItem(4));

    // Text beyond ASCII must come back from the label unchanged.
    w->setItemText(12, "十二");
    EXPECT_STREQ("十二", w->getItem<CCLabelTTF>(12)->getString());
    // Neither call may fail: the text is dropped when the node is no label and when the number is
    // unbound.
    w->setItemText(3, "x");  // not a label
    w->setItemText(4, "x");  // never bound
    w->visiableItem(3, false);
    EXPECT_FALSE(w->getItem(3)->isVisible());
    CCNode* child = CCNode::create();
    child->setZOrder(7);
    // Without a tag the child keeps the z-order it came with, here 7.
    w->itemAddChild(3, child);
    EXPECT_EQ(w->getItem(3), child->getParent());
    EXPECT_EQ(7, child->getZOrder());
    CCNode* tagged = CCNode::create();
    tagged->setZOrder(7);
    // With a tag the child is added at z-order 0, so the 7 set before is lost.
    w->itemAddChild(3, tagged, 42);
    EXPECT_EQ(0, tagged->getZOrder());
    EXPECT_EQ(42, tagged->getTag());
    w->itemAddChild(4, CCNode::create(), 1);  // never bound: nothing
}

// The number is read from the leading digits: "7abc" gives 7. Names with no digit in front,
// including a sign or a space, give none, and zero is not a valid number. 4294967295 is the
// largest 32-bit unsigned value; one more is dropped and does not wrap.
TEST_F(WindowTest, NumberedAssignerTakesEveryMemberOfItsOwn)
{
    struct Case
    {
        const char* name;
        unsigned int number;  // 0: dropped
    } cases[] = {
        {"3", 3}, {"12", 12}, {"7abc", 7}, {"title", 0}, {"0", 0}, {"", 0}, {"-4", 0}, {" 5", 0},
        {"4294967295", 4294967295u}, {"4294967296", 0},
    };
    for (const Case& k : cases)
    {
        NumberedWindow* w = NumberedWindow::create();
        CCNode* node = CCNode::create();
        // A name without a usable number is still reported as taken, although its node is not
        // kept.
        EXPECT_TRUE(w->onAssignCCBMemberVariable(w, k.name, node)) << k.name;
        // The same names are refused when the target is another object, so the answer depends on
        // the target and not on the name.
        EXPECT_FALSE(w->onAssignCCBMemberVariable(scene, k.name, node)) << k.name;
        if (k.number)
            EXPECT_EQ(node, w->getItem(k.number)) << k.name;
        else
            EXPECT_EQ(1u, node->retainCount()) << k.name;
    }
}

// Rebinding has to release the node it displaces and retain the new one, which the reference
// counts show.
TEST_F(WindowTest, BindingANumberTwiceKeepsTheSecondNode)
{
    bool firstReleased = false;
    CCNode* first = CCNode::create();
    CCNode* second = CCNode::create();
    first->retain();
    second->retain();
    {
        NumberedWindow* w = NumberedWindow::create();
        w->retain();
        w->onAssignCCBMemberVariable(w, "2", first);
        w->onAssignCCBMemberVariable(w, "2", second);
        EXPECT_EQ(second, w->getItem(2));
        // Read into a flag while the window is alive, so the release is proven to come from the
        // rebinding and not from the destructor.
        firstReleased = first->retainCount() == 2;  // ours and the pool's
        // Ours, the pool's and the window's.
        EXPECT_EQ(3u, second->retainCount());
        w->release();
    }
    EXPECT_TRUE(firstReleased);
    // The window was still held by the pool. Draining it destroys the window and drops the pool's
    // references to both nodes, leaving ours.
    frames(1);
    EXPECT_EQ(1u, first->retainCount());
    EXPECT_EQ(1u, second->retainCount());  // the window went and let go
    first->release();
    second->release();
}

}  // namespace test_window_ex
