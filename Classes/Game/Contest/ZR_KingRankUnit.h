/*
 * Holds one ranking row's name, total and three round scores behind plain getters and setters; the
 * numbers are stored unchecked, so keeping them in range is up to the caller.
 */
#ifndef __ZR_KINGRANKUNIT_H__
#define __ZR_KINGRANKUNIT_H__

#include <string>

#include "cocoa/CCObject.h"

// One row of a king contest ranking. A round score not sent is -1.
class ZR_KingRankUnit : public cocos2d::CCObject
{
public:
    ZR_KingRankUnit() : m_ToatlScore(0), m_Score1(-1), m_Score2(-1), m_Score3(-1) {}

    virtual unsigned int getToatlScore() const { return m_ToatlScore; }
    virtual void setToatlScore(unsigned int v) { m_ToatlScore = v; }
    virtual short getScore1() const { return m_Score1; }
    virtual void setScore1(short v) { m_Score1 = v; }
    virtual short getScore2() const { return m_Score2; }
    virtual void setScore2(short v) { m_Score2 = v; }
    virtual short getScore3() const { return m_Score3; }
    virtual void setScore3(short v) { m_Score3 = v; }

    const char* getName() const { return m_Name.c_str(); }
    // A null name is stored as empty, as std::string cannot take a null pointer. Setting a name
    // can invalidate a pointer got from getName earlier.
    void setName(const char* v) { m_Name = v ? v : ""; }

private:
    std::string m_Name;
    unsigned int m_ToatlScore;
    short m_Score1;
    short m_Score2;
    short m_Score3;
};

#endif
