// Runs the resource tools of the build on inputs written by the tests.
#ifndef ZR_TESTS_TOOL_RUN_H
#define ZR_TESTS_TOOL_RUN_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "DataFixtures.h"

namespace tooltest {

inline bool exists(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != NULL;
}

struct Run
{
    int status = -1;      // exit status
    std::string errors;   // what it wrote on stderr
};

// Runs `tool args...` (arguments single-quoted; test-made paths hold no quotes).
inline Run runTool(const std::string& tool, const std::vector<std::string>& args)
{
    const std::string err = zrtest::DataFixtureDir() + "tool-stderr.txt";
    std::string cmd = "'" + tool + "'";
    for (const std::string& a : args) cmd += " '" + a + "'";
    cmd += " >/dev/null 2>'" + err + "'";
    Run run;
    int rc = std::system(cmd.c_str());
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.errors = zrtest::ReadFileBytes(err);
    return run;
}

} // namespace tooltest

#endif
