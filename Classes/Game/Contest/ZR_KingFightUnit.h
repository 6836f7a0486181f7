/*
 * Carries one king contest fight, filled by the data manager from a push or a report page. Stage
 * and winner share the single type byte, so setType changes both at once.
 */
#ifndef __ZR_KINGFIGHTUNIT_H__
#define __ZR_KINGFIGHTUNIT_H__

#include <string>

#include "cocoa/CCObject.h"

// One fight of the king contest. Type: bits 0 to 6 the stage exponent, bit 7
// set when the attacker won.
class ZR_KingFightUnit : public cocos2d::CCObject
{
public:
    ZR_KingFightUnit() : m_Type(0), m_FightReplayUID(0), m_IsNew(false) {}

    virtual unsigned char getType() const { return m_Type; }
    virtual void setType(unsigned char v) { m_Type = v; }
    virtual unsigned long long getFightReplayUID() const { return m_FightReplayUID; }
    virtual void setFightReplayUID(unsigned long long v) { m_FightReplayUID = v; }
    virtual bool getIsNew() const { return m_IsNew; }
    virtual void setIsNew(bool v) { m_IsNew = v; }

    // Points into the fight's own string, so it is valid only until the name is set again or the
    // fight is destroyed; copy it to keep it longer.
    const char* getAttackName() const { return m_AttackName.c_str(); }
    void setAttackName(const char* v) { m_AttackName = v ? v : ""; }
    const char* getDefenderName() const { return m_DefenderName.c_str(); }
    void setDefenderName(const char* v) { m_DefenderName = v ? v : ""; }

private:
    std::string m_AttackName;
    std::string m_DefenderName;
    unsigned char m_Type;
    unsigned long long m_FightReplayUID;
    bool m_IsNew;
};

#endif
