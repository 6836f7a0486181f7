// VersionManager against a loopback download server: the short and the full
// comparison, changed files with their check sums, names that try to leave the
// writable folder, version files that can't be read, written or moved, and a
// cancelled manager's late replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Game/Startup/DeviceHelper.h"
#include "VerFileInfo.h"
#include "VersionManager.h"
#include "VersionTestSupport.h"
#include "cocoa/CCArray.h"

namespace test_version_manager {

USING_NS_CC;
using zrtest::VerEntry;
using zrtest::VerXml;

namespace {

class VersionManagerTest : public zrtest::VersionTest
{
protected:
    void TearDown() override
    {
        if (manager)
        {
            manager->cancel();
            manager->release();
            manager = nullptr;
        }
        VersionTest::TearDown();
    }

    // Starts a manager and runs frames until it completes, fails or has its download list.
    void runCheck()
    {
        manager = new VersionManager();
        manager->init();
        ASSERT_TRUE(framesUntil([&] {
            return manager->isComplete() || manager->getStatus() == kVersionStatusFailed ||
                   manager->getStatus() == kVersionStatusDownloading;
        }));
    }
    void downloadAll()
    {
        manager->download();
        ASSERT_TRUE(framesUntil([&] { return manager->isComplete() || manager->getStatus() == kVersionStatusFailed; }));
    }
    void makeDir(const std::string& name) { ASSERT_EQ(0, mkdir(inWritable(name).c_str(), 0755)); }

    VersionManager* manager = nullptr;
};

}  // namespace

// The short file decides with a text comparison of the versions: the local
// version is the package's unless "Ver.xml" is greater.
TEST_F(VersionManagerTest, ShortComparisonFetchesTheFullListOnlyForATextuallyGreaterVersion)
{
    struct Case
    {
        const char* package;
        const char* recorded;  // null: no "Ver.xml"
        const char* published;
        bool fetches;
    } cases[] = {
        {"1000", nullptr, "1000", false},
        {"1000", nullptr, "1001", true},
        {"9", nullptr, "10", false},  // "10" sorts before "9"
        {"1000", "1002", "1001", false},
        {"1000", "1002", "1003", true},
        {"1003", "1002", "1003", false},
        {"100", nullptr, "1000", true},  // a prefix is the smaller
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.package) + " / " + (c.recorded ? c.recorded : "-") + " / " + c.published);
        package(VerXml(c.package));
        unlink(inWritable("Ver.xml").c_str());
        if (c.recorded)
            writable.write("Ver.xml", VerXml(c.recorded));
        server.put("MiniVer.xml", VerXml(c.published));
        server.put("NewVer.xml", VerXml(c.published));
        size_t before = server.count();
        runCheck();
        ASSERT_TRUE(drainHttp());
        std::vector<std::string> asked = server.asked();
        std::vector<std::string> mine(asked.begin() + before, asked.end());
        EXPECT_EQ("MiniVer.xml", mine.front());
        EXPECT_EQ(c.fetches, mine.size() == 2 && mine[1] == "NewVer.xml");
        EXPECT_TRUE(manager->isComplete());
        EXPECT_EQ(VerXml(c.published), readWritable("MiniVer.xml"));
        manager->release();
        manager = nullptr;
    }
}

