// Store purchases over the stand-in payment queue: receipts to the game
// server, transactions finished by the server's confirmation, the alerts,
// and receipts kept out of the log.

#include "iap/MyStoreObserver.h"
#include "iap/PayMentViewCocos2d.h"
#include "iap/PaymentViewController.h"

#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

#include "Common/SocketClient.h"
#include "Common/SocketConnection.h"

#include "AlertView.h"
#include "AppBundle.h"
#include "PaymentQueue.h"

#include "HexBytes.h"
#include "LoopbackGameServer.h"
#include "SocketTestSupport.h"

#include "cocoa/CCArray.h"

#include <gtest/gtest.h>

namespace test_store {

// Each test runs a purchase or restore through the payment queue to the observer, then reads what
// it left behind: the queue's added payments and finished ids, the observer's waiting list and the
// visible alerts. These live in shared singletons, so the fixture empties them first and sets up
// one product with a matching offer row. The outcome must be set before buy, which answers within
// the call. A successful purchase waits until removeCoord is given its receipt, while a failed one
// finishes at once.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace zrtest;

namespace {

// Replaces the game's message sink for one test and counts the requests to clear all messages,
// which alerts and a cancelled purchase both cause.
struct CountingDialogs : ZR_MessageSink {
    int removals = 0;
    void removeALLMessage() override { ++removals; }
};

// Expected both for a failed purchase and for a restored id without an offer row. The comparison
// is byte for byte, so the curly quote and the full-width punctuation matter.
const char kFailureText[] = "You can‘t purchase in app store（购买失败，请重新尝试购买～）";

class StorePurchases : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink is a pointer to a member of this fixture, so TearDown has to clear it before
        // the fixture is destroyed.
        ZR_Message::setSink(&dialogs);
        bridge();  // registers the observer
        // Receipts left by an earlier test are confirmed here. The loop walks a copy because
        // removeCoord takes entries out of the observer's own list.
        for (const PaymentTransactionPtr& t : std::vector<PaymentTransactionPtr>(observer()->waiting()))
            bridge()->removeCoord(t->receipt.c_str());
        // Comes after the loop, since confirming left-over receipts adds finished ids and the
        // tests count those from zero.
        queue()->reset();
        AlertViews::shared()->reset();
        StoreProduct p;
        p.identifier = "3";
        p.title = "300 gold";
        p.price = "30";
        queue()->addProduct(p);
        CCArray* offers = CCArray::create();
        ZR_PayTemplete* offer = new ZR_PayTemplete();
        // The number behind product "3"; the restore test relies on this row.
        offer->setID(3);
        offers->addObject(offer);
        // new gives a count of 1 and addObject raises it to 2, so this release leaves the array as
        // the one owner.
        offer->release();
        ZR_RoleData::getInstance()->setPayArray(offers);
    }
    void TearDown() override
    {
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        AlertViews::shared()->reset();
        AppBundle::shared()->clearLocalizedStrings();
        ZR_Message::setSink(nullptr);
    }
    static PayMentViewCocos2d* bridge() { return PayMentViewCocos2d::sharedPayMentView(); }
    static MyStoreObserver* observer() { return bridge()->getObserver(); }
    static PaymentQueue* queue() { return PaymentQueue::defaultQueue(); }
    // No frame is run between this call and the checks that follow it.
    static void buy(const char* product) { bridge()->getViewController()->setPayment(product); }
    static void outcome(PaymentTransaction::State state, int code = 0)
    {
        PaymentQueue::Outcome o;
        o.state = state;
        o.errorCode = code;
        queue()->setOutcome(o);
    }
    // EXPECT_EQ does not end the test, so an empty list falls back to a blank alert instead of
    // being indexed. The result is a reference: tests that dismiss the alert afterwards copy it
    // first.
    static const AlertView& onlyAlert()
    {
        static AlertView none;
        EXPECT_EQ(1u, AlertViews::shared()->visible().size());
        return AlertViews::shared()->visible().empty() ? none : AlertViews::shared()->visible()[0];
    }

    CountingDialogs dialogs;
};

