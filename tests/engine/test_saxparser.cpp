/*
 * Runs CCSAXParser on in-memory strings and a temporary file, and checks the exact sequence of
 * callbacks it makes. A recording delegate turns element starts, ends and text into strings in one
 * list, so a whole parse is compared with a single expected vector. Text is buffered until the
 * next element event, which hides how the parser splits it. The delegate has to be set before
 * parsing to receive anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CCFileUtils.h"
#include "CCSAXParser.h"
#include "ServicesTempDir.h"

namespace test_saxparser {

USING_NS_CC;
using zr_test::ServicesTempDir;

namespace {

// Records the events as text: "<name a=1 b=2>", "text", "</name>".
class Recorder : public CCSAXDelegator
{
public:
    void startElement(void* ctx, const char* name, const char** atts) override
    {
        // Text before this tag must enter the list first, or the order of events would be lost.
        flushText();
        ctxSeen = ctx;
        std::string e = std::string("<") + name;
        // Attributes come as name, value pairs ended by a null name; a null value is written as
        // empty.
        for (int i = 0; atts && atts[i]; i += 2)
            e += std::string(" ") + atts[i] + "=" + (atts[i + 1] ? atts[i + 1] : "");
        events.push_back(e + ">");
    }
    void endElement(void*, const char* name) override
    {
        flushText();
        events.push_back(std::string("</") + name + ">");
    }
    // libxml2 may deliver one text in several pieces.
    void textHandler(void*, const char* s, int len) override { text.append(s, len); }
    void flushText()
    {
        // Drops the line breaks and indentation between elements, but keeps the spaces around real
        // text.
        if (text.find_first_not_of(" \n\t") != std::string::npos)
            events.push_back("\"" + text + "\"");
        text.clear();
    }
    std::vector<std::string> events;
    std::string text;
    void* ctxSeen = nullptr;
};

} // namespace

TEST(SAXParserTest, DeliversElementsAttributesAndDecodedTextInOrder)
{
    // The text element mixes UTF-8 bytes, an entity and a CDATA section, which must come out as
    // one joined string.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Signature Version=\"1.2\">\n"
        "  <File Name=\"Res/a.png\" Size=\"10\"/>\n"
        "  <Text>\xe4\xb8\xad &amp; <![CDATA[<raw>]]></Text>\n"
        "</Signature>\n";
    CCSAXParser parser;
    Recorder rec;
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&rec);
    ASSERT_TRUE(parser.parse(xml.data(), (unsigned int)xml.size()));
    EXPECT_EQ(&parser, rec.ctxSeen);
    EXPECT_EQ((std::vector<std::string>{"<Signature Version=1.2>", "<File Name=Res/a.png Size=10>", "</File>",
                                        "<Text>", "\"\xe4\xb8\xad & <raw>\"", "</Text>", "</Signature>"}),
              rec.events);
}

TEST(SAXParserTest, ParsesFilesThroughTheSearchPathsAndRejectsBadInput)
{
    ServicesTempDir dir;
    std::string path = dir.write("v.xml", "<a><b/></a>");
    CCSAXParser parser;
    Recorder rec;
    parser.setDelegator(&rec);
    EXPECT_TRUE(parser.parse(path.c_str()));
    EXPECT_EQ((std::vector<std::string>{"<a>", "<b>", "</b>", "</a>"}), rec.events);

    EXPECT_FALSE(parser.parse((dir.path() + "missing.xml").c_str()));
    // A mismatched end tag, no markup at all, and an element left open.
    const std::string bad[] = {"<a><b></a>", "not xml", "<a>"};
    for (const std::string& xml : bad)
        EXPECT_FALSE(parser.parse(xml.data(), (unsigned int)xml.size())) << xml;
    EXPECT_FALSE(parser.parse(nullptr, 0));

    // An external DTD is never fetched, so its entities stay empty.
    rec.events.clear();
    const std::string external = "<?xml version=\"1.0\"?><!DOCTYPE a SYSTEM \"http://127.0.0.1:1/x.dtd\"><a>&ext;</a>";
    // The result is not checked here, only the events.
    parser.parse(external.data(), (unsigned int)external.size());
    EXPECT_EQ((std::vector<std::string>{"<a>", "</a>"}), rec.events);

    // Without a delegator nothing is called, and parsing still reports success.
    CCSAXParser quiet;
    EXPECT_TRUE(quiet.parse("<a/>", 4));
}

}  // namespace test_saxparser
