// Platform stand-ins: what they record and how they answer.

#include "AdvertisingId.h"
#include "AlertView.h"
#include "ChannelSdk.h"
#include "DeviceClock.h"
#include "ScopedTimeZone.h"
#include "LocalNotifications.h"
#include "PaymentQueue.h"
#include "Reachability.h"

#include "NodesStage.h"

#include <gtest/gtest.h>

#include <regex>

namespace test_stand_ins {

namespace {

// Two notifications go in with the later one first, so the answer for 150 can't come from the
// order of scheduling. fireDue takes out and returns those whose fireDate has been reached: 150
// yields "first" (100), 199 yields nothing, 200 yields "second" (200), so the bound is inclusive.
TEST(LocalNotifications, DueOnesAreLoggedAndLeave)
{
    LocalNotifications* n = LocalNotifications::shared();
    // shared() hands out one object that other tests may have used, and the counts below are
    // exact, so the test starts and ends with a reset.
    n->reset();
    LocalNotifications::Notification a;
    a.fireDate = 100;
    a.key = "first";
    LocalNotifications::Notification b = a;
    b.fireDate = 200;
    b.key = "second";
    n->schedule(b);
    n->schedule(a);
    // The capture surrounds fireDue alone. Google Test allows one stderr capture at a time, so it
    // has to be closed by GetCapturedStderr before another one starts.
    testing::internal::CaptureStderr();
    std::vector<LocalNotifications::Notification> due = n->fireDue(150);
    std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(1u, due.size());
    EXPECT_EQ("first", due[0].key);
    EXPECT_NE(std::string::npos, log.find("local notification due: first"));
    ASSERT_EQ(1u, n->scheduled().size());
    // One short of the second fireDate: still not due, and the call must leave it scheduled for
    // the check at 200.
    EXPECT_TRUE(n->fireDue(199).empty());
    EXPECT_EQ(1u, n->fireDue(200).size());
    EXPECT_TRUE(n->scheduled().empty());
    // "first" has already fired, so there is nothing to cancel and the answer is false. The key is
    // recorded all the same: cancelledKeys lists what was asked for, not what succeeded.
    EXPECT_FALSE(n->cancel("first"));
    EXPECT_EQ((std::vector<std::string>{"first"}), n->cancelledKeys());
    n->reset();
}

TEST(PaymentQueue, AnswersFromItsScript)
{
    // Plays both roles the queue talks to: the observer of transactions and the delegate of
    // product requests.
    struct Recorder : PaymentTransactionObserver, ProductsRequestDelegate {
        std::vector<std::pair<int, PaymentTransaction::State>> updates;
        std::vector<std::string> found, invalid, failures;
        void updatedTransactions(const std::vector<PaymentTransactionPtr>& ts) override
        {
            // Copies id and state at the time of the call, so a later change made through the same
            // pointer can't alter what was recorded.
            for (const PaymentTransactionPtr& t : ts) updates.push_back({t->id, t->state});
        }
        void productsResponse(const std::vector<StoreProduct>& ps, const std::vector<std::string>& bad) override
        {
            for (const StoreProduct& p : ps) found.push_back(p.identifier);
            invalid.insert(invalid.end(), bad.begin(), bad.end());
        }
        void productsRequestFailed(const std::string& e) override { failures.push_back(e); }
    } r;
    PaymentQueue* q = PaymentQueue::defaultQueue();
    q->reset();
    q->addTransactionObserver(&r);
    // The script names the products that exist and the outcome of a payment. A request for "2" and
    // "5" is therefore split: "2" is found, "5" comes back as invalid.
    q->loadScript("1,2", "purchased");
    q->requestProducts({"2", "5"}, &r);
    EXPECT_EQ((std::vector<std::string>{"2"}), r.found);
    EXPECT_EQ((std::vector<std::string>{"5"}), r.invalid);
    // A set failure takes precedence over the script: product "1" is in it, yet the request ends
    // in productsRequestFailed.
    q->setRequestFailure("offline");
    q->requestProducts({"1"}, &r);
    EXPECT_EQ((std::vector<std::string>{"offline"}), r.failures);

    StoreProduct p;
    p.identifier = "1";
    // Both updates arrive before addPayment returns, since nothing here runs frames: purchasing
    // first, then the scripted outcome, under one transaction id.
    q->addPayment(p);
    ASSERT_EQ(2u, r.updates.size());
    EXPECT_EQ(PaymentTransaction::kPurchasing, r.updates[0].second);
    EXPECT_EQ(PaymentTransaction::kPurchased, r.updates[1].second);
    EXPECT_EQ(r.updates[0].first, r.updates[1].first);
    EXPECT_TRUE(q->finishedIds().empty());  // purchased ones wait for finishTransaction
    // The observer is a local variable while the queue is shared, so it has to be taken off before
    // the test returns.
    q->removeTransactionObserver(&r);
    q->reset();
}

TEST(ChannelSdk, RecordsAndAnswersTheLoginView)
{
    struct Shell : ChannelSdkDelegate {
        std::vector<std::string> tokens;
        int logOffs = 0;
        void channelSdkDidLogin(const std::string& t) override { tokens.push_back(t); }
        void channelSdkDidLogOff() override { ++logOffs; }
    } shell;
    // A scripted login is answered while frames run, not inside showLoginView, so the stage is
    // prepared before the first runFrames.
    zr_test::presentEmptyScene();
    ChannelSdk* sdk = ChannelSdk::shared();
    sdk->reset();
    sdk->setDelegate(&shell);
    sdk->showLoginView();  // no scripted token: no answer
    zr_test::runFrames(2, 0.0f);
    EXPECT_TRUE(shell.tokens.empty());
    sdk->setLoginToken("tok");
    sdk->showLoginView();
    // Between the call and the next frames the answer is pending. Three frames deliver it once,
    // after which deliverPending finds nothing left and returns false.
    EXPECT_TRUE(sdk->hasPending());
    zr_test::runFrames(3, 0.0f);
    EXPECT_EQ((std::vector<std::string>{"tok"}), shell.tokens);
    EXPECT_FALSE(sdk->deliverPending());
    // A log-off reaches the delegate directly, with no frames in between.
    sdk->deliverLogOff();
    EXPECT_EQ(1, shell.logOffs);

    ChannelSdk::Config config;
    config.appId = "1234";
    config.appKey = "k";
    sdk->configure(config);
    sdk->exchangeGoods(6, "bill", "60元宝", "{1},{2}", 0);
    EXPECT_TRUE(sdk->handlePaymentResultURL("qd1234://pay?result=0"));
    EXPECT_EQ((std::vector<std::string>{"showLoginView", "showLoginView", "configure", "exchangeGoods",
                                        "handlePaymentResultURL"}),
              sdk->calls());
    EXPECT_EQ("1234", sdk->config().appId);
    EXPECT_EQ("bill", sdk->exchanges().at(0).billNumber);
    EXPECT_EQ((std::vector<std::string>{"qd1234://pay?result=0"}), sdk->paymentResultURLs());
    sdk->reset();
    EXPECT_TRUE(sdk->paymentResultURLs().empty());
}

TEST(AlertViews, DismissTellsTheDelegateInOrder)
{
    // Each entry ends with the number of alerts visible during that callback. This shows when the
    // alert leaves the list: "will 100 0 1" still counts it, "did 100 0 0" no longer does.
    struct D : AlertViewDelegate {
        std::vector<std::string> heard;
        void alertViewClickedButtonAtIndex(const AlertView& a, int b) override
        {
            heard.push_back("clicked " + std::to_string(a.tag) + " " + std::to_string(b) + " " +
                            std::to_string(AlertViews::shared()->visible().size()));
        }
        void alertViewWillDismiss(const AlertView& a, int b) override
        {
            heard.push_back("will " + std::to_string(a.tag) + " " + std::to_string(b) + " " +
                            std::to_string(AlertViews::shared()->visible().size()));
        }
        void alertViewDidDismiss(const AlertView& a, int b) override
        {
            heard.push_back("did " + std::to_string(a.tag) + " " + std::to_string(b) + " " +
                            std::to_string(AlertViews::shared()->visible().size()));
        }
    } d;
    AlertViews* alerts = AlertViews::shared();
    alerts->reset();
    AlertView a;
    a.tag = 100;
    a.delegate = &d;
    int id = alerts->show(a);
    // An id that isn't showing is refused, and the delegate hears nothing of it: the list checked
    // below has just the three entries of the real dismissal.
    EXPECT_FALSE(alerts->dismiss(id + 1, 0));
    EXPECT_TRUE(alerts->dismiss(id, 0));
    EXPECT_EQ((std::vector<std::string>{"clicked 100 0 1", "will 100 0 1", "did 100 0 0"}), d.heard);

    // A delegate that goes away is told nothing more; the history keeps every alert shown.
    d.heard.clear();
    id = alerts->show(a);
    // Cuts the tie while the alert is still up. The dismissal then succeeds without calling the
    // delegate, which is what an object needs if it is destroyed before its alert is.
    alerts->forgetDelegate(&d);
    EXPECT_TRUE(alerts->dismiss(id, 1));
    EXPECT_TRUE(d.heard.empty());
    EXPECT_EQ(2u, alerts->shown().size());
    alerts->reset();
    EXPECT_TRUE(alerts->shown().empty());
}

// A delegate answering a press with a new alert: the new one stays up, the
// pressed one goes.
TEST(AlertViews, DelegateMayShowTheNextAlert)
{
    struct Retry : AlertViewDelegate {
        int presses = 0;
        void alertViewClickedButtonAtIndex(const AlertView& a, int) override
        {
            ++presses;
            // Runs inside dismiss, so the set of visible alerts changes halfway through a
            // dismissal. The first press (presses 1) shows another alert, the second (presses 2)
            // doesn't, which ends the chain.
            if (presses < 2) AlertViews::shared()->show(a);
        }
    } retry;
    AlertViews* alerts = AlertViews::shared();
    alerts->reset();
    AlertView a;
    a.buttons = {"重试", "取消"};
    a.delegate = &retry;
    alerts->show(a);
    EXPECT_TRUE(alerts->dismiss(alerts->visible().back().id, 0));
    ASSERT_EQ(1u, alerts->visible().size());
    // The alert shown from the callback has an id of its own. Were the pressed one removed by its
    // position at the end of the list, the new alert would go instead.
    EXPECT_NE(alerts->shown()[0].id, alerts->visible()[0].id);
    EXPECT_EQ(2u, alerts->shown().size());
    EXPECT_TRUE(alerts->dismiss(alerts->visible().back().id, 0));
    EXPECT_TRUE(alerts->visible().empty());
    EXPECT_EQ(2, retry.presses);
    alerts->reset();
}

TEST(Reachability, ScriptedOrFromTheInterfaces)
{
    Reachability* r = Reachability::shared();
    r->clearRecord();
    r->setScripted(Reachability::kReachableViaWWAN);
    EXPECT_EQ(Reachability::kReachableViaWWAN, r->statusForHost("a.test"));
    r->clearScripted();
    Reachability::Status s = r->statusForHost("b.test");
    // Without a script the answer depends on the machine, so both outcomes are accepted.
    // kReachableViaWWAN here would mean that the scripted status was still in force.
    EXPECT_TRUE(s == Reachability::kNotReachable || s == Reachability::kReachableViaWiFi);
    // Hosts are recorded in both modes, scripted or not.
    EXPECT_EQ((std::vector<std::string>{"a.test", "b.test"}), r->hostsAsked());
    // A loopback host is reached through the loopback interface, which every
    // machine that runs the tests has up.
    for (const char* host : {"127.0.0.1", "localhost", "::1"})
        EXPECT_EQ(Reachability::kReachableViaWiFi, r->statusForHost(host)) << host;
}

TEST(AdvertisingId, OneUuidPerProcess)
{
    AdvertisingId* id = AdvertisingId::shared();
    id->set("");
    std::string first = id->uuidString();
    // The form of a random (version 4) UUID in capitals: the third group starts with 4, the fourth
    // with 8, 9, A or B.
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << first;
    EXPECT_EQ(first, id->uuidString());
    EXPECT_FALSE(id->isTrackingEnabled());  // off unless the player allows it
}

TEST(DeviceClock, MicrosecondsOfAPinnedClock)
{
    DeviceClock::set(1710043200);
    // The LL suffixes make this a 64-bit product: 1710043200 * 1000000 is far beyond a 32-bit int.
    EXPECT_EQ(1710043200LL * 1000000LL, DeviceClock::nowMicroseconds());
    DeviceClock::advance(2);
    EXPECT_EQ(1710043202LL * 1000000LL, DeviceClock::nowMicroseconds());
    DeviceClock::clear();
}

// The setting's forms, read in a time zone the test sets (POSIX form: no zone files needed).
TEST(DeviceClock, ParsesTheSettingsFormsAndRefusesTheRest)
{
    // POSIX zones count westward, so "CST-8" lies eight hours ahead of UTC: 20:00 here is 12:00
    // UTC.
    zrtest::ScopedTimeZone zone("CST-8");
    // Out-of-range fields have to be refused explicitly. mktime would accept them and roll over,
    // turning February 30 into March 2 and 24:00 into the next midnight.
    struct Case {
        const char* text;
        bool ok;
        time_t seconds;
    } cases[] = {
        {"@1798113600", true, 1798113600},
        {"@0", true, 0},
        {"2026-12-24 20:00", true, 1798113600},  // 12:00 UTC
        {"2026-12-24 20:00:30", true, 1798113630},
        {"2026-12-25 00:00", true, 1798128000},
        {"2024-02-29 08:00", true, 1709164800},
        {"", false, 0},
        {"@", false, 0},
        {"@12a", false, 0},
        {"@-5", false, 0},
        {"2026-13-01 00:00", false, 0},
        {"2026-02-30 10:00", false, 0},
        {"2026-12-24 24:00", false, 0},
        {"2026-12-24 12:60", false, 0},
        {"2026-12-24", false, 0},
        {"2026-12-24 12:00 x", false, 0},
        {"thursday", false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a parse that reports success without writing
        // a result is noticed, even for "@0".
        time_t got = 42;
        EXPECT_EQ(c.ok, DeviceClock::parse(c.text, got)) << c.text;
        if (c.ok) EXPECT_EQ(c.seconds, got) << c.text;
    }
}

// A started clock runs on from its time; a pinned one lies over it until cleared.
TEST(DeviceClock, AStartedClockRunsOnAndAPinnedOneLiesOverIt)
{
    DeviceClock::startAt(1798113600);
    EXPECT_FALSE(DeviceClock::isPinned());
    EXPECT_GE(DeviceClock::now(), 1798113600);
    // The clock keeps running during the test, so a minute of slack is left for a slow machine.
    EXPECT_LE(DeviceClock::now(), 1798113600 + 60);
    EXPECT_GE(DeviceClock::nowMicroseconds(), 1798113600LL * 1000000LL);
    DeviceClock::set(1000);
    EXPECT_EQ(1000, DeviceClock::now());
    DeviceClock::clear();
    EXPECT_GE(DeviceClock::now(), 1798113600);
    EXPECT_LE(DeviceClock::now(), 1798113600 + 60);
    // clear() merely lifts the pin and leaves the started clock running, as the checks above show,
    // so the test ends with reset().
    DeviceClock::reset();
}

}  // namespace

}  // namespace test_stand_ins
