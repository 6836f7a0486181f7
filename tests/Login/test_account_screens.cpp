// The account manager, the account login window and the register window
// against the loopback account server: the requests they build, their input
// checks, their success roads and, in one table, their failure branches.

#include "AccountScreensTestSupport.h"

#include <cstdio>

#include "GUI/CCEditBox/CCEditBox.h"
#include "label_nodes/CCLabelTTF.h"

#include "GetMD5Code.h"
#include "Game/Login/ZR_LayerAccoutManager.h"
#include "Game/Login/ZR_LayerFirstLogin.h"
#include "Game/Login/ZR_SceneLogin.h"
#include "Game/Login/ZR_SceneRegist.h"
#include "Game/Login/ZR_SceneServerList.h"
#include "Game/Startup/DeviceHelper.h"

namespace test_account_screens {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace login_test;

namespace {

// U+2006 in UTF-8. It takes three bytes, so code that strips it has to remove the whole sequence
// and not a single char.
const char* const kSixPerEm = "\xE2\x80\x86";

// Expected form of a typed password in a request: the password first, then the suffix, hashed with
// the game's own GetMD5Code. The tests therefore pin down what goes into the hash, not the hash
// function itself.
std::string Digest(const std::string& password)
{
    return GetMD5Code(password + "PwSalt-15-chars");
}

// Expected loginkey. The parts are joined with no separator, and the account goes in raw:
// "guest+1" is hashed as typed although the URL carries guest%2B1. For a guest, `digest` is the
// issued password itself, not Digest() of it.
std::string Key(const std::string& account, const std::string& digest, long long now)
{
    return GetMD5Code(account + digest + std::to_string(now) + "KeySalt12chr");
}

// Raw content of the account file. Comparing bytes shows whether the file was written again, which
// reading back the same account and password could not show.
std::string FileBytes()
{
    return zr_test::ServicesTempDir::read(ZR_AccountFile::path());
}

// One read of the account file as a value. `opened` starts at -1 so that it can't be mistaken for
// the 0 a good read gives.
struct FileAccount {
    int opened = -1;
    std::string account, password;
    bool guest = false;
};

// The three fields are filled through the arguments of read(), and its return value is kept in
// `opened`.
FileAccount ReadFile()
{
    FileAccount f;
    f.opened = ZR_AccountFile::read(f.account, f.password, f.guest);
    return f;
}

// ASSERT_NE leaves this helper only, so with a missing box the failure is recorded and the calling
// test goes on. The tests don't rely on setText to report an edit: where one matters they call
// editBoxTextChanged themselves.
void Fill(CCEditBox* box, const std::string& text)
{
    ASSERT_NE(nullptr, box);
    box->setText(text.c_str());
}

// A login reply that is accepted. accid is a number and valid_time a string; the tests read them
// back the other way round, as "77" and 300. The failure table shows that accid sent as the string
// "77" is refused.
const std::string kLoginOk = JsonBody(
    "\"result\":0,\"accid\":77,\"valid_time\":\"300\",\"server_list\":\"2,Alpha,3,127.0.0.1,9\",\"login_ticket\":\"T\"");

// Fixture for the three windows. The tests call the button handlers directly with a null sender,
// then run frames until the loopback server's answer has been handled.
class AccountScreensTest : public AccountScreenTest
{
protected:
    // Mode 0 is the login form, 1 registration and 2 password change, matching the panel numbers.
    // The scene's reference keeps the window alive after the test returns to the frame loop.
    // Callers must check for null.
    ZR_LayerAccoutManager* manager(int mode)
    {
        ZR_LayerAccoutManager* m = ZR_LayerAccoutManager::create(mode);
        if (m)
            scene->addChild(m);
        return m;
    }
    // A first login window with the list shown and the manager pushed in its place.
    ZR_LayerAccoutManager* managerOverFirstLogin(int mode, ZR_LayerFirstLogin** firstOut)
    {
        // Set before the window is created, so that its first request for the list already finds
        // an answer.
        account.setReply("/server_list", {200, JsonBody("\"result\":0,\"server_list\":\"2,Alpha,3,127.0.0.1,9\"")});
        platform()->setPlatformType(1);
        ZR_LayerFirstLogin* first = ZR_LayerFirstLogin::create();
        if (!first)
            return nullptr;
        scene->addChild(first);
        // Both conditions are needed: a visible layout with the wait box still open would mean
        // that a request is still under way.
        if (!framesUntil([&] { return first->getLayoutRoot()->isVisible() && !dialogs.waitOpen; }))
            return nullptr;
        // The manager opens on its login form, so the other two modes are reached through its
        // tabs, as a player would reach them.
        first->onClickInputAccount(nullptr);
        ZR_LayerAccoutManager* m = onScene<ZR_LayerAccoutManager>();
        if (m && mode != 0)
            mode == 1 ? m->onNewAccountRegist(nullptr) : m->onChangePassword(nullptr);
        *firstOut = first;
        // `m` can still be null here. The earlier returns leave *firstOut untouched, so the caller
        // sets it to null first and checks the returned manager before using either.
        return m;
    }
    size_t requestsBefore = 0;
    // Frames until the request sent after `requestsBefore` has been answered and handled.
    bool untilHandled(size_t shownBefore, const std::function<bool()>& orElse = nullptr)
    {
        return framesUntil([&] { return dialogs.shown() > shownBefore || (orElse && orElse()); });
    }
};

}  // namespace

// Every failure reply of the account screens: its notice or box, the wait
// box closed, the window still open, and nothing stored or written.
TEST_F(AccountScreensTest, FailureRepliesOfTheAccountScreens)
{
    // The order matters twice: the value indexes `paths`, and the first three values less
    // kManagerLogin give the manager's mode, so kManagerChange becomes 2.
    enum Screen { kManagerLogin, kManagerCreate, kManagerChange, kRegistCreate, kRegistBind, kSceneLogin };
    const std::string lost = "连接服务器失败,请确认网络连接";
    // One reply and what the player must see for it. Several rows share a text on purpose: an HTTP
    // error, unreadable JSON and an unlisted result code can all end in the same message.
    struct Case {
        Screen screen;
        int status;
        std::string body;
        // True when the failure opens a message box with title and text, false when it shows a
        // short notice; `title` is not looked at for a notice.
        bool box;
        std::string title;
        // The manager's rows look their text up by id, while the rows of the other two windows
        // hold the literal text.
        std::string text;
    } cases[] = {
        {kManagerLogin, 500, "", false, "", Text("10000025")},
        {kManagerLogin, 200, "not json", false, "", Text("10000025")},
        {kManagerLogin, 200, JsonBody("\"result\":1"), false, "", Text("10000034")},
        {kManagerLogin, 200, JsonBody("\"result\":2"), false, "", Text("10000035")},
        {kManagerLogin, 200, JsonBody("\"result\":3"), false, "", Text("10000027")},
        {kManagerLogin, 200, JsonBody("\"result\":4"), false, "", Text("10000025")},
        {kManagerLogin, 200, JsonBody("\"result\":0,\"accid\":\"77\""), false, "", Text("10000025")},
        {kManagerCreate, 404, "", true, Text("10000019"), Text("10000025")},
        {kManagerCreate, 200, "[]", true, Text("10000019"), Text("10000025")},
        {kManagerCreate, 200, JsonBody("\"result\":1"), false, "", Text("10000026")},
        {kManagerCreate, 200, JsonBody("\"result\":2"), false, "", Text("10000027")},
        {kManagerCreate, 200, JsonBody("\"result\":3"), false, "", Text("10000028")},
        {kManagerCreate, 200, JsonBody("\"result\":4"), false, "", Text("10000029")},
        {kManagerCreate, 200, JsonBody("\"result\":8"), false, "", Text("10000030")},
        {kManagerChange, 500, "", false, "", Text("10000025")},
        {kManagerChange, 200, JsonBody("\"result\":0"), false, "", Text("10000025")},
        {kManagerChange, 200, JsonBody("\"result\":1"), false, "", Text("10000034")},
        {kManagerChange, 200, JsonBody("\"result\":2"), false, "", Text("10000035")},
        {kManagerChange, 200, JsonBody("\"result\":6"), false, "", Text("10000025")},
        {kRegistCreate, 500, "", true, "错误", "服务器连接失败,请检查网络."},
        {kRegistCreate, 200, "", true, "错误", "服务器连接失败,请检查网络."},
        {kRegistCreate, 200, JsonBody("\"result\":1"), false, "", "帐号已存在"},
        {kRegistCreate, 200, JsonBody("\"result\":2"), false, "", "格式错误"},
        {kRegistCreate, 200, JsonBody("\"result\":3"), false, "", "帐号名称有非法字符"},
        {kRegistCreate, 200, JsonBody("\"result\":4"), false, "", "验证失败"},
        {kRegistCreate, 200, JsonBody("\"result\":-1"), false, "", "未知错误"},
        {kRegistBind, 503, "", true, "错误", "服务器连接失败,请检查网络."},
        {kRegistBind, 200, JsonBody("\"result\":1"), false, "", "帐号已存在"},
        {kRegistBind, 200, JsonBody("\"result\":4"), false, "", "验证失败"},
        {kSceneLogin, 500, "", false, "", lost},
        {kSceneLogin, 200, JsonBody("\"result\":1"), false, "", "帐号不存在"},
        {kSceneLogin, 200, JsonBody("\"result\":2"), false, "", "帐号或密码不正确"},
        {kSceneLogin, 200, JsonBody("\"result\":3"), false, "", "格式错误"},
        {kSceneLogin, 200, JsonBody("\"result\":5"), false, "", lost},
    };
    // Indexed by Screen, so it must be kept in the enum's order: kRegistBind is 4 and picks
    // "/bind". The manager and the separate windows share "/create/" and "/baseinfo/".
    const char* paths[] = {"/baseinfo/", "/create/", "/change_password/", "/create/", "/bind", "/baseinfo/"};
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        // The previous row's window goes first, since a failure leaves it open and it would
        // otherwise stay beside the new one.
        scene->removeAllChildrenWithCleanup(true);
        // Fresh records let each row expect exactly one wait box and exactly one message.
        dialogs = RecordingDialogs();
        // The singleton outlives the windows, so it is rebuilt with a known guest. The bind rows
        // sign their request with these values, and the end of the row checks that the failure did
        // not change them.
        ZR_ServerList::destroyInstance();
        ZR_ServerList::getInstance()->setAccName("guest1");
        ZR_ServerList::getInstance()->setPassword("issued");
        ZR_ServerList::getInstance()->setIsGuest(true);
        account.setReply(paths[c.screen], {c.status, c.body});

        CCNode* window = nullptr;
        switch (c.screen) {
        case kManagerLogin:
        case kManagerCreate:
        case kManagerChange: {
            // The subtraction turns the screen into a mode: kManagerCreate - kManagerLogin is 1,
            // the registration form.
            ZR_LayerAccoutManager* m = manager(c.screen - kManagerLogin);
            ASSERT_NE(nullptr, m);
            window = m;
            // The boxes of all three forms are filled whatever the mode; the handler called below
            // decides which of them are read.
            Fill(m->getEditBox("ExistAccount"), "abc");
            Fill(m->getEditBox("ExistPassword"), "pw1");
            Fill(m->getEditBox("NewAccount"), "abc");
            Fill(m->getEditBox("NewPassword1"), "pw1");
            Fill(m->getEditBox("NewPassword2"), "pw1");
            Fill(m->getEditBox("ChangeOfAccount"), "abc");
            Fill(m->getEditBox("ChangeOfPassword1"), "old1");
            // Must differ from the old password, because the form refuses an unchanged one before
            // it sends anything.
            Fill(m->getEditBox("ChangeOfPassword2"), "new1");
            Fill(m->getEditBox("ChangeOfPasswordAffirm"), "new1");
            if (c.screen == kManagerLogin)
                m->onFilledAccountClick(nullptr, 0);
            else if (c.screen == kManagerCreate)
                m->onCommitClicked(nullptr, 0);
            else
                m->onChangeAffirmClicked(nullptr, 0);
            break;
        }
        case kRegistCreate:
        case kRegistBind: {
            // With 105 the window is in bind mode, without an argument in register mode.
            ZR_SceneRegist* r = c.screen == kRegistBind ? ZR_SceneRegist::create(105) : ZR_SceneRegist::create();
            ASSERT_NE(nullptr, r);
            scene->addChild(r);
            window = r;
            Fill(r->getAccountBox(), "abc");
            Fill(r->getPasswordBox(), "pw1");
            Fill(r->getPassword2Box(), "pw1");
            r->onCommitClicked(nullptr, 0);
            break;
        }
        case kSceneLogin: {
            ZR_SceneLogin* l = ZR_SceneLogin::create();
            ASSERT_NE(nullptr, l);
            scene->addChild(l);
            window = l;
            Fill(l->getAccountBox(), "abc");
            Fill(l->getPasswordBox(), "pw1");
            l->onLoginClicked(nullptr, 0);
            break;
        }
        }
        // Checked before a frame has run: the wait box proves that the input passed the form's
        // checks and a request was started, so the message that follows comes from the reply.
        ASSERT_EQ(1u, dialogs.waits.size());
        // Zero is the number of messages shown so far, so this waits for the first one of the row.
        ASSERT_TRUE(untilShown(0));
        // The two kinds exclude each other: a row that expects a box fails if a notice appears as
        // well, and the other way round.
        if (c.box) {
            ASSERT_EQ(1u, dialogs.boxes.size());
            EXPECT_EQ(c.title, dialogs.boxes[0].title);
            EXPECT_EQ(c.text, dialogs.boxes[0].text);
            EXPECT_TRUE(dialogs.lites.empty());
        } else {
            ASSERT_EQ(1u, dialogs.lites.size());
            EXPECT_EQ(c.text, dialogs.lites[0]);
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_FALSE(dialogs.boxOpen);
        }
        EXPECT_FALSE(dialogs.waitOpen);
        // Still a direct child of the scene, so the window was neither closed nor replaced by
        // another one.
        EXPECT_EQ(scene, window->getParent());
        // The typed account must not be saved before the server has accepted it, not even for
        // result 0 with an accid of the wrong type.
        EXPECT_FALSE(accountFileExists());
        EXPECT_EQ("guest1", ZR_ServerList::getInstance()->getAccName());
        EXPECT_TRUE(ZR_ServerList::getInstance()->getIsGuest());
    }
}

