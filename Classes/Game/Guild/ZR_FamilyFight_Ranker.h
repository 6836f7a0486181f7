#ifndef __ZR_FAMILYFIGHT_RANKER_H__
#define __ZR_FAMILYFIGHT_RANKER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }
class SerBuffer;

// One guild of the all-zone guild ranking.
class ZR_FamilyFight_Ranker : public cocos2d::CCObject
{
public:
    ZR_FamilyFight_Ranker() : m_FamilyID(0), m_ServerID(0), m_Level(0), m_Rank(0) {}

    // Reads one record (family id, server id, level, rank, family name, owner
    // name) at the buffer's position; autoreleased, null when it is cut short.
    static ZR_FamilyFight_Ranker* create(SerBuffer* buffer);
    // Reads the ranking reply's count and records, each put at the front of
    // `list` (the last record read comes first); stops at the first record
    // that is cut short. The number of records read.
    static unsigned int readList(SerBuffer* buffer, cocos2d::CCArray* list, unsigned short* count = nullptr);

    CC_SYNTHESIZE(unsigned int, m_FamilyID, FamilyID);
    CC_SYNTHESIZE(unsigned short, m_ServerID, ServerID);
    CC_SYNTHESIZE(unsigned short, m_Level, Level);
    CC_SYNTHESIZE(unsigned int, m_Rank, Rank);

    const char* getFamilyName() const { return m_FamilyName.c_str(); }
    void setFamilyName(const char* name) { m_FamilyName = name ? name : ""; }
    const char* getOwnerName() const { return m_OwnerName.c_str(); }
    void setOwnerName(const char* name) { m_OwnerName = name ? name : ""; }

private:
    std::string m_FamilyName;
    std::string m_OwnerName;
};

#endif
