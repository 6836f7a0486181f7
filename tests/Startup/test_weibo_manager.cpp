// The microblog and SMS bridge over the platform stand-ins: share texts,
// the binding across accounts, login, posting, the authorisation record and
// the binding reward.

#include "SharingTestSupport.h"

#include "CredentialStore.h"
#include "DataFixtures.h"
#include "DeviceClock.h"
#include "LoopbackGameServer.h"
#include "SinaWeibo/WeiboAuthData.h"
#include "SinaWeibo/WeiboViewController.h"
#include "SinaWeiboSession.h"
#include "SocketClient.h"
#include "SocketConnection.h"
#include "SocketTestSupport.h"
#include "TencentWeiboEngine.h"
#include "ZR_Settings.h"

#include <algorithm>
#include <sys/stat.h>

namespace test_weibo_manager {

// Plays both sides of the sharing code: a test starts an action on WeiboManager or its
// WeiboViewController, answers for the service through finishLogIn, finishRequest, succeedPost or
// finish, then checks the recorded calls and the notices in dialogs. The bound kind sits in the
// user defaults under LastWeiboType (0 none, 1 Sina, 2 Tencent), while the last account and the
// Sina record sit in CredentialStore. A session exists after initSina, initTC or a lastUserCheck
// for the same account; a lastUserCheck for another account takes it away. Order matters, because
// keys and stored tokens are read when the session is made.
USING_NS_CC;
USING_NS_CC_EXT;
using namespace sharing_test;

namespace {

// The clock is held at this second, so expiry dates written as kNow plus an offset stay ahead of
// it however long a test runs.
const time_t kNow = 1400000000;

class WeiboTest : public SharingTest
{
protected:
    void SetUp() override
    {
        SharingTest::SetUp();
        DeviceClock::set(kNow);
        weibo = WeiboManager::getInstance();
        // Starts from no login kind, so a test can see postString turn it to 1.
        weibo->setLoginWeiboType(0);
        controller = weibo->getViewController();
    }
    void TearDown() override
    {
        DeviceClock::clear();
        SharingTest::TearDown();
    }
    CCUserDefault* defaults() { return CCUserDefault::sharedUserDefault(); }
    // A bound device: the account and the kind as an earlier login left them.
    void boundTo(const char* account, int kind)
    {
        // A failed ASSERT leaves this helper but not the calling test, which would then go on
        // without the kind being set.
        ASSERT_TRUE(CredentialStore::save("LastLogin", account));
        defaults()->setIntegerForKey("LastWeiboType", kind);
    }
    std::string storedLastLogin()
    {
        std::string value;
        return CredentialStore::load("LastLogin", value) ? value : "<none>";
    }

    WeiboManager* weibo = nullptr;
    WeiboViewController* controller = nullptr;
};

// ---- share texts ------------------------------------------------------------

TEST_F(WeiboTest, HostileShareTextsAreFilledOnlyAtTheirPlaceholders)
{
    // The platform 2 set comes first, so taking the first set in the file would give "set two" and
    // fail. Within platform 1 the note element must not use up a number: the Tencent-only text is
    // number 1 and the long one number 2.
    zrtest::WriteScrambledDataFile("xml/role_weibo.xb",
                                   "<?xml version=\"1.0\" encoding=\"utf-8\"?><roleweibo>"
                                   "<weibos platform=\"2\"><weibo sina=\"set two\" tc=\"set two\"/></weibos>"
                                   "<weibos platform=\"1\">"
                                   "<weibo sina=\"%n%n我在%s区%s%n\" tc=\"%s%s%s\"/>"
                                   "<note sina=\"not counted\"/>"
                                   "<weibo tc=\"只有腾讯%s\"/>"
                                   "<weibo sina=\"%s%s%s%s%s%s%s%s%s%s\" tc=\"%x%p%1$s%*d%%\"/>"
                                   "</weibos></roleweibo>");
    // The file utilities may still hold the earlier entry for this path, so the cache is emptied
    // after writing the file and again after removing it.
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    struct Case
    {
        int number;
        int service;
        const char* raw;
        // Each %s takes the next argument as text, so "%s%s%s" with "A" and 7 gives "A7" and the
        // third place becomes empty. A pair %% shrinks to one %, and the other sequences, such as
        // %n, %x or %1$s, are copied as they stand instead of being treated as formats.
        const char* filled;  // with "A" and 7
    };
    // Number 3 lies past the three texts of the set and gives a single space, the same answer as a
    // text that lacks the wanted service.
    const Case cases[] = {
        {0, 0, "%n%n我在%s区%s%n", "%n%n我在A区7%n"},
        {0, 1, "%s%s%s", "A7"},
        {1, 0, " ", " "},  // the second text has no Sina variant
        {1, 1, "只有腾讯%s", "只有腾讯A"},
        {2, 0, "%s%s%s%s%s%s%s%s%s%s", "A7"},
        {2, 1, "%x%p%1$s%*d%%", "%x%p%1$s%*d%"},
        {3, 0, " ", " "},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.raw, std::string(weibo->getRandmessage(c.number, c.service))) << c.number << "/" << c.service;
        EXPECT_EQ(c.filled, weibo->getShareText(c.number, c.service, {"A", 7})) << c.number << "/" << c.service;
    }
    // Bounded in whole characters.
    EXPECT_EQ("%n%n我", weibo->getShareText(0, 0, {"A", 7}, 9));

