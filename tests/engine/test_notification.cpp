/*
 * Exercises the notification centre singleton through small listeners that record each call they
 * get. A test registers listeners on the shared centre, posts by name, and then compares the
 * shared log, which shows who was called and in what order, or one listener's received arguments.
 * A listener may also carry an action that runs inside its callback, which is how the tests change
 * or purge the centre in the middle of a post. The fixture purges the centre around each test, so
 * no registration passes from one to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"
#include "support/CCNotificationCenter.h"

namespace test_notification {

USING_NS_CC;

namespace {

// Shared by all listeners because call order across different objects can't be seen from their own
// received lists. Tests that post more than once clear it in between when they need to judge one
// post alone.
std::vector<std::string> g_log;

class Listener : public CCObject
{
public:
    explicit Listener(const std::string& name) : name(name) {}
    // Asks for the shared centre afresh instead of keeping a pointer, since a test may have purged
    // the one it registered with. The removal keeps the centre from calling a listener that has
    // gone out of scope.
    ~Listener() override { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }

    void onEvent(CCObject* obj)
    {
        received.push_back(obj);
        g_log.push_back(name);
        // The action runs after both records are made, so a call is logged even if the action then
        // removes the listener or purges the centre.
        if (action)
            action(this);
    }
    // The suffix lets a test tell which of the two selectors was invoked on the same listener.
    void onOther(CCObject* obj)
    {
        received.push_back(obj);
        g_log.push_back(name + ":other");
    }

    std::string name;
    // Plain pointers that are not retained; the tests only compare them with the sender's address.
    std::vector<CCObject*> received;
    std::function<void(Listener*)> action;
};

class NotificationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCNotificationCenter::purgeNotificationCenter();
        // Must be fetched after the purge, which discards the previous instance. A test that
        // purges again has to fetch its own pointer too.
        nc = CCNotificationCenter::sharedNotificationCenter();
        g_log.clear();
    }
    void TearDown() override { CCNotificationCenter::purgeNotificationCenter(); }

    CCNotificationCenter* nc = nullptr;
};

} // namespace

TEST_F(NotificationTest, ObserverObjectAndPostedObjectMatchingRule)
{
    CCObject senderA, senderB;
    struct Case {
        CCObject* observed;
        CCObject* posted;
        bool called;
        CCObject* argument;
    } cases[] = {
        {nullptr, nullptr, true, nullptr},
        {nullptr, &senderA, true, &senderA},
        {&senderA, nullptr, true, &senderA}, // the observer's own object stands in
        {&senderA, &senderA, true, &senderA},
        {&senderA, &senderB, false, nullptr},
    };
    for (const Case& c : cases) {
        Listener l("l");
        nc->addObserver(&l, callfuncO_selector(Listener::onEvent), "evt", c.observed);
        // Posting under a different name first means the size check below also proves that names
        // are matched: a stray delivery would give 2 instead of 1.
        nc->postNotification("other_event", c.posted);
        nc->postNotification("evt", c.posted);
        ASSERT_EQ(c.called ? 1u : 0u, l.received.size());
        if (c.called)
            EXPECT_EQ(c.argument, l.received[0]);
        nc->removeObserver(&l, "evt");
    }
    Listener l("l");
    nc->addObserver(&l, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    // Omitting the object has to behave like posting nullptr, as in the first row of the table.
    nc->postNotification("evt");
    ASSERT_EQ(1u, l.received.size());
    EXPECT_EQ(nullptr, l.received[0]);
}

TEST_F(NotificationTest, RegistrationOrderAndDuplicateTargetNamePairsAreIgnored)
{
    Listener a("a"), b("b"), c("c");
    nc->addObserver(&b, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    nc->addObserver(&a, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    nc->addObserver(&b, callfuncO_selector(Listener::onOther), "evt", nullptr); // ignored
    nc->addObserver(&c, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    nc->addObserver(&b, callfuncO_selector(Listener::onOther), "evt2", nullptr);
    nc->postNotification("evt");
    // Order follows registration (b, a, c), not names or addresses. Had the second pair for b
    // replaced the first, the log would hold "b:other"; had it been added, there would be four
    // entries.
    EXPECT_EQ((std::vector<std::string>{"b", "a", "c"}), g_log);
    g_log.clear();
    nc->postNotification("evt2");
    // The same target is accepted under another name, so a duplicate is judged by target and name
    // together, and the selector plays no part.
    EXPECT_EQ((std::vector<std::string>{"b:other"}), g_log);
}

TEST_F(NotificationTest, RemoveObserverAndRemoveAllObserversCount)
{
    Listener a("a"), b("b");
    nc->addObserver(&a, callfuncO_selector(Listener::onEvent), "x", nullptr);
    nc->addObserver(&a, callfuncO_selector(Listener::onEvent), "y", nullptr);
    nc->addObserver(&a, callfuncO_selector(Listener::onEvent), "z", nullptr);
    nc->addObserver(&b, callfuncO_selector(Listener::onEvent), "x", nullptr);

    nc->removeObserver(&a, "y");
    // Removing a name that was never registered must do nothing; the count of 2 below confirms
    // that x and z survived.
    nc->removeObserver(&a, "nope");
    nc->postNotification("y");
    EXPECT_TRUE(g_log.empty());

    // Three registrations less the removed "y" leave 2. The repeat call returns 0 because nothing
    // is left to remove.
    EXPECT_EQ(2, nc->removeAllObservers(&a));
    EXPECT_EQ(0, nc->removeAllObservers(&a));
    nc->postNotification("x");
    nc->postNotification("z");
    EXPECT_EQ((std::vector<std::string>{"b"}), g_log);

    // Removed pairs can be added again.
    nc->addObserver(&a, callfuncO_selector(Listener::onEvent), "x", nullptr);
    g_log.clear();
    nc->postNotification("x");
    // The new registration goes to the end: a was ahead of b for "x" at first but now follows it.
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), g_log);
}

TEST_F(NotificationTest, ChangesDuringAPostAreSafe)
{
    Listener first("first"), self("self"), late("late");
    Listener* doomed = new Listener("doomed"); // removes its observers when destroyed

    first.action = [&](Listener*) {
        doomed->release(); // destroyed before its turn: must not be called
        // Captured by reference, so this clears the test's own variable and leaves no dangling
        // pointer behind.
        doomed = nullptr;
        nc->addObserver(&late, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    };
    self.action = [&](Listener* me) { nc->removeObserver(me, "evt"); };

    nc->addObserver(&first, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    nc->addObserver(doomed, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    nc->addObserver(&self, callfuncO_selector(Listener::onEvent), "evt", nullptr);

    nc->postNotification("evt");
    EXPECT_EQ((std::vector<std::string>{"first", "self"}), g_log); // "late" waits for the next post

    // The action must not run twice: doomed is now null, and its release would go through that
    // null pointer.
    first.action = nullptr;
    g_log.clear();
    nc->postNotification("evt");
    EXPECT_EQ((std::vector<std::string>{"first", "late"}), g_log);
}

TEST_F(NotificationTest, PurgingTheCentreInsideACallbackIsSafe)
{
    Listener a("a"), b("b");
    a.action = [](Listener*) { CCNotificationCenter::purgeNotificationCenter(); };
    nc->addObserver(&a, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    nc->addObserver(&b, callfuncO_selector(Listener::onEvent), "evt", nullptr);
    nc->postNotification("evt");
    // The purge also ends the post in progress, so b is not called although it was registered when
    // the post began.
    EXPECT_EQ((std::vector<std::string>{"a"}), g_log);

    // The fixture's nc still points at the purged centre, so the new instance has to be fetched
    // here.
    CCNotificationCenter* fresh = CCNotificationCenter::sharedNotificationCenter();
    fresh->postNotification("evt");
    EXPECT_EQ(1u, g_log.size()); // registrations went with the purge
}

}  // namespace test_notification
