#include "ZR_EventData2.h"

ZR_EventData2::ZR_EventData2()
    : m_nBeginTime(0)
    , m_LastFightResult(0)
    , m_IsHaveSyccReward(0)
{
}