TEST_F(StorePurchases, EachConfirmationFinishesItsOwnTransaction)
{
    LoopbackGameServer server;
    SocketConnection::setStartDelay(0);
    ASSERT_TRUE(ConnectClient(server));
    // Frames sent while connecting are not counted; the two receipts are looked up from this index
    // on.
    size_t before = server.frames().size();

    testing::internal::CaptureStderr();
    buy("3");
    buy("3");
    // Ends the capture before the first ASSERT, whose early return would otherwise leave stderr
    // redirected.
    std::string log = testing::internal::GetCapturedStderr();

    ASSERT_EQ(2u, observer()->waiting().size());
    // Copied, because the entries leave the waiting list once confirmed while the receipts are
    // still needed.
    std::string first = observer()->waiting()[0]->receipt;
    std::string second = observer()->waiting()[1]->receipt;
    ASSERT_FALSE(first.empty());
    ASSERT_NE(first, second);
    EXPECT_TRUE(queue()->finishedIds().empty());

    // Receipts never reach the log; their sizes do.
    EXPECT_EQ(std::string::npos, log.find(first));
    EXPECT_EQ(std::string::npos, log.find(second));
    EXPECT_NE(std::string::npos, log.find("iapData: " + std::to_string(first.size()) + " bytes"));
    EXPECT_NE(std::string::npos, log.find("-----交易成功 --------"));

    // Both receipts went to the game server as request 10190.
    ASSERT_TRUE(server.waitForFrames(before + 2));
    // The caller owns this array, hence delete[]. A null address becomes empty text, sent with
    // length 0.
    char* mac = SocketClient::getMacAddress();
    std::string macText = mac ? mac : "";
    delete[] mac;
    std::vector<std::string> receipts{first, second};
    for (size_t i = 0; i < 2; ++i) {
        const std::string& r = receipts[i];
        // The length goes first, high byte before low: a receipt of 300 bytes would start 01 2C.
        Bytes payload{(unsigned char)(r.size() >> 8), (unsigned char)r.size()};
        payload.insert(payload.end(), r.begin(), r.end());
        Bytes tail = HexBytes("00 00 03 E9 00 06 75 6E 6B 6F 77 6E");  // 1001, "unkown"
        payload.insert(payload.end(), tail.begin(), tail.end());
        payload.push_back((unsigned char)(macText.size() >> 8));
        payload.push_back((unsigned char)macText.size());
        payload.insert(payload.end(), macText.begin(), macText.end());
        EXPECT_EQ(ToHex(LoopbackGameServer::Frame(10190, payload)), ToHex(server.frames()[before + i])) << i;
    }

    // Ids are read now, while both transactions still wait.
    int firstId = observer()->waiting()[0]->id;
    int secondId = observer()->waiting()[1]->id;
    // The later purchase is confirmed first, which shows that the receipt picks the transaction
    // and not its place in the list.
    bridge()->removeCoord(second.c_str());
    EXPECT_EQ((std::vector<int>{secondId}), queue()->finishedIds());
    ASSERT_EQ(1u, observer()->waiting().size());
    // An unknown receipt, one already confirmed and a null pointer each leave the first
    // transaction waiting.
    bridge()->removeCoord("a receipt nobody waits for");
    bridge()->removeCoord(second.c_str());
    bridge()->removeCoord(nullptr);
    EXPECT_EQ(1u, observer()->waiting().size());
    bridge()->removeCoord(first.c_str());
    EXPECT_EQ((std::vector<int>{secondId, firstId}), queue()->finishedIds());
    EXPECT_TRUE(observer()->waiting().empty());
    EXPECT_TRUE(AlertViews::shared()->visible().empty());
}

TEST_F(StorePurchases, PaymentsDisabled)
{
    queue()->setCanMakePayments(false);
    buy("3");
    EXPECT_TRUE(queue()->paymentsAdded().empty());
    // A copy, since its id is needed to dismiss the alert it came from.
    const AlertView a = onlyAlert();
    EXPECT_EQ("Alert", a.title);
    EXPECT_EQ("You can‘t purchase in app store（你没允许应用程序内购买）", a.message);
    EXPECT_EQ(std::vector<std::string>{"Close（关闭）"}, a.buttons);
    EXPECT_EQ(100, a.tag);
    AlertViews::shared()->dismiss(a.id, 0);
    EXPECT_EQ(2, dialogs.removals);  // about to go, and gone by button 0 with tag 100
}