// What the register window sends in each mode: typed names and phone numbers
// percent-encoded, the new password as its salted digest, the guest's login
// key from its issued password; no password reaches the log.
TEST_F(AccountScreensTest, RegisterWindowRequests)
{
    // Both replies are refusals, so the windows stay open and no account file is written; what
    // matters here is the request.
    account.setReply("/create/", {200, JsonBody("\"result\":1")});
    account.setReply("/bind", {200, JsonBody("\"result\":1")});
    // Capturing starts before the first window exists, so the log of both modes is searched at the
    // end.
    testing::internal::CaptureStderr();
    ZR_SceneRegist* regist = ZR_SceneRegist::create();
    ASSERT_NE(nullptr, regist);
    scene->addChild(regist);
    EXPECT_FALSE(regist->isBindMode());
    // Two characters of three UTF-8 bytes each, which makes six escapes: %E5%BC%A0 and %E4%B8%89.
    Fill(regist->getAccountBox(), "张三");
    Fill(regist->getPasswordBox(), "Hidden7Pass");
    Fill(regist->getPassword2Box(), "Hidden7Pass");
    // The three characters that would damage a form body: "+" becomes %2B, the space %20 and "&"
    // %26. A bare "&" would start a new field and a bare "+" would be read as a space.
    Fill(regist->getPhoneBox(), "+86 138&1");
    regist->onCommitClicked(nullptr, 0);
    // Registration waits up to 30 seconds; the logins below use 10.
    EXPECT_EQ(30.0f, dialogs.waits.back().seconds);
    ASSERT_TRUE(untilShown(0));
    std::vector<zr_test::LoopbackHttpRequest> got = account.requests();
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ("POST", got[0].method);
    EXPECT_EQ("/create/", got[0].target);
    // The whole body is compared, so the field order and the absence of extra fields are checked
    // too.
    EXPECT_EQ("account=%E5%BC%A0%E4%B8%89&password=" + Digest("Hidden7Pass") + "&phoneNum=%2B86%20138%261&devid=" +
                  std::string(DeviceHelper::getUniString()),
              got[0].body);

    // The plus sign tells the two uses of the name apart: escaped in the query, raw inside the
    // login key.
    ZR_ServerList::getInstance()->setAccName("guest+1");
    ZR_ServerList::getInstance()->setPassword("Issued9");
    ZR_SceneRegist* bind = ZR_SceneRegist::create(105);
    ASSERT_NE(nullptr, bind);
    scene->addChild(bind);
    EXPECT_TRUE(bind->isBindMode());
    Fill(bind->getAccountBox(), "新号");
    Fill(bind->getPasswordBox(), "Zz9");
    Fill(bind->getPassword2Box(), "Zz9");
    bind->onCommitClicked(nullptr, 0);
    // One message is already recorded from the register mode above, so this waits for the second.
    ASSERT_TRUE(untilShown(1));
    // The server's record keeps growing, so the bind request is at index 1.
    got = account.requests();
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ("GET", got[1].method);
    // The key is signed for the guest, not for the new account, and "Issued9" enters it unhashed.
    // The new password travels as a digest. The phone box was left empty, yet its field is still
    // sent.
    EXPECT_EQ("/bind?account=guest%2B1&loginkey=" + Key("guest+1", "Issued9", kNow) + "&curtime=" +
                  std::to_string(kNow) + "&newaccount=%E6%96%B0%E5%8F%B7&newpassword=" + Digest("Zz9") +
                  "&phoneNum=&devid=" + std::string(DeviceHelper::getUniString()),
              got[1].target);
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string::npos, log.find("Hidden7Pass"));
    EXPECT_EQ(std::string::npos, log.find("Issued9"));
}

