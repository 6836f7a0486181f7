#ifndef __GERDATA_H__
#define __GERDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One owned general (the role's, or another player's in their views).
class GerData : public cocos2d::CCObject
{
public:
    GerData();
    virtual ~GerData();

    // The current attribute values (ZR_DestinyAttribute) the server last sent
    // for the detail screen; owned by the record.
    cocos2d::CCArray* getOnlineAttribute() { return m_pOnlineAttribute; }

    CC_SYNTHESIZE(unsigned long long, m_GerID, GerID);
    CC_SYNTHESIZE(unsigned short, m_GerTypeID, GerTypeID);
    // 0-9 plain, 10-19 god rank, from 20 saint rank; the last digit is the "+N".
    CC_SYNTHESIZE(unsigned short, m_GerQuallity, GerQuallity);
    CC_SYNTHESIZE(unsigned short, m_GerLevel, GerLevel);
    CC_SYNTHESIZE(unsigned int, m_GerAttack, GerAttack);
    CC_SYNTHESIZE(unsigned int, m_GerHpMax, GerHpMax);
    CC_SYNTHESIZE(unsigned long long, m_GerFightPower, GerFightPower);
    // Total experience.
    CC_SYNTHESIZE(unsigned long long, m_GerExp, GerExp);
    // Marked for the pending sell request.
    CC_SYNTHESIZE(bool, m_ReadyForSold, ReadyForSold);
    // Title (military rank) level.
    CC_SYNTHESIZE(unsigned short, m_GerLetterLevel, GerLetterLevel);

private:
    cocos2d::CCArray* m_pOnlineAttribute;
};

#endif
