/*
 * Checks an atomic file write in a fresh temporary folder: an old file takes on the new contents
 * and mode, an existing file next to it stays untouched, and a missing folder makes the call fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CCFileWrite.h"
#include "DataFixtures.h"

namespace test_filewrite {

TEST(FileWrite, ReplacesTheFileAndLeavesItsNeighboursAlone)
{
    char dirTmpl[] = "/tmp/zr_filewrite_XXXXXX";
    ASSERT_TRUE(mkdtemp(dirTmpl) != NULL);
    std::string dir(dirTmpl);
    std::string path = dir + "/data.xml";
    // The .tmp name is an obvious choice for a scratch file, so a writer that used it blindly
    // would overwrite this one.
    std::string neighbour = path + ".tmp";
    { std::ofstream(neighbour.c_str()) << "someone else's"; }
    { std::ofstream(path.c_str()) << "old"; }

    ASSERT_TRUE(cocos2d::writeFileAtomically(path, "new contents", 12, 0600));
    EXPECT_EQ("new contents", zrtest::ReadFileBytes(path));
    EXPECT_EQ("someone else's", zrtest::ReadFileBytes(neighbour));
    struct stat st;
    ASSERT_EQ(0, stat(path.c_str(), &st));
    EXPECT_EQ(0600u, (unsigned)(st.st_mode & 0777));

    // a folder that does not exist: nothing written, failure reported
    EXPECT_FALSE(cocos2d::writeFileAtomically(dir + "/missing/x.xml", "x", 1, 0644));

    unlink(neighbour.c_str());
    unlink(path.c_str());
    rmdir(dir.c_str());
}

}  // namespace test_filewrite
