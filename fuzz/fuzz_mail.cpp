// Mail and battle-report replies that carry lists: the first byte picks the
// reply (modulo 6: 11402, 11431, 11502, 11511, 11421, 11531), the rest is its
// payload, handed to the mail data as the dispatcher hands a reply; then every
// table's text is built as the rows build it.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "SocketResponse.h"

#include "Game/Social/ZR_MailData.h"
#include "Game/Window/ZR_Message.h"
#include "Game/Window/ZR_MessageSink.h"

namespace {

// The smallest records on the wire (empty strings, no parameters, no attachments).
const size_t kMailSize = 27;
const size_t kReportSize = 21;

const unsigned short kReplies[] = {11402, 11431, 11502, 11511, 11421, 11531};

ZR_MessageSink g_quiet;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65000)
        return 0;
    ZR_Message::setSink(&g_quiet);
    ZR_MailData* mail = ZR_MailData::getInstance();
    const unsigned short id = kReplies[data[0] % 6];
    std::vector<char> body = {0, (char)(id >> 8), (char)(id & 0xFF)};
    body.insert(body.end(), data + 1, data + size);

    cocos2d::extension::SocketResponse* response = new cocos2d::extension::SocketResponse(nullptr);
    response->setResponseData(body.data(), (unsigned int)body.size());
    mail->onServerMsgRecv(nullptr, response);
    response->release();

    size_t records = 0;
    for (int table = 1; table <= ZR_MailData::kTables; ++table)
    {
        const std::vector<sMailCell*>& cells = mail->getMails(table);
        for (size_t i = 0; i < cells.size(); ++i)
        {
            // Kept largest id first, each id once.
            if (i > 0 && cells[i - 1]->mailUid <= cells[i]->mailUid)
                abort();
            if (mail->queryMailRbfContent((long long)cells[i]->mailUid).size() > 65536)
                abort();
        }
        records += cells.size();
    }
    // Only whole records are kept.
    if (records * (id == 11502 || id == 11511 ? kReportSize : kMailSize) > size)
        abort();
    ZR_MailData::destroyInstance();
    zrfuzz::Drain();
    return 0;
}
