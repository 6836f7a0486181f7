#ifndef __ZR_DESTINYDATA_H__
#define __ZR_DESTINYDATA_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One destiny (bond) of the destiny table. Type 1 names general types in its
// needs, any other type item types. It holds when all four needs are present,
// or when any one of the four need-list ids is.
class ZR_DestinyData : public cocos2d::CCObject
{
public:
    ZR_DestinyData();
    virtual ~ZR_DestinyData();

    const char* getDestinyName() const { return m_name.c_str(); }
    void setDestinyName(const char* name) { m_name = name ? name : ""; }
    // The bonuses (ZR_DestinyAttribute) in file order; owned by the destiny.
    cocos2d::CCArray* getDestinyAttributeArray() { return m_pAttributes; }

    CC_SYNTHESIZE(int, m_DestinyID, DestinyID);
    CC_SYNTHESIZE(int, m_DestinyType, DestinyType);
    CC_SYNTHESIZE(int, m_DestinyNeed1, DestinyNeed1);
    CC_SYNTHESIZE(int, m_DestinyNeed2, DestinyNeed2);
    CC_SYNTHESIZE(int, m_DestinyNeed3, DestinyNeed3);
    CC_SYNTHESIZE(int, m_DestinyNeed4, DestinyNeed4);
    CC_SYNTHESIZE(int, m_destinyNeedlist1, destinyNeedlist1);
    CC_SYNTHESIZE(int, m_destinyNeedlist2, destinyNeedlist2);
    CC_SYNTHESIZE(int, m_destinyNeedlist3, destinyNeedlist3);
    CC_SYNTHESIZE(int, m_destinyNeedlist4, destinyNeedlist4);

private:
    std::string m_name;
    cocos2d::CCArray* m_pAttributes;
};

#endif