// The register window's checks, in their order; a failed check sends nothing.
TEST_F(AccountScreensTest, RegisterWindowChecksItsInput)
{
    // The shipped forbidden words hold "王八蛋".
    ZR_DirtyWordsCheck::destroyInstance();
    // Rows that break two rules show which check comes first: "abc", "" and "pw1" is reported as
    // an empty password and not as a mismatch, and an empty confirmation also has its own message.
    struct Case {
        const char* account;
        const char* password;
        const char* again;
        const char* title;
        const char* text;
    } cases[] = {
        {"", "", "", "", "帐号不能为空."},
        {"a b", "pw1", "pw1", "错误", "含有非法字符，请修改您的名字"},
        {"大王八蛋", "pw1", "pw1", "错误", "含有非法字符，请修改您的名字"},
        {"abc", "", "pw1", "", "密码不能为空."},
        {"abc", "ab_1", "ab_1", "错误", "密码只能用数字和字母"},
        {"abc", "密码1", "密码1", "错误", "密码只能用数字和字母"},
        {"abc", "pw1", "", "", "密码确认不能为空."},
        {"abc", "pw1", "pw2", "", "密码不匹配."},
    };
    // One window serves all the rows, which also shows that a refused form stays usable.
    ZR_SceneRegist* regist = ZR_SceneRegist::create();
    ASSERT_NE(nullptr, regist);
    scene->addChild(regist);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs = RecordingDialogs();
        Fill(regist->getAccountBox(), c.account);
        Fill(regist->getPasswordBox(), c.password);
        Fill(regist->getPassword2Box(), c.again);
        regist->onCommitClicked(nullptr, 0);
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ(c.title, dialogs.boxes[0].title);
        EXPECT_EQ(c.text, dialogs.boxes[0].text);
        EXPECT_EQ("确定", dialogs.boxes[0].button);
        // No wait box means that the check stopped the handler before a request was started.
        EXPECT_TRUE(dialogs.waits.empty());
    }
    // A request sent by mistake would need some frames to reach the server, so the count is read
    // only after these.
    zrtest::PumpFrames(5);
    EXPECT_EQ(0u, account.requestCount());
}

