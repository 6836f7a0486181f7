#ifndef __CC_IMAGE_FILE_H__
#define __CC_IMAGE_FILE_H__

#include <string>
#include <vector>
#include "CCPlatformMacros.h"

NS_CC_BEGIN

// Reads a whole file; with resolve, the name goes through the file search paths first.
bool ccReadImageFile(const char* path, std::vector<unsigned char>& out, bool resolve);
// The full path of a resource name (the name itself when nothing is found).
std::string ccFullPathForImage(const char* name);
bool ccImageFileExists(const std::string& fullPath);

NS_CC_END

#endif