TEST_F(StorePurchases, UnknownProductAndFailedRequest)
{
    AppBundle::shared()->setLocalizedString("Close", "关闭");
    // The fixture adds product "3" alone, so the queue has nothing to sell under "9".
    buy("9");
    EXPECT_TRUE(queue()->paymentsAdded().empty());
    AlertView a = onlyAlert();
    EXPECT_EQ("网络错误", a.title);
    EXPECT_EQ("网络错误", a.message);
    EXPECT_EQ(std::vector<std::string>{"关闭"}, a.buttons);
    EXPECT_EQ(100, a.tag);
    AlertViews::shared()->reset();

    // The product exists this time; the request itself fails, and its message reaches the alert
    // unchanged.
    queue()->setRequestFailure("The store is unreachable.");
    // Without a text for "Close" the button's caption is empty, as checked below.
    AppBundle::shared()->clearLocalizedStrings();
    buy("3");
    a = onlyAlert();
    EXPECT_EQ("Alert", a.title);
    EXPECT_EQ("The store is unreachable.", a.message);
    EXPECT_EQ(std::vector<std::string>{""}, a.buttons);
    EXPECT_EQ(0, a.tag);
    AlertViews::shared()->dismiss(a.id, 0);
    EXPECT_EQ(1, dialogs.removals);  // untagged: only while it is about to go
}

TEST_F(StorePurchases, FailedPurchases)
{
    outcome(PaymentTransaction::kFailed, 2);  // the player cancelled
    // A cancelled purchase shows no alert but still clears the messages once, and its transaction
    // finishes without the server.
    buy("3");
    EXPECT_TRUE(AlertViews::shared()->visible().empty());
    EXPECT_EQ(1, dialogs.removals);
    EXPECT_EQ(1u, queue()->finishedIds().size());

    outcome(PaymentTransaction::kFailed, 0);
    buy("3");
    const AlertView a = onlyAlert();
    EXPECT_EQ("Alert", a.title);
    EXPECT_EQ(kFailureText, a.message);
    EXPECT_EQ(std::vector<std::string>{"Close（关闭）"}, a.buttons);
    EXPECT_EQ(100, a.tag);
    // The count runs on from the cancelled purchase: one then, one now.
    EXPECT_EQ(2u, queue()->finishedIds().size());
    EXPECT_TRUE(observer()->waiting().empty());
}

TEST_F(StorePurchases, RestoredProductsByDecimalId)
{
    testing::internal::CaptureStderr();
    // The restored id is compared with the row's number written in decimal: 3 gives "3", which
    // matches.
    queue()->restore("3");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, log.find("buy scceed."));
    EXPECT_TRUE(AlertViews::shared()->visible().empty());
    EXPECT_EQ(1u, queue()->finishedIds().size());

    queue()->restore("03");  // a leading zero matches no row
    const AlertView a = onlyAlert();
    EXPECT_EQ(kFailureText, a.message);
    EXPECT_EQ(100, a.tag);
    EXPECT_EQ(2u, queue()->finishedIds().size());
}

TEST_F(StorePurchases, ScriptFromSettingsTexts)
{
    // The first text lists the products, separated by commas; the second is the outcome with its
    // error code. Code 5 gives the same alert as code 0 above.
    queue()->loadScript("7,8", "failed:5");
    buy("8");
    EXPECT_EQ((std::vector<std::string>{"8"}), queue()->paymentsAdded());
    EXPECT_EQ(kFailureText, onlyAlert().message);
    AlertViews::shared()->reset();
    queue()->loadScript("", "cancelled");  // an empty product list keeps the products
    buy("7");
    EXPECT_TRUE(AlertViews::shared()->visible().empty());
    // One transaction from the failed purchase of "8" and one from the cancelled purchase of "7".
    EXPECT_EQ(2u, queue()->finishedIds().size());
}

}  // namespace

}  // namespace test_store