// A newer version with one changed and one new file: only those two are
// fetched, each is checked against its check sum and written; "NewVer.xml"
// becomes "Ver.xml".
TEST_F(VersionManagerTest, ChangedFilesAreDownloadedCheckedAndTheNewListRecorded)
{
    VerEntry same("Res/ccbfiles/same.ccbi", "same");
    VerEntry oldChanged("Res/images/changed.png", "old picture");
    VerEntry changed("Res/images/changed.png", "new picture", 2);
    VerEntry added("Res/xml/added.xb", "added table");
    package(VerXml("1000", {same, oldChanged}));
    std::string newList = VerXml("1001", {same, changed, added});
    server.put("MiniVer.xml", VerXml("1001"));
    server.put("NewVer.xml", newList);
    server.put(changed.name, changed.content);
    server.put(added.name, added.content);
    makeDir("Res");
    makeDir("Res/images");
    makeDir("Res/xml");

    runCheck();
    ASSERT_EQ(kVersionStatusDownloading, manager->getStatus());
    EXPECT_FALSE(manager->isComplete());
    EXPECT_EQ(3, manager->getTotalCount());
    EXPECT_EQ(3, manager->getCheckedCount());
    EXPECT_EQ(changed.content.size() + added.content.size(), manager->getTotalSize());
    EXPECT_EQ(0u, manager->getCompleteSize());
    EXPECT_EQ(2u, server.count());  // nothing fetched before download()

    downloadAll();
    EXPECT_TRUE(manager->isComplete());
    EXPECT_EQ(kVersionStatusDownloading, manager->getStatus());
    EXPECT_EQ(manager->getTotalSize(), manager->getCompleteSize());
    EXPECT_EQ((std::vector<std::string>{"MiniVer.xml", "NewVer.xml", changed.name, added.name}), server.asked());
    EXPECT_EQ("new picture", readWritable(changed.name));
    EXPECT_EQ("added table", readWritable(added.name));
    EXPECT_FALSE(existsWritable(same.name));
    EXPECT_EQ(newList, readWritable("Ver.xml"));
    EXPECT_FALSE(existsWritable("NewVer.xml"));
    EXPECT_FALSE(existsWritable("OldVer.xml"));
}

// A base entry equal in name, size and check sum but of another version is
// downloaded again; two entries of one name are each taken off by one reply.
TEST_F(VersionManagerTest, AnotherVersionOfTheSameContentAndDuplicateNamesAreFetched)
{
    VerEntry before("Res/a.txt", "abc", 1);
    VerEntry after("Res/a.txt", "abc", 2);
    package(VerXml("1", {before}));
    server.put("MiniVer.xml", VerXml("2"));
    server.put("NewVer.xml", VerXml("2", {after, after}));
    server.put(after.name, after.content);
    makeDir("Res");

    runCheck();
    ASSERT_EQ(2u, manager->getDownloadList()->count());
    downloadAll();
    EXPECT_TRUE(manager->isComplete());
    EXPECT_EQ(6u, manager->getCompleteSize());
    EXPECT_EQ("abc", readWritable("Res/a.txt"));
}

// A file whose content does not match its check sum is a failed download: the
// old copy stays, the list is not recorded, and the next check fetches it again.
TEST_F(VersionManagerTest, ABadCheckSumFailsAndReplacesNothing)
{
    VerEntry good("Res/good.txt", "good");
    VerEntry bad("Res/bad.txt", "what the list promises");
    package(VerXml("1"));
    writable.write("Res/bad.txt", "old copy");
    writable.write("Ver.xml", VerXml("1.5"));
    std::string newList = VerXml("2", {bad, good});
    server.put("MiniVer.xml", VerXml("2"));
    server.put("NewVer.xml", newList);
    server.put(bad.name, "something else");
    server.put(good.name, good.content);

    runCheck();
    manager->download();
    ASSERT_TRUE(drainHttp());
    EXPECT_EQ(kVersionStatusFailed, manager->getStatus());
    EXPECT_FALSE(manager->isComplete());
    EXPECT_EQ("old copy", readWritable("Res/bad.txt"));
    EXPECT_EQ("good", readWritable("Res/good.txt"));
    EXPECT_EQ(VerXml("1.5"), readWritable("Ver.xml"));
    EXPECT_EQ(newList, readWritable("NewVer.xml"));
    ASSERT_EQ(1u, manager->getDownloadList()->count());
    EXPECT_EQ(bad.name, static_cast<FileInfo*>(manager->getDownloadList()->objectAtIndex(0))->getName());
    EXPECT_EQ(4u, manager->getCompleteSize());
}

