#ifndef __ZR_MAILREPORTSUBITEM_H__
#define __ZR_MAILREPORTSUBITEM_H__

#include "Game/Social/ZR_MailSubItem.h"

// The battle-report row: the mail row over the report layout.
class ZR_MailReportSubItem : public ZR_MailSubItem
{
public:
    // Autoreleased; null when it cannot be built.
    static ZR_MailReportSubItem* create();

protected:
    ZR_MailReportSubItem();
};

#endif