    zrtest::RemoveDataFile("xml/role_weibo.xb");
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    EXPECT_EQ("主公%s已经%d级了，麾下猛将如云", std::string(weibo->getRandmessage(1, 0)));
}

// Integers and strings can be mixed in one argument list; they fill the places strictly in order,
// here server number, server name and invitation code.
TEST_F(WeiboTest, ShippedInvitationTextTakesServerAndCode)
{
    EXPECT_EQ("我在【12】龙城服等你，输入我的邀请码AB12CD，一起征战三界！",
              weibo->getShareText(0, 0, {12, "龙城", "AB12CD"}));
}

// ---- the binding across accounts ---------------------------------------------

TEST_F(WeiboTest, SameAccountKeepsTheBindingAnotherAccountLogsItOut)
{
    // No session yet, as after a restart.
    boundTo("zed", 1);
    // The stored account is zed, so this check takes the log-out path while there is no session to
    // log out. It has to get through that without creating one.
    weibo->lastUserCheck("nobody");
    ASSERT_EQ(nullptr, weibo->getWeiboOc());
    // Drops whatever notices the first check raised, so the empty list expected after alice's
    // check speaks for that check alone.
    dialogs.lites.clear();

    // Stored before the check for alice, because the session made there takes its token from this
    // record.
    WeiboAuthData auth;
    auth.accessToken = "token-1";
    auth.expirationDate = kNow + 3600;
    auth.userID = "uid-1";
    ASSERT_TRUE(WeiboAuthData::store(auth));
    boundTo("alice", 1);

    // Account and stored account match and the kind is 1, so the session is rebuilt from the
    // record without a new login or a notice.
    weibo->lastUserCheck("alice");
    ASSERT_NE(nullptr, weibo->getWeiboOc());
    EXPECT_EQ("token-1", weibo->getWeiboOc()->accessToken);
    EXPECT_EQ(1, weibo->getWeiboType());
    EXPECT_TRUE(dialogs.lites.empty());

    // A different account ends the binding in one step: session gone, kind back to 0, the new name
    // stored and the Sina record deleted. Without the last part bob could post with alice's token.
    weibo->lastUserCheck("bob");
    EXPECT_EQ(nullptr, weibo->getWeiboOc());
    EXPECT_EQ(0, weibo->getWeiboType());
    EXPECT_EQ("bob", storedLastLogin());
    EXPECT_EQ(std::vector<std::string>{"解除绑定成功"}, dialogs.lites);
    WeiboAuthData left;
    EXPECT_FALSE(WeiboAuthData::load(left)) << "the earlier account's authorisation is gone";

    // Tencent the same way.
    boundTo("yves", 2);
    // With no engine made yet, the mismatch between yves and bob must again leave none behind.
    weibo->lastUserCheck("bob");
    ASSERT_EQ(nullptr, weibo->getTCWeiBoOc());
    // The check before this one already stored bob but also cleared the kind, so the binding has
    // to be put back before the matching case can be tried.
    boundTo("bob", 2);
    weibo->lastUserCheck("bob");
    ASSERT_NE(nullptr, weibo->getTCWeiBoOc());
    // An engine rebuilt by the account check must have its root view controller set, as there is
    // no initTC call here to do it.
    EXPECT_TRUE(weibo->getTCWeiBoOc()->hasRootViewController());
    EXPECT_EQ(2, weibo->getWeiboType());
    weibo->lastUserCheck("carol");
    EXPECT_EQ(nullptr, weibo->getTCWeiBoOc());
    EXPECT_EQ(0, weibo->getWeiboType());
}

// ---- the last login ------------------------------------------------------------

// A channel login hands over its session text as the account.
TEST_F(WeiboTest, TheLastLoginIsKeptInTheCredentialStoreNeverInTheUserDefaults)
{
    const char* session = "{\"arg1\":\"demo-session\"}";
    WeiboAuthData auth;
    auth.accessToken = "token-1";
    auth.expirationDate = kNow + 3600;
    auth.userID = "uid-1";
    ASSERT_TRUE(WeiboAuthData::store(auth));
    defaults()->setIntegerForKey("LastWeiboType", 1);

    // Nothing is stored under LastLogin yet, so no earlier account can match: the kind of 1 set
    // above is cleared and the session text is stored.
    weibo->lastUserCheck(session);
    EXPECT_EQ(session, storedLastLogin());
    struct stat st;
    ASSERT_EQ(0, stat(CredentialStore::pathFor("LastLogin").c_str(), &st));
    // Only the owner may read or write the file, as the account text can itself be a login
    // session.
    EXPECT_EQ(0600u, (unsigned)(st.st_mode & 0777));
    EXPECT_EQ(std::string::npos, userDefaultsText().find("demo-session")) << userDefaultsText();
    EXPECT_EQ(0, weibo->getWeiboType()) << "a first login has no earlier account";

    // Read back from the store: the same session keeps the binding.
    defaults()->setIntegerForKey("LastWeiboType", 1);
    // The first check cleared the kind, which is why it was set to 1 again; this time the stored
    // text equals the account and the binding stays.
    weibo->lastUserCheck(session);
    ASSERT_NE(nullptr, weibo->getWeiboOc());
    EXPECT_EQ(1, weibo->getWeiboType());
    EXPECT_EQ(std::string::npos, userDefaultsText().find("demo-session"));
}

// A value an older version left in the plain user defaults moves over once;
// a newer one in the store wins; without a writable store it stays.
TEST_F(WeiboTest, APlainLastLoginMovesIntoTheCredentialStoreOnce)
{
    struct Case
    {
        const char* name;
        const char* stored;  // nullptr: none
        bool storeWritable;
        const char* loginAs;
        const char* storedAfter;
        bool plainLeft;
        bool bindingKept;
    };
    // With an unwritable store the plain value stays put and still counts as the last login, so
    // the same session keeps its binding. In the last row carol is already stored: the plain value
    // is dropped, not copied over her, and a login as carol matches.
    const Case cases[] = {
        // First, while the store's folder does not exist yet.
        {"store not writable", nullptr, false, "{\"arg1\":\"old-session\"}", "<none>", true, true},
        {"moved", nullptr, true, "{\"arg1\":\"old-session\"}", "{\"arg1\":\"old-session\"}", false, true},
        {"newer in the store", "carol", true, "carol", "carol", false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share one store, so the account left by the row before is removed first.
        CredentialStore::remove("LastLogin");
        std::string folder = dir.path() + "credentials";
        if (!c.storeWritable)
        {
            // The trick below works only while the folder is absent, so the unwritable row must
            // stay first in the table.
            ASSERT_FALSE(zr_test::ServicesTempDir::exists(folder));
            // A plain file takes the folder's name, so the store cannot create its folder there
            // and saving fails.
            dir.write("credentials", "not a folder");
        }
        if (c.stored)
            ASSERT_TRUE(CredentialStore::save("LastLogin", c.stored));
        defaults()->setStringForKey("LastLogin", "{\"arg1\":\"old-session\"}");
        defaults()->setIntegerForKey("LastWeiboType", 2);
        weibo->initTC();  // a session to keep or log out

        // The move is called before the account check, so the first comparison can already use the
        // value in the store.
        WeiboManager::migratePlainLastLogin();
        EXPECT_EQ(c.plainLeft, userDefaultsText().find("old-session") != std::string::npos) << userDefaultsText();
        weibo->lastUserCheck(c.loginAs);
        EXPECT_EQ(c.bindingKept, weibo->getWeiboType() == 2);
        EXPECT_EQ(c.bindingKept, weibo->getTCWeiBoOc() != nullptr);
        EXPECT_EQ(c.storedAfter, storedLastLogin());
        // Looked at again after the check, since lastUserCheck stores the account itself and must
        // not bring the text back into the user defaults.
        EXPECT_EQ(c.plainLeft, userDefaultsText().find("old-session") != std::string::npos) << userDefaultsText();

        // Moved once: a second look changes nothing.
        WeiboManager::migratePlainLastLogin();
        EXPECT_EQ(c.storedAfter, storedLastLogin());
        // Frees the name again; otherwise the next row, which needs a working store, could not
        // save.
        if (!c.storeWritable)
            ASSERT_EQ(0, unlink(folder.c_str()));
    }
}

// ---- login binds the kind of the service that logged in ------------------------

TEST_F(WeiboTest, LoginSuccessBindsTheKindOfTheServiceThatLoggedIn)
{
    ZR_Settings::getInstance()->set("weibo.sina.app_key", "sina-key");
    ZR_Settings::getInstance()->set("weibo.tc.app_key", "tc-key");
    ZR_RoleData::getInstance()->setisBindWeibo(true);  // no reward request here

    // Makes the session after the keys are set, and sinaLogin then has a session on which to open
    // the login.
    weibo->initSina();
    controller->sinaLogin();
    SinaWeiboSession* session = weibo->getWeiboOc();
    ASSERT_EQ(std::vector<std::string>{"logIn"}, session->calls());
    // The token is good for 600 seconds past the held clock, which the later repeated sinaLogin
    // relies on.
    session->finishLogIn("tok", kNow + 600, "u9");
    EXPECT_EQ(1, weibo->getWeiboType());
    EXPECT_EQ(std::vector<std::string>{"登录成功"}, dialogs.lites);
    // The player's account follows the game's own.
    ASSERT_EQ(1u, session->requests().size());
    EXPECT_EQ("friendships/create.json", session->requests()[0].path);
    EXPECT_EQ("POST", session->requests()[0].method);
    EXPECT_EQ("征战三界官方", session->requests()[0].param("screen_name"));

    // Both services are now logged in side by side, and the kind follows whichever succeeded last:
    // 2 here, then 1 again after the next sinaLogin.
    weibo->initTC();
    controller->tcLogin();
    TencentWeiboEngine* engine = weibo->getTCWeiBoOc();
    engine->finishLogIn();
    EXPECT_EQ(2, weibo->getWeiboType());
    EXPECT_EQ("addFriend zhengzhansanjie json", engine->calls().back());

    // Already authorised: at once, and still the right kind.
    controller->sinaLogin();
    EXPECT_EQ(1, weibo->getWeiboType());
    // Still one logIn call after two sinaLogin calls: a valid token goes straight to the success
    // path.
    EXPECT_EQ(1u, std::count(session->calls().begin(), session->calls().end(), "logIn"));

    engine->failLogIn();  // no login open: nothing
    // Opens a login so that the failure below has something to end. A failed attempt gives a
    // notice but leaves the earlier binding at 1.
    controller->loginButtonPressed();
    session->failLogIn();
    EXPECT_EQ("登录失败", dialogs.lites.back());
    EXPECT_EQ(1, weibo->getWeiboType());

    controller->logoutButtonPressed();
    EXPECT_EQ("解除绑定成功", dialogs.lites.back());
    EXPECT_EQ(0, weibo->getWeiboType());
    // Logging out clears the login kind as well as the bound kind.
    EXPECT_EQ(0, weibo->getLoginWeiboType());

    weibo->initTC();
    // The engine now refuses to log out, which must end in the failure notice instead of the
    // success one.
    weibo->getTCWeiBoOc()->setLogOutAccepted(false);
    controller->tcLogout();
    EXPECT_EQ("解除绑定失败", dialogs.lites.back());

    // The settings are one shared object, so the keys set here are taken out for the tests that
    // follow.
    ZR_Settings::getInstance()->reset();
}

TEST_F(WeiboTest, KeysSecretsAndRedirectsComeFromTheSettings)
{
    ZR_Settings* settings = ZR_Settings::getInstance();
    settings->set("weibo.sina.app_key", "k1");
    settings->set("weibo.sina.app_secret", "s1");
    settings->set("weibo.sina.redirect_url", "https://example.invalid/sina");
    settings->set("weibo.tc.app_key", "k2");
    settings->set("weibo.tc.app_secret", "s2");
    settings->set("weibo.tc.redirect_url", "https://example.invalid/tc");
    // The settings are read while the session and the engine are made, so they have to be in place
    // before these two calls.
    weibo->initSina();
    weibo->initTC();
    SinaWeiboSession* session = weibo->getWeiboOc();
    EXPECT_EQ("k1", session->appKey());
    EXPECT_EQ("s1", session->appSecret());
    EXPECT_EQ("https://example.invalid/sina", session->redirectURI());
    EXPECT_EQ("k1", std::string(weibo->getSinaAppKey()));
    TencentWeiboEngine* engine = weibo->getTCWeiBoOc();
    EXPECT_EQ("k2", engine->appKey());
    EXPECT_EQ("s2", engine->appSecret());
    EXPECT_EQ("https://example.invalid/tc", engine->redirectURI());
    // The accounts to follow come from the configuration file.
    EXPECT_EQ("征战三界官方", std::string(weibo->getSinaName()));
    EXPECT_EQ("zhengzhansanjie", std::string(weibo->getTcName()));

    // Unset: the file's values, which ship empty.
    settings->reset();
    // A new session is needed to see the change, and it has to be fetched afresh from the manager.
    weibo->initSina();
    EXPECT_EQ("", weibo->getWeiboOc()->appKey());
    EXPECT_EQ("", weibo->getWeiboOc()->appSecret());
}

// ---- the authorisation record ---------------------------------------------------

TEST_F(WeiboTest, APlainTokenMovesIntoTheProtectedStore)
{
    // The old plain format: one JSON text holding both tokens, the expiry and the user. 1400003600
    // is kNow plus 3600, an hour ahead, so the moved record still counts as valid.
    defaults()->setStringForKey("SinaWeiboAuthData",
                                "{\"AccessTokenKey\":\"2.00secretTOKEN\",\"ExpirationDateKey\":1400003600,"
                                "\"UserIDKey\":\"1234567\",\"refresh_token\":\"refreshSECRET\"}");
    ASSERT_NE(std::string::npos, userDefaultsText().find("2.00secretTOKEN"));

    // Making the session is enough to start the move; no separate migration call is needed.
    weibo->initSina();
    SinaWeiboSession* session = weibo->getWeiboOc();
    EXPECT_EQ("2.00secretTOKEN", session->accessToken);
    EXPECT_EQ("1234567", session->userID);
    EXPECT_EQ((time_t)1400003600, session->expirationDate);
    EXPECT_TRUE(session->isAuthValid());

    std::string text = userDefaultsText();
    EXPECT_EQ(std::string::npos, text.find("2.00secretTOKEN"));
    EXPECT_EQ(std::string::npos, text.find("refreshSECRET"));
    // The whole entry is emptied, not just the tokens within it.
    EXPECT_EQ("", defaults()->getStringForKey("SinaWeiboAuthData"));

    std::string path = CredentialStore::pathFor("SinaWeiboAuthData");
    ASSERT_EQ(dir.path() + "credentials/SinaWeiboAuthData", path);
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0600u, (unsigned)(st.st_mode & 0777));
    // The folder is closed to other users too, with 0700 around the file's 0600.
    ASSERT_EQ(0, stat((dir.path() + "credentials").c_str(), &st));
    EXPECT_EQ(0700u, (unsigned)(st.st_mode & 0777));
    WeiboAuthData moved;
    ASSERT_TRUE(WeiboAuthData::load(moved));
    // The refresh token has to survive the move, although the session checks above do not look at
    // it.
    EXPECT_EQ("refreshSECRET", moved.refreshToken);
}

TEST_F(WeiboTest, APlainCopyDoesNotReplaceANewerStoredRecord)
{
    WeiboAuthData stored;
    stored.accessToken = "new";
    stored.expirationDate = kNow + 10;
    stored.userID = "u";
    ASSERT_TRUE(WeiboAuthData::store(stored));
    defaults()->setStringForKey("SinaWeiboAuthData", "{\"AccessTokenKey\":\"old\",\"UserIDKey\":\"u\"}");
    WeiboAuthData read;
    // Loading also deals with a leftover plain copy: the stored "new" wins over "old", and the
    // plain entry is cleared in the same call.
    ASSERT_TRUE(WeiboAuthData::load(read));
    EXPECT_EQ("new", read.accessToken);
    EXPECT_EQ("", defaults()->getStringForKey("SinaWeiboAuthData"));

    // An unreadable plain copy is dropped too.
    defaults()->setStringForKey("SinaWeiboAuthData", "not a record");
    // Text that cannot be parsed is cleared as well, or it would be looked at again on later
    // loads.
    WeiboAuthData::migratePlainCopy();
    EXPECT_EQ("", defaults()->getStringForKey("SinaWeiboAuthData"));
}

TEST_F(WeiboTest, ALoginStoresTheTokenOnlyInTheProtectedStore)
{
    // An already bound role asks for no reward, so this login needs no game server.
    ZR_RoleData::getInstance()->setisBindWeibo(true);
    weibo->initSina();
    controller->sinaLogin();
    weibo->getWeiboOc()->finishLogIn("2.00freshTOKEN", kNow + 86400, "42", "fresh-refresh");
    EXPECT_EQ(std::string::npos, userDefaultsText().find("2.00freshTOKEN"));
    EXPECT_EQ(std::string::npos, userDefaultsText().find("fresh-refresh"));
    std::string held;
    ASSERT_TRUE(CredentialStore::load("SinaWeiboAuthData", held));
    // Reads the raw record, to show that the token was really written and not merely kept in the
    // session.
    EXPECT_NE(std::string::npos, held.find("2.00freshTOKEN"));

    // A session made later picks it up; an incomplete record gives it nothing.
    weibo->initSina();
    EXPECT_EQ("2.00freshTOKEN", weibo->getWeiboOc()->accessToken);
    // The expiry date is left out. A record without it is not used in part: the new session gets
    // no token at all.
    WeiboAuthData partial;
    partial.accessToken = "t";
    partial.userID = "u";
    WeiboAuthData::store(partial);
    weibo->initSina();
    EXPECT_EQ("", weibo->getWeiboOc()->accessToken);

    // An expired token: the record goes.
    WeiboAuthData::store(partial);
    // The record was stored again just before, so there is something to delete. Invalidation shows
    // the expiry notice and removes the record, which keeps a later session from picking up the
    // dead token.
    weibo->getWeiboOc()->invalidateToken();
    EXPECT_EQ("登录过期", dialogs.lites.back());
    std::string gone;
    EXPECT_FALSE(CredentialStore::load("SinaWeiboAuthData", gone));
}

// ---- posting ----------------------------------------------------------------------

TEST_F(WeiboTest, ASinaPostWaitsForTheLoginAndIsSentOnce)
{
    ZR_RoleData::getInstance()->setisBindWeibo(true);
    weibo->initSina();
    SinaWeiboSession* session = weibo->getWeiboOc();
    // There is no valid token yet, so the text and picture are held and a login is opened instead
    // of a request.
    controller->postString("主公张三已经35级了", "images/item/icon_21100.png");
    EXPECT_EQ(std::vector<std::string>{"logIn"}, session->calls());
    EXPECT_EQ(1, weibo->getLoginWeiboType());
    EXPECT_TRUE(controller->hasPostText());

    session->finishLogIn("tok", kNow + 600, "u1");
    // Request 0 follows the game's account and request 1 is the held post, so the post is read at
    // index 1.
    ASSERT_EQ(2u, session->requests().size());
    const SinaWeiboRequest& post = session->requests()[1];
    EXPECT_EQ("statuses/upload.json", post.path);
    EXPECT_EQ("主公张三已经35级了", post.param("status"));
    EXPECT_NE(std::string::npos, post.param("pic").find("images/item/icon_21100.png"));
    // The text is let go as soon as the request is made, before its reply; that is what stops a
    // second login from sending it again.
    EXPECT_FALSE(controller->hasPostText());
    EXPECT_EQ("wait 600", dialogs.calls.back());

    session->finishRequest(1, "{}");
    EXPECT_EQ("分享成功", dialogs.lites.back());
    // A second login posts nothing more.
    session->finishLogIn("tok", kNow + 600, "u1");
    // Two requests from the first login plus one follow request from the second make three; a
    // repeated post would make four.
    EXPECT_EQ(3u, session->requests().size());

    // The token is valid now, so the post goes out at once. A null picture selects the update path
    // instead of upload.
    controller->postString("纯文字", nullptr);
    ASSERT_EQ(4u, session->requests().size());
    EXPECT_EQ("statuses/update.json", session->requests()[3].path);
    session->failRequest(3);
    EXPECT_EQ("分享失败", dialogs.lites.back());

    // A cancelled login drops the waiting post.
    session->logOut();
    // After the log-out this post has to wait for a login again.
    controller->postString("等登录", nullptr);
    session->cancelLogIn();
    EXPECT_FALSE(controller->hasPostText());
    session->finishLogIn("tok", kNow + 600, "u1");
    // The last request is the follow request, which shows that the cancelled text did not come
    // back with the next login.
    EXPECT_EQ("friendships/create.json", session->requests().back().path);
}

TEST_F(WeiboTest, ProfileAndTimelineAreKept)
{
    weibo->initSina();
    SinaWeiboSession* session = weibo->getWeiboOc();
    // Set by hand because no login runs here; the timeline request takes its uid from the session.
    session->userID = "77";
    controller->userInfoButtonPressed();
    controller->timelineButtonPressed();
    ASSERT_EQ(2u, session->requests().size());
    EXPECT_EQ("GET", session->requests()[0].method);
    EXPECT_EQ("77", session->requests()[1].param("uid"));
    session->finishRequest(0, "{\"name\":\"n\"}");
    // The profile is kept as the whole reply, but of the timeline only the statuses array is kept,
    // so total disappears.
    session->finishRequest(1, "{\"statuses\":[1,2],\"total\":2}");
    EXPECT_EQ("{\"name\":\"n\"}", controller->getUserInfo());
    EXPECT_EQ("[1,2]", controller->getStatuses());
    // A failure clears the earlier timeline instead of leaving old entries on show.
    session->failRequest(1);
    EXPECT_EQ("", controller->getStatuses());
}

TEST_F(WeiboTest, TencentPostResultsByRetAndErrcode)
{
    weibo->initTC();
    TencentWeiboEngine* engine = weibo->getTCWeiBoOc();
    struct Case
    {
        const char* reply;
        const char* notice;
    };
    // ret decides first: 0 is a success even with errcode 10 beside it. With ret 4, errcode 10
    // means posting too often, and 11 gives the plain failure. Both fields may arrive as numbers
    // or strings, and a reply without ret or without JSON is a failure.
    const Case cases[] = {
        {"{\"ret\":0,\"errcode\":10}", "分享成功"},
        {"{\"ret\":\"0\"}", "分享成功"},
        {"{\"ret\":4,\"errcode\":10}", "分享失败,不能过于频繁分享"},
        {"{\"ret\":4,\"errcode\":\"10\"}", "分享失败,不能过于频繁分享"},
        {"{\"ret\":4,\"errcode\":11}", "分享失败"},
        {"{\"errcode\":0}", "分享失败"},
        {"not json", "分享失败"},
    };
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        // Odd rows carry a picture and even rows pass null, so both kinds of post go through the
        // reply handling.
        controller->postStringTC("腾讯分享", i % 2 ? "images/item/icon_21100.png" : nullptr);
        ASSERT_EQ(i + 1, engine->posts().size());
        EXPECT_EQ("腾讯分享", engine->posts()[i].text);
        // Cleared after the post call, so the expected list holds just what starting and answering
        // add: the wait box, its removal, then one notice.
        dialogs.calls.clear();
        engine->startPost(i);
        engine->succeedPost(i, cases[i].reply);
        std::vector<std::string> expected = {"wait 600", "remove", std::string("lite ") + cases[i].notice};
        EXPECT_EQ(expected, dialogs.calls) << cases[i].reply;
    }
    EXPECT_EQ("images/item/icon_21100.png", engine->posts()[1].imageName);
    engine->failPost(0);
    EXPECT_EQ("分享失败", dialogs.lites.back());
}