// Binding succeeds: the guest flag goes, the file holds the new account as a
// named one, and the window closes back to its opener.
TEST_F(AccountScreensTest, BindingSuccessWritesTheFileAndCloses)
{
    account.setReply("/bind", {200, JsonBody("\"result\":0")});
    ZR_ServerList::getInstance()->setAccName("guest1");
    ZR_ServerList::getInstance()->setPassword("issued");
    ZR_ServerList::getInstance()->setIsGuest(true);
    // new gives one reference, autorelease hands it to the pool, and addChild takes the scene's
    // own reference, so the opener lives on without a release here.
    ZR_LayerWindow* opener = new ZR_LayerWindow();
    opener->init();
    opener->autorelease();
    scene->addChild(opener);
    ZR_SceneRegist* bind = ZR_SceneRegist::create(105);
    ASSERT_NE(nullptr, bind);
    // Pushed through the opener instead of added to the scene, so that the window has somewhere to
    // return to.
    opener->pushLayer(bind, true);
    Fill(bind->getAccountBox(), "named1");
    Fill(bind->getPasswordBox(), "Pw12");
    Fill(bind->getPassword2Box(), "Pw12");
    bind->onCommitClicked(nullptr, 0);
    // Success is seen by the window leaving the scene. From then on `bind` may be destroyed and
    // must not be used.
    ASSERT_TRUE(framesUntil([&] { return onScene<ZR_SceneRegist>() == nullptr; }));
    EXPECT_EQ(opener, onScene<ZR_LayerWindow>());
    EXPECT_FALSE(ZR_ServerList::getInstance()->getIsGuest());
    FileAccount f = ReadFile();
    EXPECT_EQ(0, f.opened);
    EXPECT_EQ("named1", f.account);
    // The file gives back the typed password, not its digest, so that the login forms can be
    // prefilled and hash it again.
    EXPECT_EQ("Pw12", f.password);
    EXPECT_FALSE(f.guest);
    EXPECT_FALSE(dialogs.waitOpen);
}

// Registering in register mode: the login window takes the register window's
// place, prefilled with the new account; its own register button leads back.
TEST_F(AccountScreensTest, RegistrationLeadsToTheLoginWindowPrefilled)
{
    account.setReply("/create/", {200, JsonBody("\"result\":0")});
    ZR_SceneRegist* regist = ZR_SceneRegist::create();
    ASSERT_NE(nullptr, regist);
    scene->addChild(regist);
    Fill(regist->getAccountBox(), "fresh");
    Fill(regist->getPasswordBox(), "Pw34");
    Fill(regist->getPassword2Box(), "Pw34");
    Fill(regist->getPhoneBox(), "");
    regist->onCommitClicked(nullptr, 0);
    // Waits for the next window and not for a message, because success is judged by the change of
    // window.
    ASSERT_TRUE(framesUntil([&] { return onScene<ZR_SceneLogin>() != nullptr; }));
    EXPECT_EQ(nullptr, onScene<ZR_SceneRegist>());
    ZR_SceneLogin* login = onScene<ZR_SceneLogin>();
    EXPECT_EQ(std::string("fresh"), login->getAccountBox()->getText());
    EXPECT_EQ(std::string("Pw34"), login->getPasswordBox()->getText());
    // An empty phone box still sends its field, with nothing between "=" and the next "&".
    EXPECT_NE(std::string::npos, account.requests()[0].body.find("&phoneNum=&devid="));

    login->onRegistClicked(nullptr, 0);
    EXPECT_EQ(nullptr, onScene<ZR_SceneLogin>());
    ASSERT_NE(nullptr, onScene<ZR_SceneRegist>());
    EXPECT_FALSE(onScene<ZR_SceneRegist>()->isBindMode());
}

