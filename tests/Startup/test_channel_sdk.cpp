// The channel platform: the factory's one object, the channel's switches and
// texts, the login hand-over and its fallback, log-off, and the recharge call.

#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Startup/AppController.h"
#include "Game/Login/ZR_SceneLoginBackground.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_PayTemplete.h"
#include "Game/Role/ZR_RoleData.h"
#include "QDSDK/ZR_QDManager.h"
#include "QDSDK/ZR_SDKFactory.h"
#include "QDSDK/ZR_SDKManager.h"
#include "QDSDK/ZR_SDKPlatform.h"

#include "Common/SocketClient.h"
#include "Common/ZR_Settings.h"

#include "ChannelSdk.h"
#include "DeviceClock.h"
#include "SystemApp.h"

#include "NodesStage.h"
#include "ShippedResources.h"

#include "network/HttpClient.h"
#include "support/user_default/CCUserDefault.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace test_channel_sdk {

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Asked anew on each call and not cached, because the settings test swaps the factory's object
// while it runs.
ZR_SDKPlatform* platform()
{
    return ZR_SDKFactory::getInstance()->getSDKPlatform();
}

// Looks at direct children only, and by dynamic_cast, so a subclass of T matches too. A replaced
// scene becomes the running one on the next frame, so the tests run a frame before they call this.
template <class T>
T* childOfRunningScene()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene || !scene->getChildren()) return nullptr;
    for (unsigned int i = 0; i < scene->getChildren()->count(); ++i)
        if (T* t = dynamic_cast<T*>(scene->getChildren()->objectAtIndex(i))) return t;
    return nullptr;
}

// The bridge, role data, server list, settings and user defaults are shared by the whole process,
// so what one test leaves there would show in the next. SetUp gives an empty token, no delegate
// and an empty scene; TearDown takes back what the tests change.
class ChannelPlatform : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The login window reads its layout; create2 leaves the channel's login to the test.
        zrtest::UseShippedResources();
        ChannelSdk::shared()->reset();
        // Drops a token left by an earlier test. A log-off that finds a token brings up the login
        // root, so the empty scene is presented after this call.
        qd()->logout();
        qd()->registDelegate(nullptr);
        zr_test::presentEmptyScene();
    }
    void TearDown() override
    {
        // A channel login the window sent to the account server is not answered into later tests.
        CCHttpClient::destroyInstance();
        // The slot holds no reference to its object, so it is emptied before anything it might
        // point to goes away.
        qd()->registDelegate(nullptr);
        ZR_RoleData::destroyInstance();
        SocketClient::destroyInstance();
        // User defaults outlive the singletons destroyed above, so the flag is put back by hand.
        CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", false);
        ChannelSdk::shared()->reset();
        DeviceClock::clear();
        ZR_Settings::getInstance()->reset();
        zr_test::presentEmptyScene();
    }
    static ZR_QDManager* qd() { return ZR_QDManager::getInstance(); }
    // The styled login text the bridge hands to a login window for `token`.
    static std::string loginTextFor(const std::string& token)
    {
        ZR_LayerFirstLogin* window = ZR_LayerFirstLogin::create2();
        // create2 has already made the window the bridge's delegate. The retain keeps it past its
        // autorelease; login fills the text during the call, so no frame is needed before reading
        // it.
        window->retain();
        qd()->login(token.c_str());
        std::string text = window->getLoginText();
        window->release();
        return text;
    }
};

