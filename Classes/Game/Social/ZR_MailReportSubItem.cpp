/*
 * Builds the battle-report row by overwriting the layout path set in the base constructor, before
 * init() runs.
 */
#include "ZR_MailReportSubItem.h"

ZR_MailReportSubItem::ZR_MailReportSubItem()
{
    setWndccb("ccbfiles/obj_battlemail_type_1.ccbi");
}

ZR_MailReportSubItem* ZR_MailReportSubItem::create()
{
    ZR_MailReportSubItem* row = new ZR_MailReportSubItem();
    if (row->init())
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}
