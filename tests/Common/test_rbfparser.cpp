// Rich-text markup: spans, line breaks and rows, measured with fixed glyph metrics.

#include "RbfParser.h"
#include "ZR_TextMgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace test_rbfparser {

namespace {

// Every character is a square as wide as the font size, unless a width is fixed.
struct FixedMetrics : public RbfTextMeasurer
{
    // Zero makes the width follow the font size. A positive value fixes the width only, and the
    // height remains the font size: 20 with a 14-point font gives 20 by 14.
    float glyphWidth = 0;
    // Keeps the text of each call in order, so a test can see how the parser cut the text before
    // measuring.
    std::vector<std::string> glyphs;
    cocos2d::CCSize measureText(const std::string& text, const std::string&, int fontSize) override
    {
        glyphs.push_back(text);
        return cocos2d::CCSize(glyphWidth > 0 ? glyphWidth : (float)fontSize, (float)fontSize);
    }
};

// Each row as its pieces joined by "|".
std::vector<std::string> rowTexts(RbfParser& parser)
{
    std::vector<std::string> rows;
    for (srbRowElement* row : *parser.getRowElement())
    {
        // The text is copied, so the result stays usable after a later reParse. A row with no
        // elements and a row with one empty element both become "", so tests that must tell them
        // apart look at the elements themselves.
        std::string line;
        for (size_t i = 0; i < row->elements.size(); ++i)
            line += (i ? "|" : "") + row->elements[i]->text;
        rows.push_back(line);
    }
    return rows;
}

// Parses one text on construction and keeps the parser for inspection. The parser is given the
// address of the metrics, so they are declared first and therefore destroyed last.
struct Parsed
{
    FixedMetrics metrics;
    RbfParser parser;
    // The measurer, text and width are set before reParse because the layout is worked out during
    // that call. Changing them afterwards needs another reParse.
    explicit Parsed(const std::string& text, float width = 200, float glyphWidth = 0)
    {
        metrics.glyphWidth = glyphWidth;
        parser.setTextMeasurer(&metrics);
        parser.getRbfContent()->text = text;
        parser.getRbfContent()->width = width;
        parser.reParse();
    }
    std::vector<srbRowElement*>& rows() { return *parser.getRowElement(); }
    // Uses at(), so a missing row or element throws and fails the test instead of reading out of
    // bounds.
    sRbText* element(size_t row, size_t i) { return rows().at(row)->elements.at(i); }
};

typedef std::vector<std::string> Rows;

}  // namespace

TEST(RbfParser, Defaults)
{
    RbfParser parser;
    sRbfContent* c = parser.getRbfContent();
    EXPECT_EQ(0, c->lineSpace);
    EXPECT_EQ(200, c->width);
    EXPECT_EQ(100, c->height);
    EXPECT_EQ(1, c->scrollable);
    EXPECT_EQ("", c->text);
    // The default font name comes from the text table, so it is compared with the same lookup and
    // not with a literal.
    EXPECT_EQ(ZR_TextMgr::getText("10000056"), c->fontName);
    EXPECT_TRUE(parser.getRowElement()->empty());
}

// Both the two characters "/n" and a newline byte end a row, even inside a word: "and/nor" becomes
// "and" and "or". A tag other than prop is dropped only at the very start of the text; later it
// stays as plain text. A span opening after dropped text still leaves an empty first piece, hence
// "|cd".
TEST(RbfParser, LineBreaksAndSpans)
{
    struct Case
    {
        const char* name;
        std::string text;
        Rows rows;
    } cases[] = {
        {"slash n", "abc/ndef", {"abc", "def"}},
        {"newline byte", "abc\ndef", {"abc", "def"}},
        {"and/nor", "and/nor", {"and", "or"}},
        {"empty line", "a/n/nb", {"a", "", "b"}},
        {"carriage return dropped", "ab\r\ncd", {"ab", "cd"}},
        {"trailing break", "ab/n", {"ab", ""}},
        {"slash alone", "a/b/", {"a/b/"}},
        {"two spans", "x<prop ffff0000-20--0-1>Title", {"x|Title"}},
        {"break inside a span", "<prop ff00ff00-14>ab/ncd", {"ab", "cd"}},
        {"span with no text", "<prop ffffffff-14--0-2>", {""}},
        {"leading other tag dropped", "<b>bold", {"bold"}},
        {"other tag inside stays", "a<b>c</b>", {"a<b>c</b>"}},
        {"lone brackets", "a>b<c", {"a>b<c"}},
        {"leading open bracket without close", "<abc", {""}},
        {"leading bracket loses text before the span", "<ab<prop ff00ff00>cd", {"|cd"}},
        {"closing prop is a span", "a</prop>b", {"a|b"}},
    };
    for (const Case& c : cases)
    {
        // The default row is 200 wide and the longest row here is 126, nine characters of 14. No
        // case wraps, so each new row comes from a break in the text.
        Parsed p(c.text);
        EXPECT_EQ(c.rows, rowTexts(p.parser)) << c.name;
    }
}