// ---- SMS ------------------------------------------------------------------------

TEST_F(WeiboTest, SmsComposerAndItsResults)
{
    SmsComposer* composer = SmsComposer::shared();
    // A device that cannot send text gets a notice and no composer. A composer that is merely
    // unavailable, tried next, is not presented either.
    composer->setCanSendText(false);
    weibo->postSMS("邀请你");
    EXPECT_EQ(std::vector<std::string>{"设备不支持短信"}, dialogs.lites);
    EXPECT_TRUE(composer->calls().empty());
    composer->setCanSendText(true);
    composer->setAvailable(false);
    weibo->postSMS("邀请你");
    EXPECT_TRUE(composer->calls().empty());
    // The composer is shared, so it is made available again before the result cases present it.
    composer->setAvailable(true);

    // The last row is a result code with no meaning here: the composer must still be dismissed,
    // but no notice appears.
    const std::pair<int, const char*> results[] = {
        {SmsComposer::kResultSent, "发送成功"},
        {SmsComposer::kResultFailed, "发送失败"},
        {SmsComposer::kResultCancelled, "取消发送"},
        {7, nullptr},
    };
    for (const auto& r : results)
    {
        dialogs.lites.clear();
        weibo->postSMS("邀请你");
        ASSERT_TRUE(composer->isPresented());
        EXPECT_EQ("present 邀请你", composer->calls().back());
        composer->finish(r.first);
        EXPECT_EQ("dismiss", composer->calls().back());
        EXPECT_EQ(r.second ? std::vector<std::string>{r.second} : std::vector<std::string>{}, dialogs.lites);
    }
}

