/*
 * Carries the result of a single fight as a reference-counted cocos2d object. The setters store
 * values unchecked, and the two name setters copy their text. A new object has empty names, zero
 * numbers and a cleared new-flag until its creator fills it.
 */
#ifndef __ZR_EMPERORLIVEDATA_H__
#define __ZR_EMPERORLIVEDATA_H__

#include <string>

#include "cocoa/CCObject.h"

// One fight of an emperor contest match, from the live push or a replay list.
class ZR_EmperorLiveData : public cocos2d::CCObject
{
public:
    ZR_EmperorLiveData() : m_IsWin(0), m_Pos(0), m_lround(0), m_FightReplayUID(0), m_IsNew(false) {}

    // The pointer leads into this object's own string, so it holds only until the next
    // setAttackName or the object's destruction.
    const char* getAttackName() const { return m_attackName.c_str(); }
    // A null name is stored as an empty one, since assigning a null pointer to std::string is
    // undefined.
    void setAttackName(const char* v) { m_attackName = v ? v : ""; }
    const char* getDefineName() const { return m_defineName.c_str(); }
    void setDefineName(const char* v) { m_defineName = v ? v : ""; }

    // 1: the attacker won; anything else the defender.
    virtual unsigned char getIsWin() const { return m_IsWin; }
    virtual void setIsWin(unsigned char v) { m_IsWin = v; }
    virtual unsigned char getPos() const { return m_Pos; }
    virtual void setPos(unsigned char v) { m_Pos = v; }
    virtual unsigned char getlround() const { return m_lround; }
    virtual void setlround(unsigned char v) { m_lround = v; }
    virtual unsigned long long getFightReplayUID() const { return m_FightReplayUID; }
    virtual void setFightReplayUID(unsigned long long v) { m_FightReplayUID = v; }
    virtual bool getIsNew() const { return m_IsNew; }
    virtual void setIsNew(bool v) { m_IsNew = v; }

private:
    std::string m_attackName;
    std::string m_defineName;
    unsigned char m_IsWin;
    unsigned char m_Pos;
    unsigned char m_lround;
    unsigned long long m_FightReplayUID;
    bool m_IsNew;
};

#endif
