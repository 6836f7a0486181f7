/*
 * Checks how CCFileUtils turns a file name into a full path, reads a file whole and chooses the
 * writable folder. The fixture writes small folders a/ and b/ into a temporary directory, and the
 * tests point the search paths at them and compare the path or the bytes that come back. All tests
 * work on one shared instance that outlives them, so whatever a test changes in it or in the
 * environment has to be put back, by the fixture, by ScopedEnv or by the test itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "platform/CCApplication.h"
#include "ServicesTempDir.h"

namespace test_fileutils {

USING_NS_CC;
using zr_test::ServicesTempDir;

namespace {

// Keeps the shared instance's state and environment as they were before the test.
class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The paths are saved before a test can alter them, and the cache is emptied so that a
        // name looked up earlier is not answered with an old path.
        fu = CCFileUtils::sharedFileUtils();
        savedPaths = fu->getSearchPaths();
        savedOrder = fu->getSearchResolutionsOrder();
        fu->purgeCachedEntries();
        // The files are laid out so that the path found tells which rule won: x.png is in both
        // folders, y.png only in b/, and z.png and w.png lie in an hd folder under a/ but directly
        // in place under b/.
        dir.write("a/x.png", "A-x");
        dir.write("b/x.png", "B-x");
        dir.write("b/y.png", "B-y");
        dir.write("a/hd/z.png", "A-hd-z");
        dir.write("b/z.png", "B-z");
        dir.write("b/sub/w.png", "B-sub-w");
        dir.write("a/sub/hd/w.png", "A-sub-hd-w");
    }
    void TearDown() override
    {
        fu->setSearchPaths(savedPaths);
        fu->setSearchResolutionsOrder(savedOrder);
        // An empty path drops the one set by a test, so the environment decides again.
        fu->setWritablePath("");
        fu->setFilenameLookupDictionary(nullptr);
        // Purging comes last, so that no path into this test's folders stays cached for the next
        // one.
        fu->purgeCachedEntries();
    }
    std::string a() const { return dir.path() + "a/"; }
    std::string b() const { return dir.path() + "b/"; }

    CCFileUtils* fu = nullptr;
    ServicesTempDir dir;
    std::vector<std::string> savedPaths, savedOrder;
};

// Sets an environment variable, or removes it when value is null, and puts the former state back
// on leaving the scope. That also works when an ASSERT ends the test early or the test has changed
// the variable again itself.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old text is copied into a string because the pointer from getenv may no longer be
        // valid after setenv. m_had tells a variable that was not set from one that was set but
        // empty.
        const char* old = getenv(name);
        m_had = old != nullptr;
        if (old)
            m_old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_had)
            setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

} // namespace

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderAndTheDefaultRootIsKeptLast)
{
    fu->setSearchPaths({a(), b()});
    const std::vector<std::string>& paths = fu->getSearchPaths();
    // Two paths were given but three are kept, because the default root is added behind them.
    ASSERT_EQ(3u, paths.size());
    EXPECT_EQ(a(), paths[0]);
    EXPECT_EQ(b(), paths[1]);
    EXPECT_EQ(fu->getDefaultResourceRootPath(), paths[2]);

    EXPECT_EQ(a() + "x.png", fu->fullPathForFilename("x.png"));
    EXPECT_EQ(b() + "y.png", fu->fullPathForFilename("y.png"));

    // Search paths without a trailing slash get one; addSearchPath appends after the rest.
    std::string noSlash = b().substr(0, b().size() - 1);
    fu->setSearchPaths({noSlash});
    // The list is now b/, the default root, a/: the root was added when the paths were set, and
    // the later path goes behind it. x.png is therefore found in b/ this time.
    fu->addSearchPath(a().c_str());
    ASSERT_EQ(3u, fu->getSearchPaths().size());
    EXPECT_EQ(b(), fu->getSearchPaths()[0]);
    EXPECT_EQ(a(), fu->getSearchPaths()[2]);
    EXPECT_EQ(b() + "x.png", fu->fullPathForFilename("x.png"));
}

TEST_F(FileUtilsTest, RelativeSearchPathsStartAtTheDefaultRootWhichIsTheWorkingDirectory)
{
    char cwd[4096];
    ASSERT_NE(nullptr, getcwd(cwd, sizeof(cwd)));
    // This holds only while the default root is the one the program started with, so a test that
    // changes it must restore it.
    EXPECT_EQ(std::string(cwd) + "/", fu->getDefaultResourceRootPath());

    fu->setSearchPaths({"some/dir", fu->getDefaultResourceRootPath()});
    ASSERT_EQ(2u, fu->getSearchPaths().size()); // the default root given explicitly is not added twice
    EXPECT_EQ(fu->getDefaultResourceRootPath() + "some/dir/", fu->getSearchPaths()[0]);
}

TEST_F(FileUtilsTest, ResolutionDirectoriesAreTriedInsideEachSearchPathAndInTheNamesFolder)
{
    fu->setSearchPaths({a(), b()});
    fu->setSearchResolutionsOrder({"hd"});
    // The entry gains a slash and an empty one is added behind it, standing for the folder itself.
    ASSERT_EQ(2u, fu->getSearchResolutionsOrder().size());
    EXPECT_EQ("hd/", fu->getSearchResolutionsOrder()[0]);
    EXPECT_EQ("", fu->getSearchResolutionsOrder()[1]);

    // All resolution folders are tried within one search path before the next path, so a/hd/z.png
    // wins over b/z.png. For a name with a folder, the resolution folder goes between that folder
    // and the file: sub/w.png becomes sub/hd/w.png.
    EXPECT_EQ(a() + "hd/z.png", fu->fullPathForFilename("z.png"));
    EXPECT_EQ(a() + "sub/hd/w.png", fu->fullPathForFilename("sub/w.png"));
    EXPECT_EQ(a() + "x.png", fu->fullPathForFilename("x.png")); // falls back to "" within a/

    fu->setSearchResolutionsOrder({});
    // z.png was found under a/hd/ just above, so changing the order must also drop the cached
    // results.
    EXPECT_EQ(b() + "z.png", fu->fullPathForFilename("z.png"));
    EXPECT_EQ(b() + "sub/w.png", fu->fullPathForFilename("sub/w.png"));
}

TEST_F(FileUtilsTest, ResultsAreCachedUntilPurgedOrTheSearchPathsChange)
{
    fu->setSearchPaths({a(), b()});
    EXPECT_EQ(a() + "x.png", fu->fullPathForFilename("x.png"));
    // With the file gone from disk, only the cache can still answer with a/x.png. After the purge
    // the search runs again and reaches b/.
    ASSERT_EQ(0, unlink((a() + "x.png").c_str()));
    EXPECT_EQ(a() + "x.png", fu->fullPathForFilename("x.png"));
    fu->purgeCachedEntries();
    EXPECT_EQ(b() + "x.png", fu->fullPathForFilename("x.png"));

    // A miss is not cached: a file that appears later is found.
    EXPECT_EQ("late.png", fu->fullPathForFilename("late.png"));
    dir.write("b/late.png", "L");
    EXPECT_EQ(b() + "late.png", fu->fullPathForFilename("late.png"));

    fu->setSearchPaths({b()});
    dir.write("a/x.png", "A-x");
    // x.png was last found in b/, so setting new paths must forget that result without an explicit
    // purge.
    fu->setSearchPaths({a()});
    EXPECT_EQ(a() + "x.png", fu->fullPathForFilename("x.png"));
}

TEST_F(FileUtilsTest, MissingFileGivesItsOwnNameAndNoData)
{
    fu->setSearchPaths({a()});
    // The name comes back unchanged when nothing is found, so the result alone doesn't tell
    // whether the file exists; isFileExist does.
    EXPECT_EQ("nowhere/missing.png", fu->fullPathForFilename("nowhere/missing.png"));
    EXPECT_FALSE(fu->isFileExist(a() + "missing.png"));
    EXPECT_TRUE(fu->isFileExist(a() + "x.png"));

    // The size starts at a value no result would have, and is set again before the next calls, so
    // a zero shows that the call itself wrote it.
    unsigned long size = 12345;
    EXPECT_EQ(nullptr, fu->getFileData("missing.png", "rb", &size));
    EXPECT_EQ(0u, size);
    size = 12345;
    EXPECT_EQ(nullptr, fu->getFileData(a().c_str(), "rb", &size)); // a folder is not a file
    EXPECT_EQ(0u, size);
    size = 12345;
    EXPECT_EQ(nullptr, fu->getFileData("", "rb", &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(nullptr, fu->getFileData(nullptr, "rb", &size));
    EXPECT_EQ("", fu->fullPathForFilename(""));
}

TEST_F(FileUtilsTest, GetFileDataReadsTheResolvedFileWholeAndNeverWrites)
{
    fu->setSearchPaths({b()});
    // The length is given because the first byte is zero, and a plain C string would end there:
    // four escaped bytes and the eight of " payload" make 12.
    std::string binary("\x00\x01\xff\x7f payload", 12);
    dir.write("b/bin.dat", binary);
    unsigned long size = 0;
    unsigned char* data = fu->getFileData("bin.dat", "rb", &size);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(binary, std::string((const char*)data, size));
    // The caller owns the buffer and frees it with delete[].
    delete[] data;

    dir.write("b/empty.txt", "");
    size = 99;
    // For an empty file only the size is fixed. The pointer may be null or not, and delete[]
    // accepts both.
    data = fu->getFileData("empty.txt", "rb", &size);
    EXPECT_EQ(0u, size);
    delete[] data;

    // A writing mode must not truncate or create anything.
    data = fu->getFileData("y.png", "w", &size);
    ASSERT_NE(nullptr, data);
    delete[] data;
    EXPECT_EQ("B-y", ServicesTempDir::read(b() + "y.png"));
    EXPECT_EQ(nullptr, fu->getFileData((b() + "created.txt").c_str(), "w+", &size));
    EXPECT_FALSE(ServicesTempDir::exists(b() + "created.txt"));
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsTheyAre)
{
    fu->setSearchPaths({a()});
    EXPECT_TRUE(fu->isAbsolutePath("/x.png"));
    EXPECT_FALSE(fu->isAbsolutePath("x.png"));
    EXPECT_FALSE(fu->isAbsolutePath(""));
    // b/ is not among the search paths here, so the file is found only because its path is
    // absolute. An absolute path that doesn't exist also comes back unchanged.
    EXPECT_EQ(b() + "x.png", fu->fullPathForFilename((b() + "x.png").c_str()));
    EXPECT_EQ("/no/such/file.png", fu->fullPathForFilename("/no/such/file.png"));

    unsigned long size = 0;
    unsigned char* data = fu->getFileData((b() + "y.png").c_str(), "rb", &size);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ("B-y", std::string((const char*)data, size));
    delete[] data;
}

TEST_F(FileUtilsTest, FullPathFromRelativeFileUsesTheOtherFilesFolder)
{
    // The name replaces whatever follows the last slash of the other path. This is work on the
    // text alone, as none of these files exist.
    EXPECT_STREQ("/res/fonts/a.png", fu->fullPathFromRelativeFile("a.png", "/res/fonts/a.fnt"));
    EXPECT_STREQ("a.png", fu->fullPathFromRelativeFile("a.png", "a.fnt"));
    EXPECT_STREQ("/abs/a.png", fu->fullPathFromRelativeFile("/abs/a.png", "/res/a.fnt"));
}

TEST_F(FileUtilsTest, WritablePathComesFromTheSetterThenTheEnvironmentThenTheConfigFolder)
{
    // A second temporary directory for the environment's paths, so a result from there can't be
    // mistaken for the path set by hand.
    ServicesTempDir other;
    ScopedEnv env("ZR_WRITABLE_PATH", (other.path() + "env").c_str());
    ScopedEnv xdg("XDG_CONFIG_HOME", (other.path() + "xdg").c_str());

    // Neither folder exists yet: asking for the path must create both levels and add the final
    // slash.
    fu->setWritablePath(dir.path() + "set/deeper");
    EXPECT_EQ(dir.path() + "set/deeper/", fu->getWritablePath());
    EXPECT_TRUE(ServicesTempDir::exists(dir.path() + "set/deeper"));

    // An empty path clears the setter's value, which lets the environment variable come next.
    fu->setWritablePath("");
    EXPECT_EQ(other.path() + "env/", fu->getWritablePath());
    EXPECT_TRUE(ServicesTempDir::exists(other.path() + "env"));

    // Now only XDG_CONFIG_HOME is left to decide. The variable is looked up at each call, so the
    // change takes effect at once, and env restores it at the end of the test.
    unsetenv("ZR_WRITABLE_PATH");
    std::string xdgPath = fu->getWritablePath();
    EXPECT_EQ(0u, xdgPath.find(other.path() + "xdg/"));
    EXPECT_EQ('/', xdgPath.back());
    EXPECT_GT(xdgPath.size(), (other.path() + "xdg/").size()); // the executable's name follows
    EXPECT_TRUE(ServicesTempDir::exists(xdgPath));
}

TEST_F(FileUtilsTest, PopupNotifyIsASwitch)
{
    // The fixture doesn't save this switch, so the test restores it itself.
    bool old = fu->isPopupNotify();
    fu->setPopupNotify(false);
    EXPECT_FALSE(fu->isPopupNotify());
    fu->setPopupNotify(true);
    EXPECT_TRUE(fu->isPopupNotify());
    fu->setPopupNotify(old);
}

TEST_F(FileUtilsTest, FilenameLookupDictionarySubstitutesNamesBeforeTheSearch)
{
    fu->setSearchPaths({a(), b()});
    dir.write("lookup.plist",
              "<plist><dict><key>filenames</key><dict><key>alias.png</key><string>y.png</string></dict>"
              "<key>metadata</key><dict><key>version</key><integer>1</integer></dict></dict></plist>");
    dir.write("badversion.plist",
              "<plist><dict><key>filenames</key><dict><key>x.png</key><string>y.png</string></dict>"
              "<key>metadata</key><dict><key>version</key><integer>2</integer></dict></dict></plist>");
    fu->loadFilenameLookupDictionaryFromFile((dir.path() + "lookup.plist").c_str());
    // The dictionary turns alias.png into y.png, and the search then finds that in b/. Names it
    // doesn't list, such as x.png, are searched for as they are.
    EXPECT_EQ(b() + "y.png", fu->fullPathForFilename("alias.png"));
    EXPECT_EQ(a() + "x.png", fu->fullPathForFilename("x.png"));

    fu->loadFilenameLookupDictionaryFromFile((dir.path() + "badversion.plist").c_str()); // ignored
    EXPECT_EQ(a() + "x.png", fu->fullPathForFilename("x.png"));
    fu->setFilenameLookupDictionary(nullptr);
    // alias.png resolved to a path earlier, so removing the dictionary must drop that cached
    // result too. No such file exists, and the name comes back.
    EXPECT_EQ("alias.png", fu->fullPathForFilename("alias.png"));
}

namespace {
// The least a concrete CCApplication needs, for a run in which no application object exists yet.
class IdleApp : public CCApplication
{
public:
    bool applicationDidFinishLaunching() override { return false; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST_F(FileUtilsTest, AnotherResourceRootTakesThePlaceOfTheOldOne)
{
    const std::string oldRoot = fu->getDefaultResourceRootPath();
    std::unique_ptr<IdleApp> own;
    // There can be only one shared application, so one is made only when none exists. Its
    // constructor registers it, and the pointer keeps it alive until the test ends.
    if (!CCApplication::sharedApplication()) own.reset(new IdleApp());
    CCApplication* app = CCApplication::sharedApplication();
    fu->setSearchPaths({a()});
    app->setResourceRootPath(dir.path() + "b");  // no trailing slash
    EXPECT_EQ(fu->getDefaultResourceRootPath(), b());
    EXPECT_EQ(app->getResourceRootPath(), b());
    std::vector<std::string> expected = {a(), b()};
    EXPECT_EQ(fu->getSearchPaths(), expected) << "the new root replaces the old one, last";
    EXPECT_EQ(fu->fullPathForFilename("y.png"), b() + "y.png");
    // Relative search paths are taken from the new root from now on.
    fu->addSearchPath("sub");
    EXPECT_EQ(fu->getSearchPaths().back(), b() + "sub/");
    // w.png lies in neither a/ nor b/ itself, so it is found only through the path just added.
    EXPECT_EQ(fu->fullPathForFilename("w.png"), b() + "sub/w.png");
    // The fixture doesn't save the default root. Leaving b/ in place would break the test that
    // expects the working directory.
    fu->setDefaultResourceRootPath(oldRoot);
    EXPECT_EQ(fu->getDefaultResourceRootPath(), oldRoot);
}

}  // namespace test_fileutils
