#ifndef ZR_TEST_DATA_FIXTURES_H
#define ZR_TEST_DATA_FIXTURES_H

// Data-file fixtures: tiny files written by the tests into one temporary
// folder that is put on the engine's search path, so that resource names
// such as "xml/dirtywords.xml" resolve to them.

#include <string>

namespace zrtest {

// The fixture folder (with a trailing '/'), created and put on the search
// path on first use.
const std::string& DataFixtureDir();

// Writes `bytes` to DataFixtureDir() + name, creating sub-folders; returns the
// full path.
std::string WriteDataFile(const std::string& name, const std::string& bytes);

// Writes the scrambled form of `plain` (plus the end marker) under `name`.
std::string WriteScrambledDataFile(const std::string& name, const std::string& plain);

// Removes a fixture file (no error when it does not exist).
void RemoveDataFile(const std::string& name);

// The bytes of the file at `path` ("" when it can't be read).
std::string ReadFileBytes(const std::string& path);

}  // namespace zrtest

#endif
