/*
 * Gives the fuzz harnesses a temporary folder, file writing and input splitting. The first call to
 * Dir() creates the folder and registers it with the engine; WriteFile() goes through Dir(), so it
 * needs no setup, and a static object removes the folder at normal exit. Failures to set up or
 * write end the process.
 */
#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ftw.h>
#include <sys/stat.h>

#include "MakeFolders.h"
#include "cocoa/CCAutoreleasePool.h"
#include "platform/CCFileUtils.h"
#include "platform/CCImage.h"

namespace zrfuzz {

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    // The result is ignored and 0 returned, so one entry that cannot be removed does not stop the
    // walk.
    remove(path);
    return 0;
}

struct Folder
{
    std::string path;
    // Visits children before their folder, which must be empty to be removed, and does not follow
    // symbolic links out of the tree.
    ~Folder()
    {
        if (!path.empty())
            nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
};

}  // namespace

const std::string& Dir()
{
    static Folder folder;
    if (folder.path.empty())
    {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zr_fuzz_XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // buffer.
        if (!mkdtemp(&pattern[0]))
        {
            perror("zr_fuzz: mkdtemp");
            abort();
        }
        folder.path = pattern + "/";
        cocos2d::CCFileUtils* files = cocos2d::CCFileUtils::sharedFileUtils();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), folder.path);
        files->setSearchPaths(paths);
        // An image inputs may name as a texture or font page.
        static unsigned char pixels[16 * 16 * 4];
        cocos2d::CCImage page;
        page.initWithRGBA(pixels, 16, 16, true, false);
        page.saveToFile((folder.path + "page.png").c_str(), false);
    }
    return folder.path;
}

std::string WriteFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::string path = Dir() + name;
    zr::makeParentFolders(path);
    FILE* file = fopen(path.c_str(), "wb");
    if (!file)
    {
        perror(path.c_str());
        abort();
    }
    if (size && fwrite(data, 1, size, file) != size)
        abort();
    fclose(file);
    return path;
}

void Drain()
{
    cocos2d::CCPoolManager::sharedPoolManager()->pop();
}

void SplitAtZero(const uint8_t* data, size_t size, std::string& head, std::string& tail)
{
    // The zero byte itself goes to neither part: "ab", 0, "c" gives "ab" and "c". Without a zero,
    // head takes everything.
    const void* zero = size ? memchr(data, 0, size) : nullptr;
    size_t cut = zero ? (size_t)((const uint8_t*)zero - data) : size;
    head.assign((const char*)data, cut);
    tail.clear();
    if (cut < size)
        tail.assign((const char*)data + cut + 1, size - cut - 1);
}

}  // namespace zrfuzz