// Names that would leave the writable folder are never fetched or written; the
// update fails while the other files still arrive.
TEST_F(VersionManagerTest, NamesThatLeaveTheWritableFolderAreRefused)
{
    const char* names[] = {"../escaped.txt", "Res/../../escaped.txt", "/tmp/zr_absolute_escape.txt",
                           "Res\\escaped.txt", "Res//escaped.txt", "Res/", ""};
    for (const char* name : names)
    {
        SCOPED_TRACE(std::string("name '") + name + "'");
        zr_test::ServicesTempDir outer;
        outer.write("w/Res/placeholder", "");
        CCFileUtils::sharedFileUtils()->setWritablePath(outer.path() + "w/");
        VerEntry evil(name, "escaped");
        VerEntry fine("Res/fine.txt", "fine");
        package(VerXml("1"));
        server.put("MiniVer.xml", VerXml("2"));
        server.put("NewVer.xml", VerXml("2", {evil, fine}));
        server.put(fine.name, fine.content);
        size_t before = server.count();
        runCheck();
        manager->download();
        ASSERT_TRUE(drainHttp());
        EXPECT_EQ(kVersionStatusFailed, manager->getStatus());
        EXPECT_FALSE(manager->isComplete());
        std::vector<std::string> asked = server.asked();
        EXPECT_EQ((std::vector<std::string>{"MiniVer.xml", "NewVer.xml", fine.name}),
                  std::vector<std::string>(asked.begin() + before, asked.end()));
        EXPECT_EQ("fine", zr_test::ServicesTempDir::read(outer.path() + "w/" + fine.name));
        EXPECT_FALSE(zr_test::ServicesTempDir::exists(outer.path() + "escaped.txt"));
        EXPECT_FALSE(zr_test::ServicesTempDir::exists("/tmp/zr_absolute_escape.txt"));
        EXPECT_FALSE(zr_test::ServicesTempDir::exists(outer.path() + "w/Ver.xml"));
        manager->cancel();
        manager->release();
        manager = nullptr;
    }
    EXPECT_TRUE(VersionManager::isSafeName("Res/ccbfiles/gui_login_main.ccbi"));
    EXPECT_TRUE(VersionManager::isSafeName("Res/a..b/c"));
}

// Updates land only in "Res/", the folder the search path reads: a listed name
// elsewhere in the writable folder (the settings file among them) is refused
// with a log line, never fetched, and what is there stays as it was.
TEST_F(VersionManagerTest, NamesOutsideTheResourceFolderAreRefused)
{
    const char* names[] = {"settings.json", "credentials/account", "Resources/a.txt", "res/a.txt", "Res"};
    for (const char* name : names)
    {
        SCOPED_TRACE(std::string("name '") + name + "'");
        if (manager)
        {
            manager->cancel();
            manager->release();
            manager = nullptr;
        }
        writable.write("settings.json", "{\"game\": \"kept\"}");
        VerEntry outside(name, "{\"game\": \"replaced\"}");
        VerEntry fine("Res/fine.txt", "fine");
        package(VerXml("1"));
        server.put("MiniVer.xml", VerXml("2"));
        server.put("NewVer.xml", VerXml("2", {outside, fine}));
        server.put(outside.name, outside.content);
        server.put(fine.name, fine.content);
        size_t before = server.count();
        runCheck();
        testing::internal::CaptureStderr();
        manager->download();
        bool drained = drainHttp();
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(drained);
        EXPECT_NE(std::string::npos, log.find(std::string("zr_log_ resource update: refused the file name ") + name))
            << log;
        std::vector<std::string> asked = server.asked();
        EXPECT_EQ((std::vector<std::string>{"MiniVer.xml", "NewVer.xml", fine.name}),
                  std::vector<std::string>(asked.begin() + before, asked.end()));
        EXPECT_EQ("{\"game\": \"kept\"}", readWritable("settings.json"));
        EXPECT_EQ("fine", readWritable(fine.name));
        EXPECT_FALSE(existsWritable("credentials/account"));
        EXPECT_FALSE(existsWritable("Resources/a.txt"));
        EXPECT_FALSE(existsWritable("res/a.txt"));
        EXPECT_FALSE(manager->isComplete());
    }
    EXPECT_TRUE(VersionManager::isUpdateName("Res/ccbfiles/gui_login_main.ccbi"));
    EXPECT_FALSE(VersionManager::isUpdateName("Res/../settings.json"));
}

