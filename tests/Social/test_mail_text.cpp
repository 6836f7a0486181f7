// The text a mail row shows: template or content, the kind-5 header, the two
// report kinds filled without printf, and the attachments in ascending id.

#include "MailTestSupport.h"

namespace test_mail_text {

using namespace mailtest;

namespace {

// The rows come from the shipped "email_content.xml".
class MailTextTest : public MailTest
{
};

// The uid is fixed at 1, the one both tests query. With templ 0 the content is used. Another value
// selects a template and the content is ignored, even if that template does not exist.
Mail mailOf(int kind, const std::string& name, const std::string& content, unsigned short templ = 0)
{
    Mail m;
    m.uid = 1;
    m.kind = kind;
    m.name = name;
    m.content = content;
    m.templateId = templ;
    return m;
}

}  // namespace

TEST_F(MailTextTest, MailsReadTheirTemplateOrContentAndTheirKindsHeader)
{
    Mail rewards = mailOf(2, "系统", "奖励：");
    rewards.attachments = true;
    // Given in descending order, so the expected text proves the sorting. General 10001 has a
    // lower id than both items yet comes after them, because the two groups are sorted apart.
    rewards.items = {{21101, 3}, {21100, 1}};
    rewards.generals = {{10001, 2}};
    Mail unknown = mailOf(2, "系统", "");
    unknown.attachments = true;
    unknown.items = {{9, 4}};
    struct Case
    {
        const char* name;
        Mail mail;
        std::string text;
    };
    // For the kinds that players write, the characters that could form markup turn into their
    // full-width forms. In the kind-7 body, %s takes the name, %d the number 0 and %% becomes one
    // percent sign. %n and %x stay as typed, which shows that the body is not passed to printf.
    const Case cases[] = {
        {"content as it came, braces kept", mailOf(1, "某人", "你好{prop}"), "你好{prop}"},
        {"a template's braces become markup", mailOf(0, "", "忽略", 1),
         "<prop ffffdc64-13>系统维护<prop ffffffff-13>已经完成，感谢主公的耐心等待，补偿已随邮件发放。"},
        {"a missing template is empty", mailOf(0, "", "忽略", 77), ""},
        {"a player's mail under its sender's name", mailOf(5, "孙仲谋", "明日再战"),
         "<prop ffff0000-18>孙仲谋/n<prop ffffffff-15>明日再战"},
        {"another player's words cannot add markup", mailOf(5, "<prop ff000000-40>", "a/nb<prop ffffffff-9>"),
         "<prop ffff0000-18>＜prop ff000000-40＞/n<prop ffffffff-15>a／nb＜prop ffffffff-9＞"},
        {"kind 6 is escaped too, without a header", mailOf(6, "甲", "<x>"), "＜x＞"},
        {"attachments by ascending id, items then generals", rewards, "奖励：银两:1;元宝:3;赵云飞:2;"},
        {"an unknown item has no name", unknown, ":4;"},
        {"a kind-7 body is no printf format", mailOf(7, "甲", "%s%n%x%d%%"), "甲%n%x0%"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        toData(11402, infoReply(1, true, {c.mail}));
        EXPECT_EQ(c.text, data()->queryMailRbfContent(1));
    }
}

TEST_F(MailTextTest, ReportsFillTheirRowWithTheOpponentAndTheNumberOrItem)
{
    // 600 single-byte characters, longer than the 511 bytes that the filled text may have.
    const std::string longName(600, 'a');
    struct Case
    {
        const char* name;
        Report report;
        std::string text;
    };
    // All four arrive in table 5, so the flags choose the template and not the table: 0x10 reads
    // as kind 7 and 0x80 as kind 8. The last field is a plain number for kind 7 and an item id for
    // kind 8. In the long case the opening markup takes 18 bytes, which leaves 511 - 18 = 493 for
    // the name, and the rest of the template is dropped.
    const Case cases[] = {
        {"kind 7: the number", Report{1, 0x10, "周公瑾", 3, 0, 236},
         "<prop ffffffff-12>主公挑战了<prop ff64dcff-12>周公瑾<prop ffffffff-12>，大获全胜，排名升至第<prop ff78e678-12>236<prop "
         "ffffffff-12>名"},
        {"kind 8: the item's name", Report{1, 0x80, "赵云飞", 3, 0, 21100},
         "<prop ff64dcff-12>赵云飞<prop ffffffff-12>抢夺了主公的<prop ffffdc64-12>银两<prop ffffffff-12>"},
        {"flags 0: no template, no content", Report{1, 0x00, "甲", 3, 0, 1}, ""},
        {"a name that would overflow stops at 511 bytes", Report{1, 0x80, longName, 3, 0, 21100},
         "<prop ff64dcff-12>" + longName.substr(0, 511 - 18)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        toData(11502, histReply(5, true, {c.report}));
        EXPECT_EQ(c.text, data()->queryMailRbfContent(1));
    }
}

}  // namespace test_mail_text
