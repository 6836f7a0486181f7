/*
 * Starts a destiny with zero ids and needs and an empty bonus array, which the destiny creates
 * itself and releases together with its bonuses.
 */
#include "ZR_DestinyData.h"

#include "cocoa/CCArray.h"

ZR_DestinyData::ZR_DestinyData()
    : m_DestinyID(0)
    , m_DestinyType(0)
    , m_DestinyNeed1(0)
    , m_DestinyNeed2(0)
    , m_DestinyNeed3(0)
    , m_DestinyNeed4(0)
    , m_destinyNeedlist1(0)
    , m_destinyNeedlist2(0)
    , m_destinyNeedlist3(0)
    , m_destinyNeedlist4(0)
    , m_pAttributes(new cocos2d::CCArray())
{
    m_pAttributes->init();
}

ZR_DestinyData::~ZR_DestinyData()
{
    m_pAttributes->removeAllObjects();
    m_pAttributes->release();
}