// The settings' platform kind: 1 gives the game's own accounts, 11 and any
// other value the channel's login.
TEST_F(ChannelPlatform, SettingsChooseTheGamesOwnAccountsOrTheChannel)
{
    // nullptr means the key is not set at all. "7" is a number with no kind of its own and "one"
    // is no number; both end at 11.
    const struct {
        const char* setting;
        int kind;
    } cases[] = {{nullptr, 11}, {"1", 1}, {"11", 11}, {"7", 11}, {"one", 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(not set)");
        // Clears the value of the previous case; without this, a case that sets nothing would see
        // the old one.
        ZR_Settings::getInstance()->reset();
        if (c.setting) ZR_Settings::getInstance()->set("channel.platform_kind", c.setting);
        // Empties the factory's slot and hands back the object it held, so the next platform()
        // call has to build one from the current setting.
        ZR_SDKPlatform* shipped = ZR_SDKFactory::getInstance()->setSDKPlatform(nullptr);
        ZR_SDKPlatform* made = platform();
        EXPECT_EQ(c.kind, made->getPlatForm());
        // The setting changes the kind that the object reports, not its class: kind 1 is a
        // ZR_SDKManager as well.
        EXPECT_NE(nullptr, dynamic_cast<ZR_SDKManager*>(made));
        // Putting the first object back takes the new one out of the factory and leaves its
        // reference to the test, which releases it. The checks above are EXPECT, not ASSERT, so a
        // failure still reaches this point.
        ZR_SDKFactory::getInstance()->setSDKPlatform(shipped);
        made->release();
    }
}

TEST_F(ChannelPlatform, FactoryGivesOneChannelObject)
{
    ZR_SDKPlatform* first = platform();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, platform());
    // Once an object exists, the create call returns it and does not build a second.
    EXPECT_EQ(first, ZR_SDKFactory::getInstance()->createSDKPlatform());
    EXPECT_EQ(11, first->getPlatForm());
    EXPECT_NE(nullptr, dynamic_cast<ZR_SDKManager*>(first));
    EXPECT_FALSE(first->hasSkip());

    // The values are read while the array is built; the name is there to tell which switch failed.
    struct Switch {
        const char* name;
        bool value, expected;
    } switches[] = {
        {"hasShare", first->hasShare(), false},           {"hasGuestAccount", first->hasGuestAccount(), false},
        {"hasLogoutAccess", first->hasLogoutAccess(), true}, {"hasNodeSetting", first->hasNodeSetting(), true},
        {"hasFAQAccess", first->hasFAQAccess(), false},   {"hasAutoUpdate", first->hasAutoUpdate(), true},
        {"hasSkipAccess", first->hasSkipAccess(), false},
    };
    for (const Switch& s : switches) EXPECT_EQ(s.expected, s.value) << s.name;
    EXPECT_STREQ("ccbfiles/gui_login_main.ccbi", first->getBackGround());
    EXPECT_STREQ("ccbfiles/obj_setting_unit04_4.ccbi", first->getNodeSetting());
    EXPECT_STREQ("QD币", first->getRMBName());
    EXPECT_EQ(1, first->getCurrentLoginState());
}

TEST_F(ChannelPlatform, BaseDefaults)
{
    // Built directly and not by the factory, so these are the answers of the base class before
    // ZR_SDKManager overrides them.
    ZR_SDKPlatform base;
    EXPECT_EQ(1, base.getPlatForm());
    std::string url = "https://account.test/";
    // The base adds nothing to the url, where the channel's version appends its login path.
    EXPECT_STREQ("", base.getLoginInfo("{\"arg1\":\"abc\"}", url));
    EXPECT_EQ("https://account.test/", url);
    EXPECT_STREQ("", base.getBackGround());
    EXPECT_STREQ("", base.getRMBName());
    EXPECT_STREQ("", base.getPayInfo(6));
    EXPECT_TRUE(base.hasLogoutAccess());
    EXPECT_FALSE(base.hasNodeSetting());
    EXPECT_FALSE(base.hasAutoUpdate());
    // Filled beforehand so that a write of any kind, even an empty string, would show.
    char buffer[16] = "untouched";
    base.setShowStr(buffer, 6);
    EXPECT_STREQ("untouched", buffer);
    base.setPlatformType(5);
    EXPECT_EQ(5, base.getPlatForm());
}

TEST_F(ChannelPlatform, ShowStrHasTwoDecimals)
{
    struct Case {
        int price;
        const char* text;
    } cases[] = {{6, "6.00"}, {30, "30.00"}, {0, "0.00"}, {-5, "-5.00"}, {648, "648.00"}};
    for (const Case& c : cases) {
        // The call is given no size, so the caller must leave enough room: "648.00" takes 7 bytes
        // with its terminator.
        char buffer[16] = {0};
        platform()->setShowStr(buffer, c.price);
        EXPECT_STREQ(c.text, buffer) << c.price;
    }
}