// ---- the binding reward ---------------------------------------------------------

TEST_F(WeiboTest, TheBindingRewardIsAskedForOnlyByAnUnboundRole)
{
    SocketConnection::setStartDelay(0);
    zrtest::LoopbackGameServer server;
    SocketClient::getInstance();
    zrtest::PumpFrames(1);
    ASSERT_TRUE(zrtest::ConnectClient(server));
    // Connecting may already have sent frames, so the later search starts from this count.
    size_t before = server.frames().size();
    // The answer is registered before the request can go out, and the loop below pumps frames
    // until it has arrived.
    server.answer(11810, zrtest::LoopbackGameServer::Frame(11811, {0x01}));

    ZR_RoleData::getInstance()->setisBindWeibo(true);
    weibo->onLoginSuccess();
    ZR_RoleData::getInstance()->setisBindWeibo(false);
    weibo->onLoginSuccess();
    // Three notices are expected: one login success for each of the two calls and one reward.
    // Waiting on the count allows for the reply taking several frames.
    ASSERT_TRUE(zrtest::WaitUntil([&] {
        zrtest::PumpFrames(1);
        return dialogs.lites.size() == 3;
    }));
    EXPECT_EQ("微博绑定成功，奖品已经发放到邮箱！", dialogs.lites.back());
    // 2E 22 is 11810 in hexadecimal. One such frame after two logins means that the bound role
    // sent none.
    EXPECT_EQ(std::vector<std::string>{"00 05 00 2E 22"}, FramesOf(server, before, 11810))
        << "only the unbound role asked";

    // A reply without its byte shows nothing.
    Deliver(weibo, "00 2E 23");
    // The delivered bytes 2E 23 are the reply number 11811 with nothing after it, so the count
    // stays at three.
    EXPECT_EQ(3u, dialogs.lites.size());
    SocketClient::destroyInstance();
}

}  // namespace

}  // namespace test_weibo_manager
