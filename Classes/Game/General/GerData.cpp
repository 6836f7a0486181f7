/*
 * Starts a general's record at zero and holds its attribute array by the single reference from
 * new, given back in the destructor.
 */
#include "GerData.h"

#include "cocoa/CCArray.h"

GerData::GerData()
    : m_GerID(0)
    , m_GerTypeID(0)
    , m_GerQuallity(0)
    , m_GerLevel(0)
    , m_GerAttack(0)
    , m_GerHpMax(0)
    , m_GerFightPower(0)
    , m_GerExp(0)
    , m_ReadyForSold(false)
    , m_GerLetterLevel(0)
    , m_pOnlineAttribute(new cocos2d::CCArray())
{
    m_pOnlineAttribute->init();
}

GerData::~GerData()
{
    m_pOnlineAttribute->release();
}
