/*
 * Creates the array of cost items together with the entry and releases it in the destructor.
 */
#include "ZR_GerQualityCostSpecialTemplete.h"

#include "cocoa/CCArray.h"

ZR_GerQualityCostSpecialTemplete::ZR_GerQualityCostSpecialTemplete()
    : m_CostID(0)
    , m_pCostArray(new cocos2d::CCArray())
{
    m_pCostArray->init();
}

ZR_GerQualityCostSpecialTemplete::~ZR_GerQualityCostSpecialTemplete()
{
    m_pCostArray->release();
}