// The login window with a guest file: unchanged, the issued password is the
// digest and the file stays; with another account typed, the typed password
// is hashed and the file records a named account. Both open the chooser.
TEST_F(AccountScreensTest, LoginWindowWithGuestFile)
{
    account.setReply("/baseinfo/", {200, kLoginOk});
    // Written before the window is created, because the window fills its boxes from the file.
    ASSERT_TRUE(ZR_AccountFile::write("guest9", "IssuedPw", true));
    std::string written = FileBytes();

    ZR_SceneLogin* login = ZR_SceneLogin::create();
    ASSERT_NE(nullptr, login);
    scene->addChild(login);
    EXPECT_EQ(std::string("guest9"), login->getAccountBox()->getText());
    login->onLoginClicked(nullptr, 0);
    EXPECT_EQ(10.0f, dialogs.waits.back().seconds);
    ASSERT_TRUE(framesUntil([&] { return onScene<ZR_SceneServerList>() != nullptr; }));
    // "IssuedPw" goes into the key as it stands. Hashing it first, as is done for a typed
    // password, would give another key.
    EXPECT_EQ("/baseinfo/?account=guest9&loginkey=" + Key("guest9", "IssuedPw", kNow) + "&curtime=" +
                  std::to_string(kNow),
              lastTarget());
    EXPECT_TRUE(ZR_ServerList::getInstance()->getIsGuest());
    EXPECT_EQ("77", ZR_ServerList::getInstance()->getAccid());
    EXPECT_EQ(300, ZR_ServerList::getInstance()->getTimeStamp());
    // Equal bytes show that the guest's file was left as it was.
    EXPECT_EQ(written, FileBytes());
    EXPECT_EQ(nullptr, onScene<ZR_SceneLogin>());

    // Removes the chooser too, so the one awaited below must be new. The server list singleton is
    // kept with its guest flag set, which gives the later check of a cleared flag its meaning.
    scene->removeAllChildrenWithCleanup(true);
    login = ZR_SceneLogin::create();
    ASSERT_NE(nullptr, login);
    scene->addChild(login);
    Fill(login->getAccountBox(), "other");
    // Reports the edit by hand; this is how the window learns that the boxes no longer hold the
    // guest from the file.
    login->editBoxTextChanged(login->getAccountBox(), "other");
    Fill(login->getPasswordBox(), "Typed1");
    login->onLoginClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return onScene<ZR_SceneServerList>() != nullptr; }));
    EXPECT_EQ("/baseinfo/?account=other&loginkey=" + Key("other", Digest("Typed1"), kNow) + "&curtime=" +
                  std::to_string(kNow),
              lastTarget());
    EXPECT_FALSE(ZR_ServerList::getInstance()->getIsGuest());
    FileAccount f = ReadFile();
    EXPECT_EQ("other", f.account);
    EXPECT_EQ("Typed1", f.password);
    EXPECT_FALSE(f.guest);
}

// The login window's own checks: the account first.
TEST_F(AccountScreensTest, LoginWindowChecksItsInput)
{
    // No account file was written, so both boxes are empty and the first click could complain
    // about either; the account must win.
    ZR_SceneLogin* login = ZR_SceneLogin::create();
    ASSERT_NE(nullptr, login);
    scene->addChild(login);
    login->onLoginClicked(nullptr, 0);
    ASSERT_EQ(1u, dialogs.boxes.size());
    EXPECT_EQ("帐号不能为空.", dialogs.boxes[0].text);
    Fill(login->getAccountBox(), "abc");
    login->onLoginClicked(nullptr, 0);
    // The records are not reset between the clicks, so the second box is added to the first.
    ASSERT_EQ(2u, dialogs.boxes.size());
    EXPECT_EQ("密码不能为空.", dialogs.boxes[1].text);
    EXPECT_TRUE(dialogs.waits.empty());
    zrtest::PumpFrames(5);
    EXPECT_EQ(0u, account.requestCount());
}

// The account manager's login form over the first login window: the file
// fills the boxes; logging in with them leaves the file alone, after an edit
// it is written again; the first login window shows the account.
TEST_F(AccountScreensTest, ManagerLoginFormAndTheAccountFile)
{
    ASSERT_TRUE(ZR_AccountFile::write("named", "Pw1", false));
    std::string written = FileBytes();
    // The first login window logs the file's account in at once.
    account.setReply("/baseinfo/", {200, kLoginOk});
    ZR_LayerFirstLogin* first = ZR_LayerFirstLogin::create();
    ASSERT_NE(nullptr, first);
    scene->addChild(first);
    ASSERT_TRUE(framesUntil([&] { return first->getLayoutRoot()->isVisible() && !dialogs.waitOpen; }));

    // The first pass logs in with the boxes as filled from the file, the second after a reported
    // edit. The file still holds the same account for the second pass, so both expect the same
    // request.
    for (int edited = 0; edited < 2; ++edited) {
        SCOPED_TRACE(edited ? "edited" : "as read");
        first->onClickInputAccount(nullptr);
        ZR_LayerAccoutManager* m = onScene<ZR_LayerAccoutManager>();
        ASSERT_NE(nullptr, m);
        EXPECT_TRUE(m->getPanel(0)->isVisible());
        EXPECT_FALSE(m->getPanel(1)->isVisible());
        EXPECT_EQ(std::string("named"), m->getEditBox("ExistAccount")->getText());
        EXPECT_EQ(std::string("Pw1"), m->getEditBox("ExistPassword")->getText());
        // The text is unchanged on purpose: the edit alone causes the file to be written again,
        // not a different value.
        if (edited)
            m->editBoxTextChanged(m->getEditBox("ExistPassword"), "Pw1");
        // The first login window has already sent requests of its own, so the count is compared
        // with this one and not with zero.
        size_t sent = account.requestCount();
        m->onFilledAccountClick(nullptr, 0);
        EXPECT_EQ(10.0f, dialogs.waits.back().seconds);
        ASSERT_TRUE(framesUntil([&] { return onScene<ZR_LayerFirstLogin>() == first; }));
        // Exactly one more request: the manager logs in itself and the first login window does not
        // repeat it when it returns.
        ASSERT_EQ(sent + 1, account.requestCount());
        EXPECT_EQ("/baseinfo/?account=named&loginkey=" + Key("named", Digest("Pw1"), kNow) + "&curtime=" +
                      std::to_string(kNow),
                  lastTarget());
        EXPECT_EQ("named", std::string(first->getLabelAccount()->getString()));
        EXPECT_EQ("77", ZR_ServerList::getInstance()->getAccid());
        // Writing the same account and password again is expected to give different bytes, which
        // is why comparing the content can reveal the second write.
        if (edited)
            EXPECT_NE(written, FileBytes());
        else
            EXPECT_EQ(written, FileBytes());
        EXPECT_FALSE(dialogs.waitOpen);
    }
}