// The tag fields are separated by "-": colour, font size, font name, vertical alignment,
// alignment. An empty field keeps its default, so "ffffffff--Marker Felt-1-2" stays at size 14,
// but a field that is not a number becomes 0. Fields after the fifth are ignored.
TEST(RbfParser, SpanAttributes)
{
    struct Case
    {
        const char* tag;
        unsigned int color;
        float fontSize;
        const char* font; // null: the content's font
        int vAlign;
        int align;
    } cases[] = {
        {"<prop ffff0000-18>", 0xFFFF0000, 18, nullptr, 0, 0},
        {"<prop FFFF0000-18>", 0xFFFF0000, 18, nullptr, 0, 0},
        {"<prop ff ff 00 00>", 0xFFFF0000, 14, nullptr, 0, 0},
        {"<prop ffff0000--Arial>", 0xFFFF0000, 14, "Arial", 0, 0},
        {"<prop ffffffff--Marker Felt-1-2>", 0xFFFFFFFF, 14, "Marker Felt", 1, 2},
        {"<prop-16>", 0xFFFFFFFF, 16, nullptr, 0, 0},                 // empty colour field
        {"<prop ff0000>", 0x00FF0000, 14, nullptr, 0, 0},             // six digits: alpha 0
        {"<prop 12ffff0000>", 0xFFFF0000, 14, nullptr, 0, 0},         // the last eight digits
        {"<prop ffffffff-big-f-x-y>", 0xFFFFFFFF, 0, "f", 0, 0},      // not numbers: 0
        {"<prop ffffffff-15-f-2-1-9-9>", 0xFFFFFFFF, 15, "f", 2, 1},  // five fields at most
        {"</prop>", 0xFFFFFFFF, 14, nullptr, 0, 0},
    };
    for (const Case& c : cases)
    {
        Parsed p(std::string("a") + c.tag + "b");
        ASSERT_EQ(1u, p.rows().size()) << c.tag;
        // The "a" before the tag and the "b" after it give two elements on one row. The assertion
        // stops the test before the indexing below could go out of range.
        ASSERT_EQ(2u, p.rows()[0]->elements.size()) << c.tag;
        sRbText* first = p.element(0, 0);
        // Text before the tag keeps the default colour and size, so a tag affects only what
        // follows it.
        EXPECT_EQ(0xFFFFFFFFu, first->color);
        EXPECT_EQ(14, first->fontSize);
        sRbText* b = p.element(0, 1);
        EXPECT_EQ("b", b->text);
        EXPECT_EQ(c.color, b->color) << c.tag;
        EXPECT_EQ(c.fontSize, b->fontSize) << c.tag;
        EXPECT_EQ(c.font ? std::string(c.font) : p.parser.getRbfContent()->fontName, b->fontName) << c.tag;
        EXPECT_EQ(c.vAlign, b->vAlign) << c.tag;
        EXPECT_EQ(c.align, b->align) << c.tag;
        EXPECT_EQ(0, b->type);
    }
}

