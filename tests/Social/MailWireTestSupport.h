#ifndef ZR_TESTS_SOCIAL_MAIL_WIRE_TEST_SUPPORT_H
#define ZR_TESTS_SOCIAL_MAIL_WIRE_TEST_SUPPORT_H

// Mail and battle-report lists and the replies that carry them, written as
// wire bytes in hex text (core only: the fuzz seeds use it too).

#include <string>
#include <utility>
#include <vector>

#include "HexBytes.h"

namespace mailtest {

using zrtest::HexOf;
// Hex text in the one spelling the tests compare.
inline std::string hex(const std::string& text)
{
    return zrtest::ToHex(zrtest::HexBytes(text));
}

// A counted string as the wire carries it.
inline std::string str(const std::string& s)
{
    return HexOf(s.size(), 2) + " " + zrtest::ToHex(std::vector<unsigned char>(s.begin(), s.end()));
}

struct Mail
{
    unsigned long long uid = 0;
    int kind = 0;
    unsigned int roleId = 0;
    std::string name, content;
    unsigned int sendTime = 0;
    unsigned short templateId = 0;
    bool attachments = false;
    std::vector<std::pair<unsigned short, unsigned int>> items, generals;
};

inline std::string pairs(const std::vector<std::pair<unsigned short, unsigned int>>& list)
{
    std::string out = HexOf(list.size(), 2);
    for (const auto& p : list)
        out += " " + HexOf(p.first, 2) + " " + HexOf(p.second, 4);
    return out;
}

// One mail as the mail list carries it (no parameters).
inline std::string mailBytes(const Mail& m)
{
    std::string out = HexOf(m.uid, 8) + " " + HexOf(m.kind, 1) + " " + HexOf(m.roleId, 4) + " " + str(m.name) + " " +
                      str(m.content) + " " + HexOf(m.sendTime, 4) + " " + HexOf(m.templateId, 2) + " 00 00 ";
    if (!m.attachments)
        return out + "00 00";
    return out + "00 01 " + pairs(m.items) + " " + pairs(m.generals);
}

inline std::string mailList(const std::vector<Mail>& mails)
{
    std::string out = HexOf(mails.size(), 2);
    for (const Mail& m : mails)
        out += " " + mailBytes(m);
    return out;
}

struct Report
{
    unsigned long long uid = 0;
    unsigned char flags = 0;
    std::string name;
    unsigned int roleId = 0;
    unsigned int sendTime = 0;
    unsigned short value = 0;
};

inline std::string reportList(const std::vector<Report>& reports)
{
    std::string out = HexOf(reports.size(), 2);
    for (const Report& r : reports)
        out += " " + HexOf(r.uid, 8) + " " + HexOf(r.flags, 1) + " " + str(r.name) + " " + HexOf(r.roleId, 4) + " " +
               HexOf(r.sendTime, 4) + " " + HexOf(r.value, 2);
    return out;
}

// The unread counts as 11402, 11421 and 11431 end.
inline std::string counts(const std::vector<int>& n)
{
    std::string out = HexOf(n.size(), 2);
    for (int c : n)
        out += " " + HexOf(c, 1);
    return out;
}

// 11402 with result 1.
inline std::string infoReply(int table, bool clear, const std::vector<Mail>& mails,
                             const std::vector<int>& unread = {0, 0, 0, 0, 0})
{
    return "01 " + HexOf(table, 1) + " " + (clear ? "01 " : "00 ") + mailList(mails) + " " + counts(unread);
}

// 11502.
inline std::string histReply(int table, bool clear, const std::vector<Report>& reports, unsigned short unread = 0)
{
    return HexOf(table, 1) + " " + (clear ? "01 " : "00 ") + reportList(reports) + " " + HexOf(unread, 2);
}

}  // namespace mailtest

#endif
