#include "ZR_ServerList.h"

ZR_ServerList* ZR_ServerList::s_pInstance = nullptr;
unsigned short ZR_ServerList::m_nSelectServerid = 0;

ZR_ServerList* ZR_ServerList::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_ServerList();
    return s_pInstance;
}

void ZR_ServerList::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ServerList* list = s_pInstance;
        s_pInstance = nullptr;
        list->release();
    }
}

ZR_ServerList::ZR_ServerList()
    : m_lTimeStamp(0)
{
}

std::string ZR_ServerList::getNowServerName() const
{
    // The server records are not kept yet, so the chosen id is never listed.
    return " ";
}
