// The mail and report rows: the buttons of each kind, the mail's age on a set
// clock and zone, their requests, and the load-more row.

#include "MailTestSupport.h"

#include <cstdlib>
#include <ctime>

#include "GUI/CCControlExtension/CCControlButton.h"
#include "RichBox.h"

#include "../Role/HubScreensTestSupport.h"
#include "label_nodes/CCLabelTTF.h"

#include "Game/Social/ZR_MailReportSubItem.h"
#include "Game/Social/ZR_MailSelectMore.h"
#include "Game/Social/ZR_MailSubItem.h"

namespace test_mail_rows {

USING_NS_CC;
USING_NS_CC_EXT;
using namespace mailtest;

namespace {

// Runs with the local zone set to `zone`, then puts the old one back.
class ScopedZone
{
public:
    explicit ScopedZone(const char* zone)
    {
        // The old value is copied into a string because setenv() may invalidate the pointer that
        // getenv() returned.
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv("TZ", zone, 1);
        // The C library reads TZ again here. Without it, local time conversions could keep using
        // the former zone.
        tzset();
    }
    ~ScopedZone()
    {
        // A variable that was not set is removed again, not set to an empty string, since the C
        // library treats an empty TZ differently from a missing one.
        if (m_had)
            setenv("TZ", m_old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

// Each entry is both the key for getButton() and a bit in the mask that shownButtons() builds. A
// button left out here would not be seen by the tests that compare masks.
const int kAllButtons[] = {ZR_MailSubItem::kButtonAgree, ZR_MailSubItem::kButtonDelete,
                           ZR_MailSubItem::kButtonRefuse, ZR_MailSubItem::kButtonReply,
                           ZR_MailSubItem::kButtonTake, ZR_MailSubItem::kButtonBeatBack,
                           ZR_MailSubItem::kButtonReplay};

class MailRowsTest : public MailTest
{
protected:
    // Makes a new row on every call, gives it the uid and runs a frame so that it has drawn. The
    // mail should be in the mail data beforehand if the test looks at what the row shows. Returns
    // null if the row could not be made.
    template <class Row>
    Row* rowFor(unsigned long long uid)
    {
        Row* row = show(Row::create());
        if (row)
        {
            row->setMailUid(uid);
            row->dirty();
            zrtest::PumpFrames(1);
        }
        return row;
    }
    // Builds the mask of the buttons that are shown. A button the row does not have counts as
    // hidden, so tests that need it to exist check that separately.
    static int shownButtons(ZR_MailSubItem* row)
    {
        int out = 0;
        for (int flag : kAllButtons)
            if (row->getButton(flag) && gerscreens::shown(row->getButton(flag)))
                out |= flag;
        return out;
    }
};

Mail kindOf(unsigned long long uid, int kind)
{
    Mail m;
    m.uid = uid;
    m.kind = kind;
    m.name = "甲";
    m.content = "正文";
    return m;
}

}  // namespace

TEST_F(MailRowsTest, EachKindShowsItsButtons)
{
    typedef ZR_MailSubItem R;
    struct Case
    {
        const char* name;
        int kind;  // -1: a report with `flags`
        unsigned char flags;
        int buttons;
    };
    // In the report cases bit 4 is set for kind 7 and clear for kind 8. For kind 7, 0x90 has bits
    // 7 and 4, 0xD0 adds bit 6 and 0x50 lacks bit 7, so only 0xD0 brings the beat-back button. For
    // kind 8 bit 5 alone decides: 0x20 shows it and 0xC0 does not.
    const Case cases[] = {
        {"kind 0", 0, 0, 0},
        {"kind 1", 1, 0, R::kButtonDelete},
        {"kind 2", 2, 0, R::kButtonTake},
        {"kind 3", 3, 0, R::kButtonAgree | R::kButtonRefuse},
        {"kind 4", 4, 0, R::kButtonAgree | R::kButtonRefuse},
        {"kind 5", 5, 0, R::kButtonReply | R::kButtonDelete},
        {"kind 6", 6, 0, R::kButtonReply | R::kButtonDelete},
        {"kind 9", 9, 0, 0},
        {"kind 7, defender without bit 6", -1, 0x90, R::kButtonReplay},
        {"kind 7, bits 7 and 6", -1, 0xD0, R::kButtonReplay | R::kButtonBeatBack},
        {"kind 7, bit 6 alone", -1, 0x50, R::kButtonReplay},
        {"kind 8, bit 5", -1, 0x20, R::kButtonReplay | R::kButtonBeatBack},
        {"kind 8, without bit 5", -1, 0xC0, R::kButtonReplay},
    };
    // One row goes through all the cases, so each case must also hide what the one before it
    // showed. Going from kind 1 to kind 2, for example, Delete has to go when Take appears.
    ZR_MailSubItem* row = rowFor<ZR_MailSubItem>(1);
    ASSERT_NE(nullptr, row);
    for (int flag : kAllButtons)
        ASSERT_NE(nullptr, row->getButton(flag)) << flag;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.kind >= 0)
            toData(11402, infoReply(1, true, {kindOf(1, c.kind)}));
        else
        {
            // Mails and reports share uid 1 here. The empty mail table comes first so that a
            // lookup of uid 1 finds the report and not a mail from an earlier case.
            toData(11402, infoReply(1, true, {}));
            toData(11502, histReply(4, true, {Report{1, c.flags, "甲", 2, 0, 3}}));
        }
        row->dirty();
        zrtest::PumpFrames(1);
        EXPECT_EQ(c.buttons, shownButtons(row));
        // The same mask is worked out from the kind that the data settled on and the flags,
        // without a row. This ties what is drawn to the rule in buttonsOf().
        EXPECT_EQ(c.buttons, ZR_MailSubItem::buttonsOf(data()->queryMail(1)->mailType, c.flags));
    }
}

TEST_F(MailRowsTest, AFreedRowShowsNoButtonsAndKeepsItsText)
{
    // Kind 5 shows Reply and Delete, so the row has buttons to lose when it is freed.
    toData(11402, infoReply(2, true, {kindOf(4, 5)}));
    ZR_MailSubItem* row = rowFor<ZR_MailSubItem>(4);
    ASSERT_NE(nullptr, row);
    const std::string age = row->getTimeLabel()->getString();
    const float height = row->getRichBox()->getContentSize().height;
    EXPECT_NE(0, shownButtons(row));
    // Uid 0 frees the row. The redraw hides its buttons but leaves the age text and the text box
    // height from the last mail in place.
    row->setMailUid(0);
    row->dirty();
    zrtest::PumpFrames(1);
    EXPECT_EQ(0, shownButtons(row));
    EXPECT_EQ(age, row->getTimeLabel()->getString());
    EXPECT_EQ(height, row->getRichBox()->getContentSize().height);
}

TEST_F(MailRowsTest, AMailTallerThanItsAreaScrollsThereAndAShortOneHangsFromItsTop)
{
    ZR_MailSubItem* row = show(ZR_MailSubItem::create());
    ASSERT_NE(nullptr, row);
    RichBox* box = row->getRichBox();
    ASSERT_NE(nullptr, box);
    ASSERT_NE(nullptr, box->getParent());
    const CCSize area = box->getParent()->getContentSize();
    std::string tall;
    for (int i = 0; i < 8; ++i)
        tall += "主公在竞技场中表现出色，请收下奖励，明日再战。";

    // The text is set directly, so no mail is needed. Eight copies of the sentence are meant to
    // exceed the area: the box is then cut to the area's height, sits at y 0 and scrolls its
    // content inside.
    row->onSetRbfText(tall);
    EXPECT_EQ(1, box->getRbContent()->scrollable);
    EXPECT_FLOAT_EQ(area.height, box->getContentSize().height);
    EXPECT_FLOAT_EQ(0, box->getPositionY());
    EXPECT_GT(box->getMaxScroll(), 0);

    // The same row takes a short text next, so scrolling has to be switched off again. The box
    // shrinks to its text and moves up until y plus height equals the area's height, which puts
    // its top at the top of the area.
    row->onSetRbfText("正文");
    EXPECT_EQ(0, box->getRbContent()->scrollable);
    EXPECT_LT(box->getContentSize().height, area.height);
    EXPECT_FLOAT_EQ(area.height, box->getPositionY() + box->getContentSize().height);
}

TEST_F(MailRowsTest, TheAgeCountsLocalCalendarDays)
{
    // timegm() below reads its fields as UTC. With the local zone also UTC, the hour and minute of
    // each case are the row's local time.
    ScopedZone zone("UTC");
    struct tm at = {};
    at.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 2 is March. The day is far enough into the month that no case
    // crosses into another one.
    at.tm_mon = 2;
    at.tm_mday = 10;
    struct Case
    {
        const char* name;
        int hour, minute;  // local time now
        int ago;           // seconds since it was sent
        const char* text;
    };
    // Days are counted by date, not by 24 hours. At 01:30, two hours ago is 23:30 of the day
    // before, which already gives one day. At 01:00, 23 hours ago is 02:00 of the day before, also
    // one. At 12:00, three days and an hour ago is 11:00 three dates back. A mail sent later than
    // now counts as today.
    const Case cases[] = {
        {"2 hours ago, before midnight", 1, 30, 2 * 3600, "1天前"},
        {"23 hours ago, at 02:00 of the day before", 1, 0, 23 * 3600, "1天前"},
        {"30 minutes ago in the same hour", 14, 40, 30 * 60, "今天"},
        {"sent in the future", 14, 40, -600, "今天"},
        {"three days and an hour", 12, 0, 3 * 86400 + 3600, "3天前"},
    };
    toData(11402, infoReply(1, true, {kindOf(3, 1)}));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        at.tm_hour = c.hour;
        at.tm_min = c.minute;
        const unsigned int now = (unsigned int)timegm(&at);
        // The clock is set before rowFor(), because the row works out its age text while drawing
        // there.
        hubtest::setServerTime(now);
        Mail m = kindOf(3, 1);
        // Widened to a signed type so that a negative age simply adds: -600 puts the sending time
        // ten minutes after now.
        m.sendTime = (unsigned int)((long long)now - c.ago);
        toData(11402, infoReply(1, true, {m}));
        ZR_MailSubItem* row = rowFor<ZR_MailSubItem>(3);
        ASSERT_NE(nullptr, row);
        EXPECT_STREQ(c.text, row->getTimeLabel()->getString());
        row->removeFromParent();
    }
}

TEST_F(MailRowsTest, TheRowButtonsSendTheirRequests)
{
    // Uids 5 and 6 are mails in table 2, 8 is an arena report in table 4 and 9 a rob report in
    // table 5. The table matters because some of the requests below repeat it.
    toData(11402, infoReply(2, true, {kindOf(5, 3), kindOf(6, 1)}));
    toData(11502, histReply(4, true, {Report{8, 0xD0, "竞技对手", 4001, 0, 12}}));
    toData(11502, histReply(5, true, {Report{9, 0xA0, "夺宝对手", 5001, 0, 21100}}));
    // The handlers are called directly, so this covers the requests alone. Which buttons a kind
    // shows is checked in EachKindShowsItsButtons.
    rowFor<ZR_MailSubItem>(5)->OnClickAgree(nullptr);
    rowFor<ZR_MailSubItem>(5)->OnClickRefuse(nullptr);
    rowFor<ZR_MailSubItem>(6)->OnClickDelete(nullptr);
    rowFor<ZR_MailReportSubItem>(9)->OnClickReplay(nullptr);
    rowFor<ZR_MailReportSubItem>(8)->OnClickBeatBack(nullptr);
    rowFor<ZR_MailReportSubItem>(9)->OnClickBeatBack(nullptr);
    rowFor<ZR_MailReportSubItem>(77)->OnClickBeatBack(nullptr);  // held by no table: nothing
    fence();
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 05"}), sent(11440));
    // Refuse and delete share one request: the uid in eight bytes, high byte first, then table 2.
    // Agree sends only the uid.
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 05 02", "00 00 00 00 00 00 00 06 02"}), sent(11408));
    EXPECT_EQ((std::vector<std::string>{"00 00 00 00 00 00 00 09 05"}), sent(11520));
    // 4001 is 00 00 0F A1. Two FF bytes follow in place of the report's number 12, so the fight
    // does not depend on the rank in the report.
    EXPECT_EQ((std::vector<std::string>{"00 00 0F A1 FF FF"}), sent(10804)) << "the arena opponent, any rank";
    EXPECT_STREQ("竞技对手", ZR_DataPVPManager::getInstance()->getTarget()->getRoleName());
    // 5001 is 00 00 13 89 and item 21100 is 52 6C. There is one entry although beat-back was
    // called three times: the arena report used the other request and uid 77 sent nothing.
    EXPECT_EQ((std::vector<std::string>{"00 00 13 89 52 6C"}), sent(10915)) << "the rob opponent and the item";
}

TEST_F(MailRowsTest, TheLoadMoreRowShowsWithMailAndAsksByItsTable)
{
    ZR_MailSelectMore* more = show(ZR_MailSelectMore::create());
    ASSERT_NE(nullptr, more);
    ASSERT_NE(nullptr, more->getMoreButton());
    struct Case
    {
        int table;
        unsigned short request;
    };
    // Mail tables page with one request and report tables with another. Each round uses a table
    // that no earlier round filled, so the check for a hidden button starts from an empty table.
    for (const Case& c : {Case{1, 11430}, Case{3, 11430}, Case{4, 11510}, Case{5, 11510}})
    {
        SCOPED_TRACE(c.table);
        more->setCurrentTable(c.table);
        more->dirty();
        zrtest::PumpFrames(1);
        EXPECT_FALSE(gerscreens::shown(more->getMoreButton())) << "an empty table has no more";
        // Tables up to 3 are filled by the mail reply and the others by the history reply. Adding
        // the table to 30 keeps the uids apart, since the data keeps what earlier rounds loaded.
        if (c.table <= 3)
            toData(11402, infoReply(c.table, true, {kindOf(30 + c.table, 1)}));
        else
            toData(11502, histReply(c.table, true, {Report{30ull + c.table, 0x10, "甲", 1, 0, 1}}));
        more->dirty();
        zrtest::PumpFrames(1);
        EXPECT_TRUE(gerscreens::shown(more->getMoreButton()));
        // Each request number appears in two rounds, so only the increase is compared.
        const size_t before = sent(c.request).size();
        more->OnClickMore(nullptr, 0);
        fence();
        EXPECT_EQ(before + 1, sent(c.request).size());
    }
}

}  // namespace test_mail_rows