TEST_F(ChannelPlatform, LoginInfoFromTheBridgesText)
{
    std::string text = loginTextFor("tok123");
    EXPECT_EQ("{\n   \"arg1\" : \"tok123\"\n}\n", text);

    // The result comes back through the url, not the return value. Text that does not parse, or
    // whose top level is an array, adds nothing; an object whose arg1 is not a string still adds
    // the path, with an empty session id.
    struct Case {
        std::string loginText;
        std::string appended;
    } cases[] = {
        {text, "loginqd?sessionID=tok123"},
        {loginTextFor(std::string(99, 'k')), "loginqd?sessionID=" + std::string(99, 'k')},
        {loginTextFor("a b&c=d/é"), "loginqd?sessionID=a%20b%26c%3Dd%2F%C3%A9"},  // encoded into the query
        {"{\"arg1\":\"x\",\"other\":1}", "loginqd?sessionID=x"},
        {"not json", ""},
        {"", ""},
        {"[\"arg1\"]", ""},
        {"{\"arg1\":{\"nested\":1}}", "loginqd?sessionID="},
    };
    for (const Case& c : cases) {
        // Renewed for each case, since getLoginInfo appends to what the string already holds.
        std::string url = "https://account.test/";
        EXPECT_STREQ("", platform()->getLoginInfo(c.loginText.c_str(), url));
        EXPECT_EQ("https://account.test/" + c.appended, url) << c.loginText;
    }
    std::string url = "kept";
    platform()->getLoginInfo(nullptr, url);
    EXPECT_EQ("kept", url);
}

TEST_F(ChannelPlatform, DelegateIsOneSlot)
{
    ZR_LayerFirstLogin* window = ZR_LayerFirstLogin::create2();
    window->retain();
    EXPECT_EQ(window, qd()->getDelegate());
    CCObject* rechargeList = new CCObject();
    platform()->unregistDelegate(rechargeList);  // not the delegate: nothing changes
    EXPECT_EQ(window, qd()->getDelegate());
    // Registering replaces the current delegate without a call to unregister it first.
    platform()->registDelegate(rechargeList);
    EXPECT_EQ(rechargeList, qd()->getDelegate());
    platform()->unregistDelegate(rechargeList);
    EXPECT_EQ(nullptr, qd()->getDelegate());
    // The window goes back into the slot so that its destructor has an entry to clear.
    platform()->registDelegate(window);
    window->release();
    zr_test::runFrame(0.0f);  // the window goes; its destructor unregisters it
    EXPECT_EQ(nullptr, qd()->getDelegate());
    rechargeList->release();
}

TEST_F(ChannelPlatform, TokensAreKeptWhole)
{
    // Lengths on both sides of 100, and one far above it, show that neither the bridge nor the url
    // cuts a token short.
    for (size_t length : {size_t(99), size_t(100), size_t(300)}) {
        std::string token(length, 't');
        std::string text = loginTextFor(token);
        EXPECT_EQ(token, qd()->getToken());
        std::string url;
        platform()->getLoginInfo(text.c_str(), url);
        EXPECT_EQ("loginqd?sessionID=" + token, url);
    }
}

TEST_F(ChannelPlatform, LoginWithAnotherDelegateHandsNothingOver)
{
    ZR_RoleData::getInstance()->setUID(77);
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCObject* rechargeList = new CCObject();
    // A plain CCObject is no login window, so login has a delegate but nobody to give the text to.
    // It still stores the token, but the scene, uid and flag stay as they were.
    qd()->registDelegate(rechargeList);
    qd()->login("tok");
    // A scene change would show only after a frame, so the comparison below would prove nothing
    // without this one.
    zr_test::runFrame(0.0f);
    EXPECT_EQ(scene, CCDirector::sharedDirector()->getRunningScene());
    EXPECT_EQ(77, ZR_RoleData::getInstance()->getUID());
    // The fallback is the opposite of the expected value, so a missing key fails the check too.
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false));
    EXPECT_EQ("tok", qd()->getToken());
    qd()->registDelegate(nullptr);
    rechargeList->release();
}

TEST_F(ChannelPlatform, LoginWithNobodyWaitingReturnsToTheLoginRoot)
{
    ZR_RoleData::getInstance()->setUID(77);
    ZR_ServerList::getInstance()->setAccName("someone");
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
    // SetUp left the slot empty, so this login finds no delegate and takes the way back to the
    // login root.
    qd()->login("tok");
    zr_test::runFrame(0.0f);
    EXPECT_NE(nullptr, childOfRunningScene<ZR_SceneLoginBackground>());
    // This path resets the role data, unlike a log-off, which keeps the uid.
    EXPECT_EQ(0, ZR_RoleData::getInstance()->getUID());
    EXPECT_EQ("", ZR_ServerList::getInstance()->getAccName());
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", true));
}