// "x" is left-aligned and "Title" has alignment 1; the later one decides the row. The row height
// is the larger of 14 and 20, and "Title" is five characters of 20, so 100 wide.
TEST(RbfParser, RowAlignmentComesFromTheLastWholeElement)
{
    Parsed p("x<prop ffff0000-20--0-1>Title");
    ASSERT_EQ(1u, p.rows().size());
    EXPECT_EQ(1, p.rows()[0]->align);
    EXPECT_EQ(20, p.rows()[0]->height);
    EXPECT_EQ(14, p.element(0, 0)->size.width);
    EXPECT_EQ(100, p.element(0, 1)->size.width);
    EXPECT_EQ(20, p.element(0, 1)->size.height);

    // A span without text still creates an element, and that is enough to set the alignment of the
    // row.
    Parsed right("<prop ffffffff-14--0-2>");
    ASSERT_EQ(1u, right.rows().size());
    EXPECT_EQ(2, right.rows()[0]->align);
    ASSERT_EQ(1u, right.rows()[0]->elements.size());
    EXPECT_EQ("", right.element(0, 0)->text);

    // A line break opens a left-aligned row as tall as the row above.
    Parsed broken("<prop ffffffff-20--0-1>a/n/nb");
    ASSERT_EQ(3u, broken.rows().size());
    EXPECT_EQ(1, broken.rows()[0]->align);
    EXPECT_TRUE(broken.rows()[1]->elements.empty());
    EXPECT_EQ(20, broken.rows()[1]->height);
    EXPECT_EQ(0, broken.rows()[1]->align);
    EXPECT_EQ(1, broken.rows()[2]->align); // "b" ended whole on it
}

// A character moves to the next row when its right edge would pass the width. At 14 each, fourteen
// take 196 of 200 and the fifteenth would end at 210; ten of 20 end exactly at 200 and fit. A
// character wider than an empty row is placed anyway, otherwise the layout could never advance.
TEST(RbfParser, Wrapping)
{
    struct Case
    {
        const char* name;
        std::string text;
        float width;
        float glyphWidth;
        Rows rows;
    } cases[] = {
        {"fourteen fit in 200", std::string(15, 'a'), 200, 0, {std::string(14, 'a'), "a"}},
        {"ending exactly at the width fits", std::string(11, 'b'), 200, 20, {std::string(10, 'b'), "b"}},
        {"chinese by character", "一二三四五", 42, 0, {"一二三", "四五"}},
        {"no word wrap", "ab cd", 42, 0, {"ab ", "cd"}},
        {"a span that does not fit leaves an empty piece", "aa<prop ffffffff-14>bb", 28, 0, {"aa|", "bb"}},
        {"wider than the row stands alone", "abc", 10, 0, {"a", "b", "c"}},
        {"wide glyph after others", "ab", 20, 0, {"a", "b"}},
        {"wide glyph in a second span", "a<prop ffffffff-30>W", 20, 0, {"a|", "W"}},
    };
    for (const Case& c : cases)
    {
        Parsed p(c.text, c.width, c.glyphWidth);
        EXPECT_EQ(c.rows, rowTexts(p.parser)) << c.name;
    }

    Parsed p(std::string(15, 'a'));
    EXPECT_EQ(196, p.element(0, 0)->size.width);
    EXPECT_EQ(14, p.element(1, 0)->size.width);
    EXPECT_EQ(14, p.rows()[1]->height);
}

// Six characters of 14 take 84, and the 30-point "W" would end at 114, past the width of 100, so
// it moves down. Its span had already begun on the first row and leaves an empty piece of width 0
// there.
TEST(RbfParser, WrappedRowsAndHeights)
{
    // A 30-point character that moves on has already raised the row it leaves.
    Parsed p("aaaaaa<prop ffffffff-30--0-2>W", 100);
    ASSERT_EQ(2u, p.rows().size());
    EXPECT_EQ(30, p.rows()[0]->height);
    EXPECT_EQ(0, p.rows()[0]->align); // the wrapped span did not end on it
    EXPECT_EQ(30, p.rows()[1]->height);
    EXPECT_EQ(2, p.rows()[1]->align);
    EXPECT_EQ(0, p.element(0, 1)->size.width);
}

