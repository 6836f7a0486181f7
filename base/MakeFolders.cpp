#include "MakeFolders.h"

#include <cerrno>
#include <sys/stat.h>

namespace zr {

namespace {

// One component: made here, or already a folder (possibly made by someone else
// between the two calls, which is why mkdir comes first and stat only after it
// fails).
bool makeFolder(const std::string& dir, mode_t mode)
{
    if (mkdir(dir.c_str(), mode) == 0)
        return true;
    const int failure = errno;
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    errno = failure;
    return false;
}

}  // namespace

bool makeFolders(const std::string& path, mode_t mode)
{
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    std::string::size_type end = path.find_first_not_of('/');
    while (end != std::string::npos) {
        end = path.find('/', end);
        if (!makeFolder(path.substr(0, end), mode))
            return false;
        if (end != std::string::npos)
            end = path.find_first_not_of('/', end);
    }
    return true;
}

bool makeParentFolders(const std::string& path, mode_t mode)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    const std::string::size_type last = path.find_last_not_of('/', slash);
    if (last == std::string::npos)
        return true;  // only the root above it
    return makeFolders(path.substr(0, last + 1), mode);
}

}  // namespace zr
