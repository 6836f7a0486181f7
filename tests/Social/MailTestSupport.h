#ifndef ZR_TESTS_SOCIAL_MAIL_TEST_SUPPORT_H
#define ZR_TESTS_SOCIAL_MAIL_TEST_SUPPORT_H

// The mail data, its rows and windows from their shipped layouts on the phone
// stage: mail and report lists written as wire bytes, replies handed to the
// owners as the dispatcher does, and the frames the loopback server got.

#include <map>
#include <string>
#include <vector>

#include "../Arena/ArenaTabTestSupport.h"

#include "MailWireTestSupport.h"

#include "Game/Social/ZR_MailData.h"

namespace mailtest {

inline std::vector<unsigned long long> uids(int table)
{
    std::vector<unsigned long long> out;
    for (const sMailCell* cell : ZR_MailData::getInstance()->getMails(table))
        out.push_back(cell->mailUid);
    return out;
}

class MailTest : public arenatab::ArenaTabTest
{
protected:
    ZR_MailData* data() { return ZR_MailData::getInstance(); }
    // A reply handed to the mail data alone.
    void toData(unsigned short id, const std::string& payload) { reply(id, payload, data()); }
};

}  // namespace mailtest

#endif
