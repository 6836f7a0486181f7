// Reading a 2 MB table: unscrambling its twin and parsing it into a libxml2
// document, against parsing the plain file with libxml2 alone. Both walk the
// whole tree. Run by hand: build with -DZR_BUILD_BENCH=ON, run bench_data_reader.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "ZR_Aescypt.h"
#include "ZR_XmlReader.h"
#include "platform/CCFileUtils.h"

namespace {

// Owns the temporary folder with the plain table and its scrambled twin: the constructor writes
// both, the destructor removes them.
struct Table
{
    std::string dir;
    std::string plainPath;
    size_t plainBytes = 0;

    Table()
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array.
        char pattern[] = "/tmp/zr_bench_data_XXXXXX";
        dir = std::string(mkdtemp(pattern)) + "/";
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<table>\n";
        char row[256];
        // Stops at the first row that reaches 2 MiB, so the table ends slightly above it. The
        // colours wrap at 256: id 300 gives r 44, g 52, b 60.
        for (int id = 0; xml.size() < 2 * 1024 * 1024; ++id)
        {
            snprintf(row, sizeof row,
                     "  <row id=\"%d\" 汉语=\"第%d行的描述文字\" r=\"%d\" g=\"%d\" b=\"%d\" filepath=\"sound/effect_%d.mp3\"/>\n",
                     id, id, id % 256, (id * 7) % 256, (id * 13) % 256, id);
            xml += row;
        }
        xml += "</table>\n";
        plainBytes = xml.size();
        plainPath = dir + "table.xml";
        FILE* f = fopen(plainPath.c_str(), "wb");
        fwrite(xml.data(), 1, xml.size(), f);
        // Closed before the twin is made from the path, or rows still in the stream's buffer would
        // be missing from it.
        fclose(f);
        // The reader finds the twin beside the plain file; the plain parse
        // opens the plain file by its path.
        ZR_Aescypt::encrypt_stream(plainPath.c_str(), (dir + "table.xb").c_str());
        // Lets readXml find the table by its bare name.
        cocos2d::CCFileUtils::sharedFileUtils()->addSearchPath(dir.c_str());
    }
    ~Table()
    {
        unlink(plainPath.c_str());
        unlink((dir + "table.xb").c_str());
        // rmdir removes only an empty folder, hence after both files.
        rmdir(dir.c_str());
    }
};

// Made on the first call and shared by both benchmarks, which call it before their loops to keep
// the writing out of the time. It is destroyed at program exit.
Table& table()
{
    static Table t;
    return t;
}

// Goes along the siblings in a loop and down the children by recursion, so the stack grows with
// the depth and not with the number of rows. Counts each node, text nodes included, and each
// attribute that has a value: a row with its six attributes adds 7.
size_t walk(xmlNodePtr node)
{
    size_t count = 0;
    for (; node; node = node->next)
    {
        ++count;
        for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
            count += attr->children && attr->children->content ? 1 : 0;
        count += walk(node->children);
    }
    return count;
}

void BM_UnscrambleAndParse(benchmark::State& state)
{
    Table& t = table();
    for (auto _ : state)
    {
        xmlDocPtr doc = ZR_XmlReader::readXml("table.xml");
        if (!doc)
        {
            state.SkipWithError("no document");
            return;
        }
        // Using the count keeps the compiler from dropping the walk.
        benchmark::DoNotOptimize(walk(xmlDocGetRootElement(doc)));
        xmlFreeDoc(doc);
    }
    // Counts the plain size, as BM_PlainParse does, so the two throughputs compare the same table
    // whatever the twin's size.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)t.plainBytes);
}

void BM_PlainParse(benchmark::State& state)
{
    Table& t = table();
    for (auto _ : state)
    {
        // XML_PARSE_RECOVER makes libxml2 return what tree it can even from malformed input, so a
        // null here means there was nothing to use.
        xmlDocPtr doc = xmlReadFile(t.plainPath.c_str(), "utf-8", XML_PARSE_RECOVER);
        if (!doc)
        {
            state.SkipWithError("no document");
            return;
        }
        benchmark::DoNotOptimize(walk(xmlDocGetRootElement(doc)));
        xmlFreeDoc(doc);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)t.plainBytes);
}

} // namespace

BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnscrambleAndParse)->Unit(benchmark::kMillisecond);
