/*
 * Sets up and tears down one row of the general table, and guards its two fixed slot arrays.
 * Setters drop an index outside the array and getters answer 0 for it, the same value as an empty
 * slot, so callers need no range check of their own.
 */
#include "GerTemplete.h"

#include "cocoa/CCArray.h"

GerTemplete::GerTemplete()
    : m_GerTypeID(0)
    , m_GerStar(0)
    , m_GerKingdom(0)
    , m_GerCost(0)
    , m_GerAttack(0)
    , m_GerHpMax(0)
    , m_RankGodID(0)
    , m_RankSaintID(0)
    , m_SuperGer(0)
    , m_SuperGer2(0)
    , m_GerLetter(0)
    , m_GerLetter2(0)
    , m_pTalentList(new cocos2d::CCArray())
{
    // The array comes from plain new, so init() must run before the first talent is added.
    m_pTalentList->init();
    for (int i = 0; i < kSkillSlots; ++i)
        m_skills[i] = 0;
    for (int i = 0; i < kDestinySlots; ++i)
        m_destinies[i] = 0;
}

GerTemplete::~GerTemplete()
{
    m_pTalentList->release();
}

int GerTemplete::getSkillIDByIndex(int index) const
{
    return index >= 0 && index < kSkillSlots ? m_skills[index] : 0;
}

void GerTemplete::setSkillIDByIndex(int index, int skillID)
{
    if (index >= 0 && index < kSkillSlots)
        m_skills[index] = skillID;
}

int GerTemplete::getDestinyByIndex(int index) const
{
    return index >= 0 && index < kDestinySlots ? m_destinies[index] : 0;
}

void GerTemplete::setDestinyByindex(int index, int destinyID)
{
    if (index >= 0 && index < kDestinySlots)
        m_destinies[index] = destinyID;
}
