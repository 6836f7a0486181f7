#pragma once

#include <string>
#include <sys/types.h>

namespace zr {

// Makes the folder `path` and each missing folder above it (mkdir -p). A folder
// that exists already, or that another thread or process makes meanwhile,
// counts as made. False, with errno set, when a component exists but is not a
// folder (ENOTDIR) or a folder cannot be made.
bool makeFolders(const std::string& path, mode_t mode = 0755);

// Makes the folders above the file `path` (everything before its last '/');
// true when there are none to make.
bool makeParentFolders(const std::string& path, mode_t mode = 0755);

}  // namespace zr
