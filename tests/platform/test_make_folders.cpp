// zr::makeFolders: the one "mkdir -p" of the engine, the stand-ins, the client
// and the resource compilers.

#include "MakeFolders.h"

#include "ServicesTempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace test_make_folders {

namespace {

bool isFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TEST(MakeFolders, MakesEachMissingFolder)
{
    zr_test::ServicesTempDir tmp;
    ASSERT_FALSE(tmp.path().empty());
    const struct { const char* path; const char* deepest; } cases[] = {
        {"a", "a"},
        {"b/c/d", "b/c/d"},
        {"e//f///g/", "e/f/g"},
        {"b/c/h", "b/c/h"},  // beside a folder made before
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(zr::makeFolders(tmp.path() + c.path));
        EXPECT_TRUE(isFolder(tmp.path() + c.deepest));
    }
    // The path as given is absolute (a temporary folder): "/" and the folders
    // above the temporary one exist and count as made.
    ASSERT_EQ('/', tmp.path()[0]);

    // Each folder made has the mode asked for (umask 077 or less leaves 0700 whole).
    ASSERT_TRUE(zr::makeFolders(tmp.path() + "private/inner", 0700));
    for (const char* dir : {"private", "private/inner"}) {
        struct stat st;
        ASSERT_EQ(0, stat((tmp.path() + dir).c_str(), &st));
        EXPECT_EQ(0700u, st.st_mode & 07777) << dir;
    }
}

TEST(MakeFolders, ParentFoldersOfAFile)
{
    zr_test::ServicesTempDir tmp;
    ASSERT_TRUE(zr::makeParentFolders(tmp.path() + "x/y/out.ccbi"));
    EXPECT_TRUE(isFolder(tmp.path() + "x/y"));
    struct stat st;
    EXPECT_NE(0, stat((tmp.path() + "x/y/out.ccbi").c_str(), &st));
    EXPECT_TRUE(zr::makeParentFolders("no-folder-above.ccbi"));
    EXPECT_TRUE(zr::makeParentFolders("/at-the-root"));
}

TEST(MakeFolders, ExistingFoldersAreMade)
{
    zr_test::ServicesTempDir tmp;
    const std::string path = tmp.path() + "p/q";
    ASSERT_TRUE(zr::makeFolders(path));
    EXPECT_TRUE(zr::makeFolders(path));
    EXPECT_TRUE(zr::makeFolders(tmp.path() + "p"));
    EXPECT_TRUE(zr::makeFolders("/"));
    EXPECT_TRUE(zr::makeFolders("."));
    // A link to a folder is a folder.
    ASSERT_EQ(0, symlink((tmp.path() + "p").c_str(), (tmp.path() + "link").c_str()));
    EXPECT_TRUE(zr::makeFolders(tmp.path() + "link/q/r"));
    EXPECT_TRUE(isFolder(tmp.path() + "p/q/r"));
}

TEST(MakeFolders, AComponentThatIsNotAFolderFails)
{
    zr_test::ServicesTempDir tmp;
    tmp.write("file", "x");
    const struct { const char* path; bool parentsOnly; } cases[] = {
        {"file", false},                    // the folder itself is a file
        {"file/sub", false},                // a component above it is
        {"file/sub/deeper/", false},
        {"file/out.ccbi", true},            // the folder of an output
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string path = tmp.path() + c.path;
        errno = 0;
        EXPECT_FALSE(c.parentsOnly ? zr::makeParentFolders(path) : zr::makeFolders(path));
        EXPECT_EQ(ENOTDIR, errno);
    }
    EXPECT_EQ("x", zr_test::ServicesTempDir::read(tmp.path() + "file"));
    errno = 0;
    EXPECT_FALSE(zr::makeFolders(""));
    EXPECT_NE(0, errno);
}

// The resource build runs many compilers at once, each making the folders of
// its output. Threads released together make one deep path, fresh each round:
// every one of them must find it made.
TEST(MakeFolders, ManyAtOnceMakingOnePathAllSucceed)
{
    zr_test::ServicesTempDir tmp;
    const int kThreads = 16;
    const int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        std::string path = tmp.path() + "round" + std::to_string(round);
        for (int depth = 0; depth < 8; ++depth)
            path += "/level" + std::to_string(depth);
        std::atomic<int> ready(0);
        std::atomic<bool> go(false);
        std::vector<int> made(kThreads, 0);
        std::vector<int> failure(kThreads, 0);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([&, i] {
                ready.fetch_add(1);
                while (!go.load())
                    std::this_thread::yield();
                made[i] = zr::makeParentFolders(path + "/out.ccbi") ? 1 : 0;
                failure[i] = made[i] ? 0 : errno;
            });
        }
        while (ready.load() != kThreads)
            std::this_thread::yield();
        go.store(true);
        for (std::thread& t : threads)
            t.join();
        for (int i = 0; i < kThreads; ++i)
            ASSERT_EQ(1, made[i]) << "round " << round << ", thread " << i << ": errno " << failure[i];
        ASSERT_TRUE(isFolder(path));
    }
}

}  // namespace

}  // namespace test_make_folders
