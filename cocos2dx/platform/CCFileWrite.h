#ifndef __CC_FILE_WRITE_H__
#define __CC_FILE_WRITE_H__

#include <cstddef>
#include <string>

#include "CCPlatformMacros.h"

NS_CC_BEGIN

// Replaces path with data: write a uniquely named temporary file beside it (with the
// given permission bits), sync, rename over. On failure the temporary file is removed and
// path is left as it was.
bool writeFileAtomically(const std::string& path, const char* data, size_t size, unsigned int mode);

NS_CC_END

#endif // __CC_FILE_WRITE_H__
