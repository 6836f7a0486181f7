#include "platform/CCImageFile.h"

#include <cstdio>
#include <sys/stat.h>

#if __has_include("platform/CCFileUtils.h")
#include "platform/CCFileUtils.h"
#define ZR_HAVE_FILEUTILS 1
#endif

NS_CC_BEGIN

std::string ccFullPathForImage(const char* name)
{
    if (!name) return std::string();
#ifdef ZR_HAVE_FILEUTILS
    return CCFileUtils::sharedFileUtils()->fullPathForFilename(name);
#else
    return name;
#endif
}

bool ccImageFileExists(const std::string& fullPath)
{
    struct stat st;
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
    return !out.empty();
}

NS_CC_END