TEST_F(ChannelPlatform, LogoutActsOnceALogin)
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    qd()->logout();  // before any login
    zr_test::runFrame(0.0f);
    EXPECT_EQ(scene, CCDirector::sharedDirector()->getRunningScene());

    // A waiting window takes the login. Without one, login itself would go to the login root and
    // the scene check after the log-off would prove nothing.
    ZR_LayerFirstLogin* window = ZR_LayerFirstLogin::create2();
    window->retain();
    qd()->login("tok");
    window->release();
    ZR_RoleData::getInstance()->setUID(77);
    ZR_ServerList::getInstance()->setAccName("someone");
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
    platform()->goLogout();
    EXPECT_EQ((std::vector<std::string>{"logout"}), ChannelSdk::shared()->calls());
    zr_test::runFrame(0.0f);
    EXPECT_EQ("", qd()->getToken());
    CCScene* login = CCDirector::sharedDirector()->getRunningScene();
    EXPECT_NE(nullptr, childOfRunningScene<ZR_SceneLoginBackground>());
    EXPECT_EQ("", ZR_ServerList::getInstance()->getAccName());
    EXPECT_EQ(77, ZR_RoleData::getInstance()->getUID());  // the role data stays
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", true));

    // A second log-off notice changes nothing.
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
    // The first log-off emptied the token, so this one is ignored. The flag was set to true again
    // to reveal a second run of the log-off steps.
    qd()->logout();
    zr_test::runFrame(0.0f);
    EXPECT_EQ(login, CCDirector::sharedDirector()->getRunningScene());
    EXPECT_TRUE(CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", false));
}