// Every way a version file can't be read, written or moved ends in the failed
// state, from which the screen offers a new check.
TEST_F(VersionManagerTest, UnusableVersionFilesEndInTheFailedState)
{
    struct Case
    {
        const char* what;
        std::function<void(zr_test::ServicesTempDir&)> arrange;
    } cases[] = {
        {"NewVer.xml is not XML",
         [&](zr_test::ServicesTempDir&) {
             server.put("NewVer.xml", "<VersionInfo><Signature Version=\"2\"></Broken>");
         }},
        {"MiniVer.xml can't be written", [](zr_test::ServicesTempDir& dir) { dir.write("MiniVer.xml/inside", "x"); }},
        {"NewVer.xml can't be written", [](zr_test::ServicesTempDir& dir) { dir.write("NewVer.xml/inside", "x"); }},
        {"NewVer.xml can't become Ver.xml",
         [](zr_test::ServicesTempDir& dir) {
             dir.write("Ver.xml/inside", "x");
             dir.write("OldVer.xml/inside", "x");
         }},
        {"the MiniVer.xml reply is a 404", [&](zr_test::ServicesTempDir&) { server.putStatus("MiniVer.xml", 404); }},
        {"the NewVer.xml reply is a 500", [&](zr_test::ServicesTempDir&) { server.putStatus("NewVer.xml", 500); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        zr_test::ServicesTempDir dir;
        CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
        package(VerXml("1"));
        server.put("MiniVer.xml", VerXml("2"));
        server.put("NewVer.xml", VerXml("2"));
        c.arrange(dir);
        runCheck();
        EXPECT_EQ(kVersionStatusFailed, manager->getStatus());
        EXPECT_FALSE(manager->isComplete());
        manager->release();
        manager = nullptr;
    }
}

// A file that still can't be written after its folders were made is a failed
// download, not a written one: the list is not recorded.
TEST_F(VersionManagerTest, AFileThatCannotBeWrittenFailsTheUpdate)
{
    VerEntry blocked("Res/blocker/inside.png", "picture");
    package(VerXml("1"));
    writable.write("Res/blocker", "a file where a folder should be");
    server.put("MiniVer.xml", VerXml("2"));
    server.put("NewVer.xml", VerXml("2", {blocked}));
    server.put(blocked.name, blocked.content);

    runCheck();
    downloadAll();
    EXPECT_EQ(kVersionStatusFailed, manager->getStatus());
    EXPECT_FALSE(manager->isComplete());
    EXPECT_EQ(0u, manager->getCompleteSize());
    EXPECT_FALSE(existsWritable("Ver.xml"));
}

// Missing folders of a downloaded file are made (DeviceHelper::createFileWithPath).
TEST_F(VersionManagerTest, MissingFoldersOfADownloadedFileAreMade)
{
    std::string probe = inWritable("probe/file");
    DeviceHelper::createFileWithPath(probe.c_str());
    if (!existsWritable("probe"))
        GTEST_SKIP() << "DeviceHelper::createFileWithPath makes no folders in this build";
    VerEntry deep("Res/ccbfiles/new/deep.ccbi", "layout");
    package(VerXml("1"));
    server.put("MiniVer.xml", VerXml("2"));
    server.put("NewVer.xml", VerXml("2", {deep}));
    server.put(deep.name, deep.content);
    runCheck();
    downloadAll();
    EXPECT_TRUE(manager->isComplete());
    EXPECT_EQ("layout", readWritable(deep.name));
}

// A new list whose entries all match the base is recorded at once.
TEST_F(VersionManagerTest, NothingChangedRecordsTheNewListAtOnce)
{
    VerEntry a("Res/a.txt", "a");
    package(VerXml("1", {a}));
    server.put("MiniVer.xml", VerXml("2"));
    server.put("NewVer.xml", VerXml("2", {a}));
    runCheck();
    EXPECT_TRUE(manager->isComplete());
    EXPECT_EQ(0u, manager->getTotalSize());
    EXPECT_EQ(VerXml("2", {a}), readWritable("Ver.xml"));
    EXPECT_EQ(2u, server.count());
}

// After an app update whose package is at least as new as the downloaded
// files, the writable "Res" folder and "Ver.xml" go, and the comparison runs
// against the package; links inside the folder are removed, not followed.
TEST_F(VersionManagerTest, ANewerPackageDropsTheDownloadedFilesWithoutFollowingLinks)
{
    zr_test::ServicesTempDir outside;
    outside.write("keep/precious.txt", "precious");
    writable.write("Res/images/old.png", "old");
    ASSERT_EQ(0, symlink((outside.path() + "keep").c_str(), inWritable("Res/images/link").c_str()));
    ASSERT_EQ(0, symlink((outside.path() + "keep").c_str(), inWritable("Res/link2").c_str()));
    writable.write("Ver.xml", VerXml("1005"));
    VerEntry packaged("Res/images/old.png", "packaged");
    VerEntry changed("Res/xml/t.xb", "new table");
    package(VerXml("1010", {packaged}));
    server.put("MiniVer.xml", VerXml("1011"));
    server.put("NewVer.xml", VerXml("1011", {packaged, changed}));

    runCheck();
    EXPECT_FALSE(existsWritable("Res"));
    EXPECT_FALSE(existsWritable("Ver.xml"));
    EXPECT_EQ("precious", zr_test::ServicesTempDir::read(outside.path() + "keep/precious.txt"));
    ASSERT_EQ(1u, manager->getDownloadList()->count());
    EXPECT_EQ(changed.name, static_cast<FileInfo*>(manager->getDownloadList()->objectAtIndex(0))->getName());
}

// A cancelled manager (a retry on the screen) ignores the replies still on
// their way: nothing is written and nothing further is requested.
TEST_F(VersionManagerTest, ACancelledManagerIgnoresLateReplies)
{
    package(VerXml("1"));
    server.put("MiniVer.xml", VerXml("2"), 200);
    server.put("NewVer.xml", VerXml("2"));
    manager = new VersionManager();
    manager->init();
    ASSERT_TRUE(framesUntil([&] { return server.count() >= 1; }));
    manager->cancel();
    manager->release();
    manager = nullptr;
    ASSERT_TRUE(drainHttp());
    EXPECT_EQ(1u, server.count());
    EXPECT_FALSE(existsWritable("MiniVer.xml"));
}

TEST(VerFileInfoTest, ReadsSignatureAndFilesWithDefaultsForMissingAttributes)
{
    zr_test::ServicesTempDir dir;
    CCFileUtils::sharedFileUtils()->setWritablePath(dir.path());
    dir.write("List.xml",
              "<?xml version=\"1.0\"?><Anything><Group><File Name=\"Res/a\" Size=\"12abc\" Version=\"x\"/>"
              "</Group><Signature Version=\"0042\">text</Signature><File CheckSum=\"AB\" Size=\"99999999999\"/>"
              "</Anything>");
    VerFileInfo* info = VerFileInfo::formatWithVerFile("List.xml");
    ASSERT_NE(nullptr, info);
    EXPECT_EQ("0042", info->getVersion());
    ASSERT_EQ(2u, info->getFileCount());
    FileInfo* a = static_cast<FileInfo*>(info->getFileInfo()->objectAtIndex(0));
    EXPECT_EQ("Res/a", a->getName());
    EXPECT_EQ(12, a->getSize());
    EXPECT_EQ(0, a->getVersion());
    EXPECT_EQ("", a->getCheckSum());
    FileInfo* b = static_cast<FileInfo*>(info->getFileInfo()->objectAtIndex(1));
    EXPECT_EQ("", b->getName());
    EXPECT_EQ(2147483647, b->getSize());
    EXPECT_EQ("AB", b->getCheckSum());
    EXPECT_EQ(nullptr, VerFileInfo::formatWithVerFile("Missing.xml"));
    dir.write("Broken.xml", "<a><Signature Version=\"1\"></a");
    EXPECT_EQ(nullptr, VerFileInfo::formatWithVerFile("Broken.xml"));
    CCFileUtils::sharedFileUtils()->setWritablePath("");
}

}  // namespace test_version_manager
