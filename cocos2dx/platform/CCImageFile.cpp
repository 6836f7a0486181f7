/*
 * Reads whole files into memory through stdio and turns resource names into full paths by asking
 * CCFileUtils, a lookup the reader makes only when told to.
 */
#include "platform/CCImageFile.h"

#include <cstdio>
#include <sys/stat.h>

#include "platform/CCFileUtils.h"

NS_CC_BEGIN

std::string ccFullPathForImage(const char* name)
{
    if (!name) return std::string();
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
}

bool ccImageFileExists(const std::string& fullPath)
{
    struct stat st;
    // A directory passes stat but is refused here.
    return !fullPath.empty() && stat(fullPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ccReadImageFile(const char* path, std::vector<unsigned char>& out, bool resolve)
{
    out.clear();
    if (!path || !*path) return false;
    std::string full = resolve ? ccFullPathForImage(path) : std::string(path);
    FILE* fp = fopen(full.c_str(), "rb");
    if (!fp) return false;
    unsigned char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), fp)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(fp);
    // An empty file counts as a failure, so true means at least one byte.
    return !out.empty();
}

NS_CC_END
