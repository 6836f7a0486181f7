#include "ZR_EventData.h"

#include "cocoa/CCArray.h"

USING_NS_CC;

ZR_EventLastReport::ZR_EventLastReport()
    : m_pHuaInfoList(CCArray::create())
    , m_pLuckyRoleList(CCArray::create())
    , m_BossLevel(0)
    , m_InterValSec(0)
    , m_BossMaxHp(0)
{
    m_pHuaInfoList->retain();
    m_pLuckyRoleList->retain();
}

ZR_EventLastReport::~ZR_EventLastReport()
{
    CC_SAFE_RELEASE(m_pHuaInfoList);
    CC_SAFE_RELEASE(m_pLuckyRoleList);
}

ZR_EventData::ZR_EventData()
    : m_pHarmList(CCArray::create())
    , m_pLastReport(new ZR_EventLastReport())
    , m_EventID(0)
    , m_bIsOpen(false)
    , m_bIsOfflinePlay(false)
    , m_MaxHp(0)
    , m_bossLevel(0)
    , m_bIsBuffed(false)
    , m_BuffNum(0)
    , m_BuffNumYuanJun(0)
    , m_CurHp(0)
    , m_CurHarm(0)
    , m_CurRank(0)
    , m_RebornTime(0)
    , m_CurSaveInfoID(0)
    , m_nBeginTime(0)
{
    m_pHarmList->retain();
}

ZR_EventData::~ZR_EventData()
{
    CC_SAFE_RELEASE(m_pHarmList);
    delete m_pLastReport;
}

void ZR_EventData::setIsOfflinePlay(bool offline)
{
    m_BuffNumYuanJun = offline ? 100 : 0;
    m_bIsOfflinePlay = offline;
}

std::string ZR_EventData::rankFileName() const
{
    return std::string();
}

void ZR_EventData::loadRank()
{
}

void ZR_EventData::loadLastReport(xmlNode*)
{
}

void ZR_EventData::saveRank()
{
}
