#ifndef ZR_FUZZ_SUPPORT_H
#define ZR_FUZZ_SUPPORT_H

// Shared pieces of the fuzz harnesses: a per-process folder on the engine's
// search paths for readers that only take a file, and the autorelease drain.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zrfuzz {

// The folder (with a trailing '/'), created and put first on the search
// paths on first use, with a 16x16 "page.png" in it; removed at exit.
const std::string& Dir();

// Writes the bytes to Dir() + name (sub-folders made), replacing the file;
// returns the full path.
std::string WriteFile(const std::string& name, const uint8_t* data, size_t size);

// Releases what the run autoreleased.
void Drain();

// Splits the input at the first zero byte: the part before it in `head`,
// the rest (maybe empty) in `tail`.
void SplitAtZero(const uint8_t* data, size_t size, std::string& head, std::string& tail);

}  // namespace zrfuzz

#endif
