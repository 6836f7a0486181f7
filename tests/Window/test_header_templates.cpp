// Broadcast templates: the look-up in "xml/head_notice_message.xml" and the
// cutting of a template at its placeholders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataFixtures.h"
#include "Game/Window/ZR_LayerWarningHeader.h"
#include "cocos2d.h"

namespace {

const char* kTable = "xml/head_notice_message.xml";

class HeaderTemplateTest : public ::testing::Test
{
protected:
    // The tests share one table path, so the file is removed and the cached look-ups are purged
    // after each one; otherwise a later test could find rows it never wrote.
    void TearDown() override
    {
        zrtest::RemoveDataFile(kTable);
        cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    }
};

// Turns pieces into one comparable string: "(run)" for plain text, "(run|[c)" with a placeholder,
// where a zero colour prints as '0'. Run "ab" with a zero colour gives "(ab|[0)", and an empty
// vector gives "".
std::string describe(const std::vector<ZR_HeadTemplatePiece>& pieces)
{
    std::string out;
    for (const ZR_HeadTemplatePiece& p : pieces)
    {
        out += "(" + p.run;
        if (p.placeholder)
            out += std::string("|[") + (p.colour ? p.colour : '0');
        out += ")";
    }
    return out;
}

}  // namespace

TEST_F(HeaderTemplateTest, LooksUpTemplatesOfAnyLength)
{
    std::string longText;
    for (int i = 0; i < 400; ++i)
        longText += "长";  // 1200 bytes
    zrtest::WriteDataFile(kTable, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n"
                                  "  <message mesid=\"1\" messtr=\"恭喜[r]获得[s]\"/>\n"
                                  "  <message messtr=\"no id\"/>\n"
                                  "  <message mesid=\"7\" messtr=\"" + longText + "\"/>\n"
                                  "  <other mesid=\"8\" messtr=\"not a message row\"/>\n"
                                  "  <message mesid=\"9\" messtr=\"\"/>\n"
                                  "</root>\n");
    // Purged after the write, so that a look-up cached earlier cannot hide the new file.
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    EXPECT_EQ(ZR_LayerWarningHeader::getMessageByID(1), "恭喜[r]获得[s]");
    EXPECT_EQ(ZR_LayerWarningHeader::getMessageByID(7), longText);
    EXPECT_EQ(ZR_LayerWarningHeader::getMessageByID(8), "") << "only message rows";
    // A row with an empty text and a missing row give the same result, so a caller cannot tell
    // them apart.
    EXPECT_EQ(ZR_LayerWarningHeader::getMessageByID(9), "");
    EXPECT_EQ(ZR_LayerWarningHeader::getMessageByID(2), "") << "a row without an id matches nothing";

    zrtest::RemoveDataFile(kTable);
    cocos2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    EXPECT_EQ(ZR_LayerWarningHeader::getMessageByID(1), "") << "no table";
}

TEST_F(HeaderTemplateTest, PlaceholdersCutTheTemplateWithoutReadingPastItsEnd)
{
    // In "a[中]b" the colour is just the first byte of 中 (E4 B8 AD), yet the cut skips all three
    // bytes and the closing character, so the next run starts at "b" and not inside a character.
    struct Case
    {
        const char* text;
        const char* pieces;
    } cases[] = {
        { "[r]abc[s]", "(|[r)(abc|[s)" },
        { "恭喜[r]获得了[x]!", "(恭喜|[r)(获得了|[x)(!)" },
        { "no placeholder", "(no placeholder)" },
        { "ends in [r]", "(ends in |[r)" },
        // a "[" among the last two characters takes what is there
        { "ab[r", "(ab|[r)" },
        { "ab[", "(ab|[0)" },
        { "[", "(|[0)" },
        // letter and closing character are whole UTF-8 characters
        { "a[中]b", "(a|[\xe4)(b)" },
        { "a[r中b", "(a|[r)(b)" },
        { "", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(ZR_LayerWarningHeader::splitMessageTemplate(c.text)), c.pieces) << c.text;
}