// Registering in the manager logs the first login window in with the new
// account (with the version key); a password change likewise with the new
// password; the back button asks for the server list again.
TEST_F(AccountScreensTest, ManagerRegistrationAndPasswordChangeLogInWithTheNewValues)
{
    ZR_LayerFirstLogin* first = nullptr;
    ZR_LayerAccoutManager* m = managerOverFirstLogin(1, &first);
    ASSERT_NE(nullptr, m);
    ASSERT_TRUE(m->getPanel(1)->isVisible());
    // Both replies are needed before the click, because an accepted registration goes straight on
    // to a login.
    account.setReply("/create/", {200, JsonBody("\"result\":0")});
    account.setReply("/baseinfo/", {200, kLoginOk});
    Fill(m->getEditBox("NewAccount"), "新人");
    Fill(m->getEditBox("NewPassword1"), "Ab12");
    Fill(m->getEditBox("NewPassword2"), "Ab12");
    Fill(m->getEditBox("MobilephoneNumber"), "13800000000");
    size_t sent = account.requestCount();
    m->onCommitClicked(nullptr, 0);
    // Two requests are expected, the registration and then the login. The closed wait box shows
    // that the second answer has been handled as well.
    ASSERT_TRUE(framesUntil([&] { return account.requestCount() >= sent + 2 && !dialogs.waitOpen; }));
    std::vector<zr_test::LoopbackHttpRequest> got = account.requests();
    EXPECT_EQ("account=%E6%96%B0%E4%BA%BA&password=" + Digest("Ab12") + "&phoneNum=13800000000&devid=" +
                  std::string(DeviceHelper::getUniString()),
              got[sent].body);
    // The version field appears because the first login window sends this login; the manager's own
    // login request ends after curtime.
    EXPECT_EQ("/baseinfo/?account=%E6%96%B0%E4%BA%BA&loginkey=" + Key("新人", Digest("Ab12"), kNow) + "&curtime=" +
                  std::to_string(kNow) + "&version=" + DeviceHelper::getVervion(),
              got[sent + 1].target);
    EXPECT_EQ(first, onScene<ZR_LayerFirstLogin>());
    EXPECT_EQ("新人", std::string(first->getLabelAccount()->getString()));
    FileAccount f = ReadFile();
    EXPECT_EQ("新人", f.account);
    EXPECT_EQ("Ab12", f.password);
    EXPECT_FALSE(f.guest);

    // Password change: only result 3 is a success.
    first->onClickInputAccount(nullptr);
    m = onScene<ZR_LayerAccoutManager>();
    ASSERT_NE(nullptr, m);
    m->onChangePassword(nullptr);
    // Code 3 is success here although it means failure for the manager's login and registration,
    // while 0 is treated as a failure of the password change.
    account.setReply("/change_password/", {200, JsonBody("\"result\":3")});
    Fill(m->getEditBox("ChangeOfAccount"), "新人");
    Fill(m->getEditBox("ChangeOfPassword1"), "Ab12");
    Fill(m->getEditBox("ChangeOfPassword2"), "Cd34");
    Fill(m->getEditBox("ChangeOfPasswordAffirm"), "Cd34");
    sent = account.requestCount();
    m->onChangeAffirmClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return account.requestCount() >= sent + 2 && !dialogs.waitOpen; }));
    got = account.requests();
    // The key is made with the old password, which proves who asks; the new one is sent as a
    // digest. Here newpassword stands before curtime.
    EXPECT_EQ("/change_password/?account=%E6%96%B0%E4%BA%BA&loginkey=" + Key("新人", Digest("Ab12"), kNow) +
                  "&newpassword=" + Digest("Cd34") + "&curtime=" + std::to_string(kNow),
              got[sent].target);
    // The login that follows must be signed with the new password; the old one would give a
    // different key. A substring is enough, as other fields surround it.
    EXPECT_NE(std::string::npos, got[sent + 1].target.find("loginkey=" + Key("新人", Digest("Cd34"), kNow)));
    EXPECT_EQ("Cd34", ReadFile().password);

    // Back from the registration form: the server list again.
    first->onClickInputAccountGuest(nullptr);
    // Opened through the guest entry this time, so the earlier manager pointer must not be used
    // again.
    m = onScene<ZR_LayerAccoutManager>();
    ASSERT_NE(nullptr, m);
    sent = account.requestCount();
    m->onBackClicked(nullptr, 0);
    EXPECT_EQ(first, onScene<ZR_LayerFirstLogin>());
    ASSERT_TRUE(framesUntil([&] { return account.requestCount() > sent; }));
    // Position 0 means that the target starts with this path. Index `sent` is the first request
    // made after the back button.
    EXPECT_EQ(0u, account.requests()[sent].target.find("/server_list?"));
}

