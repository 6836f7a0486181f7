#include "ZR_EventData.h"

ZR_EventData::ZR_EventData()
    : m_bIsOpen(false)
    , m_nBeginTime(0)
{
}
