#include "ZR_PvpTable.h"

ZR_PvpTable* ZR_PvpTable::create(bool fromReport)
{
    ZR_PvpTable* table = new ZR_PvpTable();
    if (table->init(fromReport))
    {
        table->autorelease();
        return table;
    }
    delete table;
    return nullptr;
}

bool ZR_PvpTable::init(bool)
{
    return CCLayer::init();
}