// The manager's checks of its registration and password-change forms, in order.
TEST_F(AccountScreensTest, ManagerFormsCheckTheirInput)
{
    struct Case {
        int form;  // 1 registration, 2 password change
        // For form 1, a is the account, b the password and c its repeat, with d unused. For form
        // 2, b is the old password, c the new one and d its repeat.
        const char* a;
        const char* b;
        const char* c;
        const char* d;
        // Null stands for a box with an empty title, otherwise a text id.
        const char* title;
        // Text id of the message. A space and another illegal character differ: "ab 1" gives
        // 10000021 and "ab_1" gives 10000022. In the last row the repeat matches, so that only the
        // unchanged password is left to refuse.
        const char* text;
    } cases[] = {
        {1, "", "", "", "", nullptr, "10000013"},
        {1, "a b", "", "", "", nullptr, "10000018"},
        {1, "xshitx", "", "", "", "10000019", "10000020"},
        {1, "abc", "", "", "", nullptr, "10000016"},
        {1, "abc", "ab 1", "", "", nullptr, "10000021"},
        {1, "abc", "ab_1", "", "", "10000019", "10000022"},
        {1, "abc", "ab1", "", "", nullptr, "10000023"},
        {1, "abc", "ab1", "ab2", "", nullptr, "10000024"},
        {2, "", "", "", "", nullptr, "10000013"},
        {2, "a b", "", "", "", nullptr, "10000018"},
        {2, "abc", "", "", "", nullptr, "10000032"},
        {2, "abc", "o 1", "", "", nullptr, "10000021"},
        {2, "abc", "o1", "", "", nullptr, "10000033"},
        {2, "abc", "o1", "n-1", "", "10000019", "10000022"},
        {2, "abc", "o1", "n1", "", nullptr, "10000023"},
        {2, "abc", "o1", "n1", "n2", nullptr, "10000024"},
        {2, "abc", "o1", "o1", "o1", nullptr, "10000031"},
    };
    // Created in registration mode but used for both forms: the password-change handler reads its
    // own boxes without its tab having been chosen.
    ZR_LayerAccoutManager* m = manager(1);
    ASSERT_NE(nullptr, m);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.a + "/" + c.b);
        dialogs = RecordingDialogs();
        if (c.form == 1) {
            Fill(m->getEditBox("NewAccount"), c.a);
            Fill(m->getEditBox("NewPassword1"), c.b);
            Fill(m->getEditBox("NewPassword2"), c.c);
            m->onCommitClicked(nullptr, 0);
        } else {
            Fill(m->getEditBox("ChangeOfAccount"), c.a);
            Fill(m->getEditBox("ChangeOfPassword1"), c.b);
            Fill(m->getEditBox("ChangeOfPassword2"), c.c);
            Fill(m->getEditBox("ChangeOfPasswordAffirm"), c.d);
            m->onChangeAffirmClicked(nullptr, 0);
        }
        // Exactly one box: the first failed check must end the handler, or an empty form would
        // produce several.
        ASSERT_EQ(1u, dialogs.boxes.size());
        EXPECT_EQ(c.title ? Text(c.title) : std::string(), dialogs.boxes[0].title);
        EXPECT_EQ(Text(c.text), dialogs.boxes[0].text);
        EXPECT_EQ(Text("10000014"), dialogs.boxes[0].button);
        EXPECT_TRUE(dialogs.waits.empty());
    }
    zrtest::PumpFrames(5);
    EXPECT_EQ(0u, account.requestCount());
}

// A guest file in the manager: the issued password stands for the digest
// while the account is unchanged; another account typed is logged in with
// its typed password and recorded as a named account.
TEST_F(AccountScreensTest, ManagerWithAGuestFile)
{
    // Must come before the manager is created, since its login boxes are filled from this file.
    ASSERT_TRUE(ZR_AccountFile::write("guest5", "IssuedX", true));
    account.setReply("/baseinfo/", {200, kLoginOk});
    ZR_LayerAccoutManager* m = manager(0);
    ASSERT_NE(nullptr, m);
    m->onFilledAccountClick(nullptr, 0);
    // No first login window is present here, so the end of the login is seen by the request count
    // and the closed wait box.
    ASSERT_TRUE(framesUntil([&] { return account.requestCount() == 1 && !dialogs.waitOpen; }));
    EXPECT_EQ("/baseinfo/?account=guest5&loginkey=" + Key("guest5", "IssuedX", kNow) + "&curtime=" +
                  std::to_string(kNow),
              lastTarget());
    EXPECT_TRUE(ZR_ServerList::getInstance()->getIsGuest());
    // The issued password is kept as it is, because later requests sign with it directly.
    EXPECT_EQ("IssuedX", ZR_ServerList::getInstance()->getPassword());

    scene->removeAllChildrenWithCleanup(true);
    // A new manager reads the guest file again, so the second half starts from guest data and then
    // leaves it by the reported edit.
    m = manager(0);
    ASSERT_NE(nullptr, m);
    Fill(m->getEditBox("ExistAccount"), "named7");
    // Without this report the manager would have no sign that the account differs from the guest's
    // in the file.
    m->editBoxTextChanged(m->getEditBox("ExistAccount"), "named7");
    Fill(m->getEditBox("ExistPassword"), "Mine7");
    m->onFilledAccountClick(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return account.requestCount() == 2 && !dialogs.waitOpen; }));
    EXPECT_EQ("/baseinfo/?account=named7&loginkey=" + Key("named7", Digest("Mine7"), kNow) + "&curtime=" +
                  std::to_string(kNow),
              lastTarget());
    EXPECT_FALSE(ZR_ServerList::getInstance()->getIsGuest());
    FileAccount f = ReadFile();
    EXPECT_EQ("named7", f.account);
    EXPECT_EQ("Mine7", f.password);
    EXPECT_FALSE(f.guest);
}

