#ifndef __GERLETTERDATA_H__
#define __GERLETTERDATA_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"

// One step of the title cost table: what the step from GerLetterLevel to the
// next title level costs and the role level it needs. The top level's entry
// has limit 0 and no costs.
class GerLetterData
{
public:
    GerLetterData() : m_GerLetterLevel(0), m_LevelUpLimitLevel(0) {}
    virtual ~GerLetterData() {}

    CC_SYNTHESIZE(unsigned short, m_GerLetterLevel, GerLetterLevel);
    CC_SYNTHESIZE(unsigned short, m_LevelUpLimitLevel, LevelUpLimitLevel);

    // Item template ids and counts; position k of one belongs to position k of the other.
    std::vector<unsigned short> CostItemTypeIDs;
    std::vector<unsigned int> CostItemNums;
};

// One level of the title rank table: its rank name and the bonuses reached
// at it (totals over this and the earlier levels, in hundredths of a percent).
class GerLetterExData
{
public:
    GerLetterExData() : m_GerLetterLevel(0) {}
    virtual ~GerLetterExData() {}

    CC_SYNTHESIZE(unsigned short, m_GerLetterLevel, GerLetterLevel);
    virtual std::string getRankName() const { return m_RankName; }
    virtual void setRankName(std::string name) { m_RankName = name; }

    // Attribute types and their values; position k of one belongs to position k of the other.
    std::vector<unsigned short> AddAttrTypes;
    std::vector<unsigned short> AddAttrValues;

private:
    std::string m_RankName;
};

#endif
