#ifndef __ZR_DESTINYATTRIBUTE_H__
#define __ZR_DESTINYATTRIBUTE_H__

#include <string>

#include "cocoa/CCObject.h"

// One attribute bonus: a type, an amount and the type's display name.
// Used for destiny bonuses, template talents and a general's current values.
class ZR_DestinyAttribute : public cocos2d::CCObject
{
public:
    ZR_DestinyAttribute() : m_Type(0), m_Value(0.0f) {}
    // An autoreleased record.
    static ZR_DestinyAttribute* create(int type, float value);

    // Display name of the type; "" until it is looked up.
    const char* getName() const { return m_name.c_str(); }
    void setName(const char* name) { m_name = name ? name : ""; }

    CC_SYNTHESIZE(int, m_Type, Type);
    CC_SYNTHESIZE(float, m_Value, Value);

private:
    std::string m_name;
};

#endif
