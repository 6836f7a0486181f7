#ifndef __ZR_GERQUALITYCOSTSPECIALTEMPLETE_H__
#define __ZR_GERQUALITYCOSTSPECIALTEMPLETE_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One item an ascension costs.
class ZR_GerQualityCostSpecialTempleteValue : public cocos2d::CCObject
{
public:
    ZR_GerQualityCostSpecialTempleteValue() : m_ItemTypeID(0), m_Num(0) {}

    CC_SYNTHESIZE(unsigned short, m_ItemTypeID, ItemTypeID);
    CC_SYNTHESIZE(unsigned int, m_Num, Num);
};

// One god or saint ascension cost entry, named by a template's RankGodID or
// RankSaintID.
class ZR_GerQualityCostSpecialTemplete : public cocos2d::CCObject
{
public:
    ZR_GerQualityCostSpecialTemplete();
    virtual ~ZR_GerQualityCostSpecialTemplete();

    CC_SYNTHESIZE(unsigned short, m_CostID, CostID);
    // The items (ZR_GerQualityCostSpecialTempleteValue) in file order; owned.
    cocos2d::CCArray* getCostArray() { return m_pCostArray; }

private:
    cocos2d::CCArray* m_pCostArray;
};

#endif