// Tabs switch the form; the login tab reads the file again; editing ends
// with every U+2006 taken out, in all three windows.
TEST_F(AccountScreensTest, TabsAndSixPerEmSpaces)
{
    ASSERT_TRUE(ZR_AccountFile::write("named", "Pw1", false));
    ZR_LayerAccoutManager* m = manager(0);
    ASSERT_NE(nullptr, m);
    // Differs from the file's "named", so the box shows whether the file has been read again.
    Fill(m->getEditBox("ExistAccount"), "typed");
    // Choosing the tab that is already open must not reload the file, or the player's typing would
    // be lost.
    m->onExistAccountLogin(nullptr);
    EXPECT_EQ(std::string("typed"), m->getEditBox("ExistAccount")->getText());
    m->onNewAccountRegist(nullptr);
    EXPECT_EQ(1, m->getMode());
    EXPECT_FALSE(m->getPanel(0)->isVisible());
    EXPECT_TRUE(m->getPanel(1)->isVisible());
    // Coming back from another tab does reload it, and "typed" gives way to the account in the
    // file.
    m->onExistAccountLogin(nullptr);
    EXPECT_EQ(std::string("named"), m->getEditBox("ExistAccount")->getText());

    ZR_SceneLogin* login = ZR_SceneLogin::create();
    ASSERT_NE(nullptr, login);
    scene->addChild(login);
    ZR_SceneRegist* regist = ZR_SceneRegist::create();
    ASSERT_NE(nullptr, regist);
    scene->addChild(regist);
    // One box from each window, as each has to do the clean-up for its own boxes.
    CCEditBox* boxes[] = {m->getEditBox("NewAccount"), login->getAccountBox(), regist->getAccountBox()};
    for (CCEditBox* box : boxes) {
        ASSERT_NE(nullptr, box);
        // One space inside the text and one at its end: nine bytes must come back as the three of
        // "abc". Removing just the first match, or just trimming the end, would fail.
        box->setText((std::string("ab") + kSixPerEm + "c" + kSixPerEm).c_str());
        // Opening and closing the keyboard makes the box itself report the end of editing, so the
        // clean-up is reached the way it is in play.
        box->openKeyboard();
        box->closeKeyboard();
        EXPECT_EQ(std::string("abc"), box->getText());
    }
}

// The account login window opened from the first login window: its register
// window, the registration back to it and its login keep the first login
// window as the one they return to; the server picked there goes to it, and
// its login button enters with the account logged in, not as a new guest.
TEST_F(AccountScreensTest, AccountLoginWindowReturnsToTheFirstLoginWindowWithItsAccount)
{
    account.setReply("/server_list", {200, JsonBody("\"result\":0,\"server_list\":\"2,Alpha,3,127.0.0.1,9\"")});
    account.setReply("/create/", {200, JsonBody("\"result\":0")});
    account.setReply("/baseinfo/", {200, kLoginOk});
    ZR_LayerFirstLogin* first = ZR_LayerFirstLogin::create();
    ASSERT_NE(nullptr, first);
    scene->addChild(first);
    ASSERT_TRUE(framesUntil([&] { return first->getLayoutRoot()->isVisible() && !dialogs.waitOpen; }));
    // The window leaves the scene while others take its place, and the test still compares and
    // uses the pointer. This reference keeps it valid until the release at the end.
    first->retain();

    first->onClickAccountLogin(nullptr);
    ZR_SceneLogin* login = onScene<ZR_SceneLogin>();
    ASSERT_NE(nullptr, login);
    EXPECT_EQ(nullptr, onScene<ZR_LayerFirstLogin>());
    login->onRegistClicked(nullptr, 0);
    ZR_SceneRegist* regist = onScene<ZR_SceneRegist>();
    ASSERT_NE(nullptr, regist);
    EXPECT_EQ(nullptr, onScene<ZR_SceneLogin>());
    // The logic parent is the window to return to, which is separate from the node parent. It has
    // to be handed on at each replacement, here from the login window to the register window.
    EXPECT_EQ(first, regist->getLogicParent());

    Fill(regist->getAccountBox(), "fresh");
    Fill(regist->getPasswordBox(), "Pw34");
    Fill(regist->getPassword2Box(), "Pw34");
    regist->onCommitClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return onScene<ZR_SceneLogin>() != nullptr; }));
    // Fetched again, because the earlier login window was replaced by the register window and its
    // pointer may be dead.
    login = onScene<ZR_SceneLogin>();
    EXPECT_EQ(first, login->getLogicParent());
    EXPECT_EQ(std::string("fresh"), login->getAccountBox()->getText());

    // Nothing is typed: the boxes were prefilled by the registration, so this also shows that the
    // prefilled values can be used to log in.
    login->onLoginClicked(nullptr, 0);
    ASSERT_TRUE(framesUntil([&] { return onScene<ZR_SceneServerList>() != nullptr; }));
    ZR_SceneServerList* chooser = onScene<ZR_SceneServerList>();
    EXPECT_EQ(first, chooser->getLogicParent());
    // The id given for Alpha in the list reply; it comes back as serverID=3 in the request to
    // enter.
    chooser->pickServer(3);
    ASSERT_TRUE(framesUntil([&] { return onScene<ZR_LayerFirstLogin>() == first; }));
    EXPECT_EQ(nullptr, onScene<ZR_SceneServerList>());
    EXPECT_EQ("fresh", std::string(first->getLabelAccount()->getString()));
    EXPECT_EQ("Alpha", std::string(first->getServerNameLabel()->getString()));

    size_t sent = account.requestCount();
    first->onLoginClicked(nullptr, 0);
    // Stops at the first new request; the checks below cover those that have arrived by then.
    ASSERT_TRUE(framesUntil([&] { return account.requestCount() > sent; }));
    std::vector<std::string> after = targets(sent);
    // The accid comes from the login reply made in the other window, so the first login window
    // must have taken that login over.
    EXPECT_EQ("/select?accid=77&serverID=3", after[0]);
    for (const std::string& t : after) EXPECT_EQ(std::string::npos, t.find("guest")) << t;
    // Balances the retain above.
    first->release();
}

}  // namespace test_account_screens
