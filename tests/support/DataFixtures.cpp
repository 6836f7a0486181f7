/*
 * Keeps one temporary folder for the whole process and writes, scrambles and removes test files in
 * it. Writing and removing both go through the folder getter, which creates the folder on first
 * use and moves it back to the front of the engine's search paths when needed. A static object
 * deletes the folder at exit.
 */
#include "DataFixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "MakeFolders.h"
#include "ZR_Aescypt.h"
#include "platform/CCFileUtils.h"

namespace zrtest {

namespace {

// Returning 0 keeps the walk going even when an entry could not be removed.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    remove(path);
    return 0;
}

// The fixture folder, removed with everything in it at exit.
struct FixtureFolder
{
    std::string path;
    ~FixtureFolder()
    {
        // The path is empty when no folder was made. FTW_DEPTH visits the contents before their
        // folder, since remove fails on a folder that isn't empty; FTW_PHYS keeps the walk from
        // following links out of it.
        if (!path.empty())
            nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
};

}  // namespace

const std::string& DataFixtureDir()
{
    static FixtureFolder folder;
    std::string& dir = folder.path;
    if (dir.empty())
    {
        const char* tmp = getenv("TMPDIR");
        // mkdtemp writes the final name over the six X's, so it needs a writable string. An empty
        // TMPDIR counts as unset.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zr_data_XXXXXX";
        if (!mkdtemp(&pattern[0]))
        {
            ADD_FAILURE() << "cannot create a fixture folder";
            // dir is still empty here, so the next call tries again.
            return dir;
        }
        dir = pattern + "/";
    }
    // Fixtures override shipped resources of the same name, whichever was
    // put on the search paths first; a test that replaced the paths gets the
    // folder back at its next fixture.
    cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
    std::vector<std::string> paths = files->getSearchPaths();
    if (paths.empty() || paths.front() != dir)
    {
        // Taking out an older entry first keeps the folder on the list just once.
        paths.erase(std::remove(paths.begin(), paths.end(), dir), paths.end());
        paths.insert(paths.begin(), dir);
        files->setSearchPaths(paths);
    }
    return dir;
}

std::string WriteDataFile(const std::string& name, const std::string& bytes)
{
    const std::string path = DataFixtureDir() + name;
    zr::makeParentFolders(path);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
    {
        ADD_FAILURE() << "cannot write " << path;
        return path;
    }
    if (!bytes.empty())
        fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    return path;
}

std::string WriteScrambledDataFile(const std::string& name, const std::string& plain)
{
    std::string scrambled;
    scrambled.reserve(plain.size() + 1);
    for (char c : plain)
        scrambled += (char)ZR_Aescypt::scrambleByte((unsigned char)c);
    scrambled += (char)ZR_Aescypt::endMarker();
    return WriteDataFile(name, scrambled);
}

void RemoveDataFile(const std::string& name)
{
    unlink((DataFixtureDir() + name).c_str());
}

std::string ReadFileBytes(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

}  // namespace zrtest
