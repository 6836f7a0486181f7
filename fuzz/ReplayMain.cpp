// Runs a harness over files outside libFuzzer: each argument is a file, or a
// folder whose regular files are replayed in name order. A fault aborts under
// the sanitizers; the exit status is 0 when every input ran.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static bool readAll(const std::string& path, std::vector<uint8_t>& out)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (!file)
        return false;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, file)) > 0)
        out.insert(out.end(), buf, buf + n);
    fclose(file);
    return true;
}

int main(int argc, char** argv)
{
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i)
    {
        struct stat st;
        if (stat(argv[i], &st) != 0)
        {
            fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 2;
        }
        if (!S_ISDIR(st.st_mode))
        {
            inputs.push_back(argv[i]);
            continue;
        }
        std::vector<std::string> names;
        if (DIR* dir = opendir(argv[i]))
        {
            while (dirent* entry = readdir(dir))
            {
                std::string path = std::string(argv[i]) + "/" + entry->d_name;
                if (entry->d_name[0] != '.' && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
                    names.push_back(path);
            }
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        inputs.insert(inputs.end(), names.begin(), names.end());
    }
    std::vector<uint8_t> bytes;
    for (const std::string& path : inputs)
    {
        if (!readAll(path, bytes))
        {
            fprintf(stderr, "replay: cannot read %s\n", path.c_str());
            return 2;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    fprintf(stderr, "replay: %zu inputs\n", inputs.size());
    return 0;
}