// The SDK's callbacks go to the application shell, which passes them to the bridge.
TEST_F(ChannelPlatform, ChannelLoginViewAnswersThroughTheShell)
{
    AppController shell;
    ChannelSdk::shared()->setDelegate(&shell);
    ChannelSdk::shared()->setLoginToken("from-script");
    ZR_LayerFirstLogin* window = ZR_LayerFirstLogin::create2();
    window->retain();
    platform()->goLogin();
    EXPECT_EQ("", window->getLoginText());  // the answer comes on a later frame
    // Frames of zero length are enough: the answer waits for a frame, not for time to pass.
    zr_test::runFrames(2, 0.0f);
    EXPECT_EQ("{\n   \"arg1\" : \"from-script\"\n}\n", window->getLoginText());
    window->release();
    platform()->openFAQ();
    EXPECT_EQ((std::vector<std::string>{"showLoginView", "showUserCenter"}), ChannelSdk::shared()->calls());
    EXPECT_EQ("from-script", qd()->getToken());

    // The SDK's log-off notice: back to the login root scene, once.
    ZR_ServerList::getInstance()->setAccName("someone");
    CCUserDefault::sharedUserDefault()->setBoolForKey("isGameInitOver", true);
    ChannelSdk::shared()->deliverLogOff();
    zr_test::runFrame(0.0f);
    EXPECT_EQ("", qd()->getToken());
    EXPECT_NE(nullptr, childOfRunningScene<ZR_SceneLoginBackground>());
    EXPECT_EQ("", ZR_ServerList::getInstance()->getAccName());
    EXPECT_FALSE(CCUserDefault::sharedUserDefault()->getBoolForKey("isGameInitOver", true));
    CCScene* login = CCDirector::sharedDirector()->getRunningScene();
    // The token is already empty, so this notice must leave the same scene object running.
    ChannelSdk::shared()->deliverLogOff();
    zr_test::runFrame(0.0f);
    EXPECT_EQ(login, CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(ChannelPlatform, ForumAddressIsASetting)
{
    // The fixture does not reset the list of opened addresses, so the test clears it itself.
    SystemApp::shared()->clearOpenedURLs();
    platform()->openBBS();
    EXPECT_TRUE(SystemApp::shared()->openedURLs().empty());
    ZR_Settings::getInstance()->set("channel.bbs_url", "https://forum.test/");
    platform()->openBBS();
    EXPECT_EQ((std::vector<std::string>{"https://forum.test/"}), SystemApp::shared()->openedURLs());
}

// Adds what a bill is made of: a uid, a chosen server and a list of offers.
class ChannelRecharge : public ChannelPlatform {
protected:
    void SetUp() override
    {
        ChannelPlatform::SetUp();
        ZR_RoleData* role = ZR_RoleData::getInstance();
        role->setUID(12345);
        ZR_ServerList::m_nSelectServerid = 7;
        // Offers 3 and 4 share the price 30 but differ in gold, so the bill's title shows that the
        // offer is found by id. The gap at id 2 serves the unknown-offer test.
        CCArray* offers = CCArray::create();
        offers->addObject(offer(1, 60, 6));
        offers->addObject(offer(3, 300, 30));
        offers->addObject(offer(4, 3000, 30));
        role->setPayArray(offers);
    }
    void TearDown() override
    {
        // A static member, which destroying the role data does not touch.
        ZR_ServerList::m_nSelectServerid = 0;
        ChannelPlatform::TearDown();
    }
    // The offer is autoreleased and lives on because CCArray retains what is added to it, so it
    // must be added before the pool is next drained.
    static ZR_PayTemplete* offer(unsigned int id, int gold, int price)
    {
        ZR_PayTemplete* t = new ZR_PayTemplete();
        t->autorelease();
        t->setID(id);
        t->setGold(gold);
        t->setPrice(price);
        return t;
    }
    static std::string wrapped(long long seconds)
    {
        // Multiplies unsigned, keeps the low 32 bits and reads them as signed. For 1710043400
        // seconds those bits are 2171097600, above 2147483647, so the count is 2171097600 -
        // 4294967296 = -2123869696.
        int32_t count = (int32_t)(uint32_t)((uint64_t)seconds * 1000000ull);
        return std::to_string(count);
    }
};

TEST_F(ChannelRecharge, BillOfTheOffer)
{
    DeviceClock::set(1710043200);  // the 32-bit microsecond count is 1971097600
    platform()->setPay("3");
    ASSERT_EQ(1u, ChannelSdk::shared()->exchanges().size());
    // Not used after the second setPay, which adds to the list and may move its elements; the
    // later checks index the list again.
    const ChannelSdk::Exchange& e = ChannelSdk::shared()->exchanges()[0];
    EXPECT_EQ(30, e.amount);
    // The uid 12345 and the count 1971097600 joined with nothing between them.
    EXPECT_EQ("123451971097600", e.billNumber);
    EXPECT_EQ("300元宝", e.billTitle);
    // The server id comes first, then the uid, each in its own braces.
    EXPECT_EQ("{7},{12345}", e.roleText);
    EXPECT_EQ(0, e.zone);

    // A wrapped, negative count puts a minus sign between the two numbers.
    DeviceClock::set(1710043400);
    platform()->setPay("4");
    ASSERT_EQ(2u, ChannelSdk::shared()->exchanges().size());
    EXPECT_EQ("12345-2123869696", ChannelSdk::shared()->exchanges()[1].billNumber);
    // Checks the helper's arithmetic against the literal in the line above.
    EXPECT_EQ("12345" + wrapped(1710043400), ChannelSdk::shared()->exchanges()[1].billNumber);
    EXPECT_EQ("3000元宝", ChannelSdk::shared()->exchanges()[1].billTitle);
}

TEST_F(ChannelRecharge, UnknownOfferBuysNothing)
{
    // No offer has id 2, and the other texts name no offer either. Null is passed separately
    // below.
    for (const char* id : {"2", "", "x", "-1"}) platform()->setPay(id);
    platform()->setPay(nullptr);
    EXPECT_TRUE(ChannelSdk::shared()->exchanges().empty());
    // With no list at all, even an id that was valid before buys nothing.
    ZR_RoleData::getInstance()->setPayArray(nullptr);
    platform()->setPay("3");
    EXPECT_TRUE(ChannelSdk::shared()->exchanges().empty());
}

TEST_F(ChannelRecharge, PayInfoByPrice)
{
    // A price found in the list gives the text of an empty JSON value with its newline; an unknown
    // price, or no list, gives an empty string.
    EXPECT_STREQ("null\n", platform()->getPayInfo(30));
    EXPECT_STREQ("", platform()->getPayInfo(31));
    ZR_RoleData::getInstance()->setPayArray(nullptr);
    EXPECT_STREQ("", platform()->getPayInfo(30));
}

}  // namespace

}  // namespace test_channel_sdk