// The three characters are one, three and four bytes long in UTF-8. Splitting by bytes would hand
// incomplete sequences to the measurer and record more than three entries.
TEST(RbfParser, MeasuresEachUtf8CharacterAlone)
{
    Parsed p("a汉😀");
    EXPECT_EQ(std::vector<std::string>({"a", "汉", "😀"}), p.metrics.glyphs);
}

// reParse with an empty text returns without touching the rows, so emptying them takes
// clearAllData. A parse of new text replaces the rows and does not append to them.
TEST(RbfParser, EmptyTextKeepsThePreviousRows)
{
    Parsed p("abc/ndef");
    p.parser.getRbfContent()->text = "";
    p.parser.reParse();
    EXPECT_EQ(Rows({"abc", "def"}), rowTexts(p.parser));
    p.parser.getRbfContent()->text = "new";
    p.parser.reParse();
    EXPECT_EQ(Rows({"new"}), rowTexts(p.parser));
    p.parser.clearAllData();
    EXPECT_TRUE(p.parser.getRowElement()->empty());
    EXPECT_EQ(200, p.parser.getRbfContent()->width);
}

// Spaces are skipped and either letter case works. Each digit pushes the earlier ones up by four
// bits, so a ninth digit pushes out the first: "123456789" gives 0x23456789. Short input fills the
// low end, and empty input gives 0.
TEST(RbfParser, HexColours)
{
    struct Case
    {
        const char* text;
        unsigned int value;
    } cases[] = {
        {"ffff0000", 0xFFFF0000}, {"FFFF0000", 0xFFFF0000}, {" ff ff 00 00 ", 0xFFFF0000},
        {"ff", 0xFF}, {"", 0}, {"123456789", 0x23456789},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value, RbfParser::hexStrToUint32(c.text)) << c.text;
}

// No measurer is set, so the parser uses its own. Its exact sizes are not fixed here, and the test
// checks only the row split and that heights are positive.
TEST(RbfParser, DefaultMeasurerLaysOutText)
{
    RbfParser parser;
    parser.getRbfContent()->text = "abc/n汉字";
    parser.reParse();
    ASSERT_EQ(2u, parser.getRowElement()->size());
    EXPECT_EQ(Rows({"abc", "汉字"}), rowTexts(parser));
    for (srbRowElement* row : *parser.getRowElement())
        EXPECT_GT(row->height, 0);
}

// A size tag past the int range saturates at INT_MAX, which as a float rounds up to 2^31:
// converting it back must not overflow, for the measured size nor for the row height.
TEST(RbfParser, HugeFontSizesStayInTheIntRange)
{
    struct SizeRecorder : public FixedMetrics
    {
        // Stores the font size as the integer received, because the size returned by the base
        // class is a float and cannot hold INT_MAX exactly.
        std::vector<int> sizes;
        cocos2d::CCSize measureText(const std::string& text, const std::string& font, int fontSize) override
        {
            sizes.push_back(fontSize);
            return FixedMetrics::measureText(text, font, fontSize);
        }
    };
    const char* sizes[] = {"2147483647", "2147483648", "99999999999999999999"};
    for (const char* size : sizes)
    {
        SizeRecorder metrics;
        RbfParser parser;
        parser.setTextMeasurer(&metrics);
        parser.getRbfContent()->text = std::string("a<prop ffffffff-") + size + ">b";
        parser.getRbfContent()->width = 200;
        parser.reParse();
        // The first measurement is "a" at the default size. All later ones belong to "b", which
        // may be measured more than once, so the loop checks each of them.
        ASSERT_GE(metrics.sizes.size(), 2u) << size;
        EXPECT_EQ(14, metrics.sizes[0]) << size;
        for (size_t i = 1; i < metrics.sizes.size(); ++i)
            EXPECT_EQ(INT_MAX, metrics.sizes[i]) << size;
        // "b" is wider than the row, so it stands on a row of its own.
        ASSERT_EQ(Rows({"a|", "b"}), rowTexts(parser)) << size;
        EXPECT_EQ(INT_MAX, parser.getRowElement()->at(1)->height) << size;
    }
}

}  // namespace test_rbfparser
