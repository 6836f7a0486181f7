// Scrambles data files into their "xb" twins and unscrambles twins back.
//
//   zr_scramble scramble FILE...        each FILE to its twin (extension -> "xb")
//   zr_scramble scramble FILE -o OUT    FILE to OUT
//   zr_scramble unscramble TWIN OUT     a twin back to its plain bytes
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZR_Aescypt.h"
#include "ZR_XmlReader.h"

namespace {

// Returns 2, which main passes on as the exit code, so a bad command line can be told from a
// failed file, which gives 1.
int usage()
{
    fprintf(stderr,
            "usage: zr_scramble scramble FILE...\n"
            "       zr_scramble scramble FILE -o OUT\n"
            "       zr_scramble unscramble TWIN OUT\n");
    return 2;
}

// Returns 0 or 1 rather than a bool, so that main can add the results up as a failure count.
int scrambleOne(const std::string& in, const std::string& out)
{
    if (ZR_Aescypt::encrypt_stream(in.c_str(), out.c_str()) != 1)
    {
        fprintf(stderr, "zr_scramble: cannot scramble %s into %s\n", in.c_str(), out.c_str());
        return 1;
    }
    printf("%s -> %s\n", in.c_str(), out.c_str());
    return 0;
}

int unscramble(const std::string& in, const std::string& out)
{
    FILE* file = fopen(in.c_str(), "rb");
    if (!file)
    {
        fprintf(stderr, "zr_scramble: cannot open %s\n", in.c_str());
        return 1;
    }
    fseek(file, 0, SEEK_END);
    long length = ftell(file);
    fseek(file, 0, SEEK_SET);
    // ftell gives -1 on failure; that ends up as an empty buffer, just as a file of length 0 does.
    std::vector<unsigned char> data(length > 0 ? (size_t)length : 0);
    size_t got = data.empty() ? 0 : fread(data.data(), 1, data.size(), file);
    fclose(file);
    // The extra byte keeps the buffer non-empty, so data() can be dereferenced even when nothing
    // was read.
    std::vector<char> plain(got + 1);
    // A count equal to the input size is taken to mean that no end marker was found: 100 bytes in
    // and 100 out only warns, and the output is still written.
    unsigned long count = ZR_Aescypt::decryptBuffer(data.data(), (unsigned long)got, plain.data());
    if (count == got)
        fprintf(stderr, "zr_scramble: warning: %s has no end marker\n", in.c_str());
    FILE* output = fopen(out.c_str(), "wb");
    if (!output)
    {
        fprintf(stderr, "zr_scramble: cannot create %s\n", out.c_str());
        return 1;
    }
    // Buffered bytes may not be written until fclose, so its result counts too. It is tested first
    // so that the file is closed even after a short write.
    bool ok = fwrite(plain.data(), 1, count, output) == count;
    if (fclose(output) != 0 || !ok)
    {
        fprintf(stderr, "zr_scramble: cannot write %s\n", out.c_str());
        return 1;
    }
    printf("%s -> %s\n", in.c_str(), out.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string mode = argv[1];
    if (mode == "unscramble")
        return argc == 4 ? unscramble(argv[2], argv[3]) : usage();
    if (mode != "scramble")
        return usage();
    if (argc == 5 && strcmp(argv[3], "-o") == 0)
        return scrambleOne(argv[2], argv[4]);
    // One bad file doesn't stop the rest; each failure is counted and the loop goes on.
    int failures = 0;
    for (int i = 2; i < argc; ++i)
    {
        const std::string twin = ZR_XmlReader::twinName(argv[i]);
        if (twin.empty())
        {
            fprintf(stderr, "zr_scramble: %s has no extension; the reader looks for no twin of it\n", argv[i]);
            ++failures;
            continue;
        }
        failures += scrambleOne(argv[i], twin);
    }
    // Reduced to 0 or 1 because a POSIX exit status keeps just 8 bits: 256 failures would read as
    // success.
    return failures ? 1 : 0;
}
