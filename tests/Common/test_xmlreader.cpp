// Data files: the byte scrambler in both directions and the table reader's
// choice between the scrambled twin and the plain file.

#include "DataFixtures.h"
#include "ZR_Aescypt.h"
#include "ZR_XmlReader.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <cstdio>
#include <string>

namespace test_xmlreader {

using zrtest::DataFixtureDir;
using zrtest::WriteDataFile;
using zrtest::WriteScrambledDataFile;

namespace {

// Opens for reading only, so the check itself cannot create the file it asks about.
bool fileExists(const std::string& path)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

// Root element name and its text content, "" when there is no document.
std::string describe(xmlDocPtr doc)
{
    // Frees the document before returning, so a caller must finish with doc first and must not
    // free it again. A null document gives "<null>", which lets a failed read be compared like any
    // other result.
    if (!doc)
        return "<null>";
    xmlNodePtr root = xmlDocGetRootElement(doc);
    std::string out = root ? (const char*)root->name : "<no root>";
    if (root)
    {
        // xmlNodeGetContent returns a newly allocated copy joining the text of all nested nodes,
        // so it has to be released with xmlFree once it is appended.
        xmlChar* text = xmlNodeGetContent(root);
        out += ":";
        out += text ? (const char*)text : "";
        xmlFree(text);
    }
    xmlFreeDoc(doc);
    return out;
}

// Holds the bytes 0 to 254 in order. 255 is left out because it scrambles to the end marker and
// would cut the text short. The first byte is zero, so users must take the length from size() and
// not from a terminator.
std::string allBytesBut255()
{
    std::string s;
    for (int b = 0; b < 255; ++b)
        s += (char)b;
    return s;
}

}  // namespace

// A round trip for all 256 values also proves that no two plain bytes share a scrambled one. The
// second check in the loop makes 255 the one value that yields the marker, so any other byte can
// stand in a text without ending it.
TEST(Aescypt, EveryByteRoundTripsAndOnly255BecomesTheMarker)
{
    for (int b = 0; b < 256; ++b)
    {
        unsigned char s = ZR_Aescypt::scrambleByte((unsigned char)b);
        EXPECT_EQ(b, ZR_Aescypt::unscrambleByte(s)) << b;
        EXPECT_EQ(b == 255, s == ZR_Aescypt::endMarker()) << b;
    }
    // The halves are swapped and masked: plain 0x12 -> high (2 ^ A), low (1 ^ B).
    EXPECT_EQ(((0x2 ^ ZR_Aescypt::kMaskA) << 4) | (0x1 ^ ZR_Aescypt::kMaskB), ZR_Aescypt::scrambleByte(0x12));
}

// The scrambled file is one byte longer than the input because of the marker. Decrypting reports
// that file length, and the marker's place in the buffer holds a zero. Empty input therefore gives
// a one-byte file and a size of 1.
TEST(Aescypt, FileRoundTripGivesTheInputAndAZeroByte)
{
    struct Case
    {
        const char* name;
        std::string plain;
    } cases[] = {
        {"empty", ""},
        {"xml", "<?xml version=\"1.0\"?><r a=\"1\">text</r>\n"},
        {"chinese", "汉语提示"},
        {"all bytes but 255", allBytesBut255()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string in = WriteDataFile(std::string("rt/") + c.name + ".txt", c.plain);
        const std::string out = DataFixtureDir() + "rt/" + c.name + ".xb";
        ASSERT_EQ(1, ZR_Aescypt::encrypt_stream(in.c_str(), out.c_str()));
        const std::string scrambled = zrtest::ReadFileBytes(out);
        ASSERT_EQ(c.plain.size() + 1, scrambled.size());
        EXPECT_EQ((char)ZR_Aescypt::endMarker(), scrambled.back());

        // Starts at a wrong value so that a call which never sets the size fails the check below.
        unsigned long size = 12345;
        char* plain = ZR_Aescypt::decrypt_stream(fopen(out.c_str(), "rb"), &size);
        ASSERT_NE(nullptr, plain);
        EXPECT_EQ(c.plain.size() + 1, size);
        // The length is given explicitly because the "all bytes but 255" text begins with a zero
        // byte, where a plain C string would already end.
        EXPECT_EQ(c.plain, std::string(plain, c.plain.size()));
        EXPECT_EQ(0, plain[c.plain.size()]);
        // The caller owns the returned buffer and must free it with delete[].
        delete[] plain;
    }
}

TEST(Aescypt, A255ByteEndsTheText)
{
    // The literal is split after \xFF because the c and d that follow are hex digits and would be
    // read as part of the escape. The length of 5 counts a, b, the 255 byte, c and d; the marker
    // written behind them makes the 6 expected below.
    const std::string path = WriteScrambledDataFile("rt/ff.xb", std::string("ab\xFF" "cd", 5));
    unsigned long size = 0;
    char* plain = ZR_Aescypt::decrypt_stream(fopen(path.c_str(), "rb"), &size);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(6u, size); // the file's length
    EXPECT_STREQ("ab", plain);
    delete[] plain;
}

// The size passed in is the number of scrambled bytes and comes back unchanged; it is not the text
// length. For "early marker" the input is four bytes, a, marker, b, c, so size stays 4 while the
// text is just "a". Callers have to find the end of the text by its zero byte.
TEST(Aescypt, MemoryFormIsAlwaysZeroTerminated)
{
    struct Case
    {
        const char* name;
        std::string scrambled; // input bytes
        std::string plain;     // expected bytes before the terminator
    };
    std::string abc;
    for (char c : std::string("abc"))
        abc += (char)ZR_Aescypt::scrambleByte((unsigned char)c);
    const std::string marker(1, (char)ZR_Aescypt::endMarker());
    Case cases[] = {
        {"marker at the end", abc + marker, "abc"},
        {"no marker", abc, "abc"},
        {"early marker", abc.substr(0, 1) + marker + abc.substr(1), "a"},
        {"only the marker", marker, ""},
        {"nothing", "", ""},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        unsigned long size = c.scrambled.size();
        // The address of element 0 is valid even for the empty string, where it points at the
        // terminator, so the "nothing" case passes a real pointer with size 0.
        char* out = ZR_Aescypt::decrypt_stream(&c.scrambled[0], &size);
        ASSERT_NE(nullptr, out);
        EXPECT_EQ(c.scrambled.size(), size);
        EXPECT_EQ(c.plain, std::string(out));
        EXPECT_EQ(0, out[c.plain.size()]);
        delete[] out;
    }
}

TEST(Aescypt, EncryptFailsWithoutItsFiles)
{
    const std::string out = DataFixtureDir() + "rt/never.xb";
    // A missing input must fail before the output is opened, otherwise an empty never.xb would be
    // left behind and the next check would find it.
    EXPECT_EQ(-1, ZR_Aescypt::encrypt_stream((DataFixtureDir() + "rt/missing.txt").c_str(), out.c_str()));
    EXPECT_FALSE(fileExists(out));
    const std::string in = WriteDataFile("rt/present.txt", "x");
    EXPECT_EQ(-1, ZR_Aescypt::encrypt_stream(in.c_str(), (DataFixtureDir() + "no/such/dir/out.xb").c_str()));
    // The casts pick the FILE* overload; a bare nullptr would fit the file name version as well.
    EXPECT_EQ(-1, ZR_Aescypt::encrypt_stream((FILE*)nullptr, (FILE*)nullptr));
    // Starts at 7 so the check below shows that a null file sets the size to 0 and does not just
    // leave it alone.
    unsigned long size = 7;
    EXPECT_EQ(nullptr, ZR_Aescypt::decrypt_stream((FILE*)nullptr, &size));
    EXPECT_EQ(0u, size);
}

// The extension starts at the last dot after the last slash: "a.b.xml" gives "a.b.xb", while the
// dot in "xml.d/table" belongs to the folder. A name without an extension has no twin and gives
// the empty string, but a bare trailing dot counts as an extension, so "table." becomes
// "table.xb".
TEST(XmlReader, TwinNames)
{
    struct Case
    {
        const char* name;
        const char* twin;
    } cases[] = {
        {"xml/dirtywords.xml", "xml/dirtywords.xb"},
        {"xml/description/config.xml", "xml/description/config.xb"},
        {"a.b.xml", "a.b.xb"},
        {"xml/noext", ""},
        {"xml.d/table", ""},
        {"table.", "table.xb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.twin, ZR_XmlReader::twinName(c.name)) << c.name;
}

// The two files differ in root name and text, so the described result tells which one was read.
// The twin wins when both exist, and either one alone is enough.
TEST(XmlReader, ChoosesTheTwinThenThePlainFile)
{
    WriteDataFile("xml/both.xml", "<plain>p</plain>");
    WriteScrambledDataFile("xml/both.xb", "<twin>t</twin>");
    EXPECT_EQ("twin:t", describe(ZR_XmlReader::readXml("xml/both.xml")));

    WriteDataFile("xml/plainonly.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?><plain>汉语</plain>");
    EXPECT_EQ("plain:汉语", describe(ZR_XmlReader::readXml("xml/plainonly.xml")));

    WriteScrambledDataFile("xml/twinonly.xb", "<twin>汉语</twin>");
    EXPECT_EQ("twin:汉语", describe(ZR_XmlReader::readXml("xml/twinonly.xml")));

    EXPECT_EQ("<null>", describe(ZR_XmlReader::readXml("xml/neither.xml")));
    EXPECT_EQ("<null>", describe(ZR_XmlReader::readXml(nullptr)));
}

TEST(XmlReader, ANameWithoutExtensionReadsThePlainFile)
{
    WriteDataFile("xml/noext", "<plain>n</plain>");
    EXPECT_EQ("plain:n", describe(ZR_XmlReader::readXml("xml/noext")));
    // A dot in a folder name is no extension: "xml.xb" is never the twin.
    WriteScrambledDataFile("xml.xb", "<wrong>w</wrong>");
    WriteDataFile("xml.d/table", "<plain>d</plain>");
    EXPECT_EQ("plain:d", describe(ZR_XmlReader::readXml("xml.d/table")));
}

TEST(XmlReader, BytesAfterTheEndMarkerAreNotText)
{
    // Scrambled by hand because the marker has to stand in the middle of the file, with
    // unscrambled bytes behind it.
    std::string scrambled;
    for (char c : std::string("<r>abc</r>"))
        scrambled += (char)ZR_Aescypt::scrambleByte((unsigned char)c);
    scrambled += (char)ZR_Aescypt::endMarker();
    scrambled += "<junk>"; // trailing bytes, as a shortened rewrite may leave
    WriteDataFile("xml/early.xb", scrambled);
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/early.xml");
    ASSERT_NE(nullptr, doc);
    // The reader also returns a document for broken input, so the right root and text would not
    // prove that parsing stopped at the marker. libxml sets this flag only if it met no
    // well-formedness error. It must be read before describe() frees the document.
    EXPECT_TRUE(doc->properties & XML_DOC_WELLFORMED) << "the parser saw bytes after the marker";
    EXPECT_EQ("r:abc", describe(doc));
}

// The text breaks off inside the second row's attribute. Parsing still has to give a document with
// the complete first row; what becomes of the cut row is left open.
TEST(XmlReader, RecoversWhatItCanOfABrokenTwin)
{
    WriteScrambledDataFile("xml/broken.xb", "<root><row id=\"1\"/><row id=");
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/broken.xml");
    ASSERT_NE(nullptr, doc);
    xmlNodePtr root = xmlDocGetRootElement(doc);
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("root", (const char*)root->name);
    ASSERT_NE(nullptr, root->children);
    EXPECT_STREQ("row", (const char*)root->children->name);
    xmlFreeDoc(doc);
}

// Text, comments and the line feed between elements make no rows, so the root yields just a, b and
// e. Nested elements go into their parent's children, and entities arrive decoded, "&amp;x" as
// "&x".
TEST(XmlReader, RowsAreTheRootsElementsWithAttributesInOrderAndTheirOwnRows)
{
    WriteDataFile("xml/rows.xml",
                  "<root>text<!-- note --><a id=\"1\" name=\"&amp;x\"/>\n"
                  "<b><c k=\"v\"/>mixed<d/></b><e/></root>");
    std::vector<ZR_XmlRow> rows;
    ASSERT_TRUE(ZR_XmlReader::readRows("xml/rows.xml", rows));
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("a", rows[0].name);
    ASSERT_EQ(2u, rows[0].attributes.size());
    EXPECT_EQ(std::make_pair(std::string("id"), std::string("1")), rows[0].attributes[0]);
    EXPECT_EQ(std::make_pair(std::string("name"), std::string("&x")), rows[0].attributes[1]);
    EXPECT_EQ("b", rows[1].name);
    ASSERT_EQ(2u, rows[1].children.size());
    EXPECT_EQ("c", rows[1].children[0].name);
    EXPECT_EQ("v", rows[1].children[0].attributes[0].second);
    EXPECT_EQ("d", rows[1].children[1].name);
    EXPECT_TRUE(rows[2].attributes.empty());

    // Puts a row into the vector so that its being empty afterwards shows that a failed read
    // clears the caller's rows.
    rows.push_back(ZR_XmlRow());
    EXPECT_FALSE(ZR_XmlReader::readRows("xml/no_such_rows.xml", rows));
    EXPECT_TRUE(rows.empty());
}

// Each attribute is searched for only among the columns after the last match, and the first one
// not found ends the row. With name, id, cost: name matches column 1, id is not among star and
// cost, so reading stops and cost is never taken although it is a known column.
TEST(XmlReader, ColumnsTakeTheAttributesThatStandInTheirOrder)
{
    const char* const columns[] = {"id", "name", "star", "cost"};
    struct Case
    {
        const char* label;
        std::vector<std::pair<std::string, std::string> > attributes;
        const char* taken;
    } cases[] = {
        {"all in order", {{"id", "1"}, {"name", "n"}, {"star", "3"}, {"cost", "9"}}, "0=1 1=n 2=3 3=9 "},
        {"a missing column is passed over", {{"id", "1"}, {"star", "3"}, {"cost", "9"}}, "0=1 2=3 3=9 "},
        {"an attribute out of order stops the row", {{"name", "n"}, {"id", "1"}, {"cost", "9"}}, "1=n "},
        {"an unknown attribute stops the row", {{"id", "1"}, {"extra", "x"}, {"star", "3"}}, "0=1 "},
        {"no attributes", {}, ""},
    };
    for (const Case& c : cases)
    {
        ZR_XmlRow row;
        row.attributes = c.attributes;
        std::string taken;
        // The callback gets the column's index in the list, not the attribute's position, so a
        // skipped column leaves a gap: id, star, cost gives 0, 2, 3.
        row.readColumns(columns, 4, [&taken](int column, const std::string& value) {
            taken += std::to_string(column) + "=" + value + " ";
        });
        EXPECT_EQ(c.taken, taken) << c.label;
    }
}

// The return value tells an empty attribute from a missing one: des="" returns true and empties
// the text, while a missing attribute or file returns false and leaves "before" in place. Callers
// can thus set a default beforehand.
TEST(XmlReader, RootAttributeIsReadFromTheRootOnly)
{
    struct Case
    {
        const char* label;
        const char* file;  // null: no file
        bool found;
        const char* value;  // what the text holds after the read, from "before"
    } cases[] = {
        {"the root's attribute", "<help des=\"规则{br}说明\" title=\"t\"/>", true, "规则{br}说明"},
        {"an empty attribute", "<help des=\"\"/>", true, ""},
        {"only a child has it", "<help><row des=\"x\"/></help>", false, "before"},
        {"the root has others", "<help title=\"t\"/>", false, "before"},
        {"no file", nullptr, false, "before"},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        // Each case gets its own file name, so the "no file" case cannot pick up a file written by
        // an earlier one.
        const std::string name = "xml/root_attribute_" + std::to_string(n++) + ".xml";
        if (c.file)
            WriteDataFile(name, c.file);
        std::string text = "before";
        EXPECT_EQ(c.found, ZR_XmlReader::readRootAttribute(name.c_str(), "des", text)) << c.label;
        EXPECT_EQ(c.value, text) << c.label;
    }
}

}  // namespace test_xmlreader
