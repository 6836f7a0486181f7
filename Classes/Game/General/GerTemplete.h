#ifndef __GERTEMPLETE_H__
#define __GERTEMPLETE_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; }

// One general type of the general table.
class GerTemplete : public cocos2d::CCObject
{
public:
    enum { kSkillSlots = 7, kDestinySlots = 5 };

    GerTemplete();
    virtual ~GerTemplete();

    CC_SYNTHESIZE(unsigned short, m_GerTypeID, GerTypeID);
    CC_SYNTHESIZE(unsigned char, m_GerStar, GerStar);
    CC_SYNTHESIZE(unsigned char, m_GerKingdom, GerKingdom);
    CC_SYNTHESIZE(int, m_GerCost, GerCost);
    // Base attack and HP: level 1, quality 0.
    CC_SYNTHESIZE(unsigned int, m_GerAttack, GerAttack);
    CC_SYNTHESIZE(unsigned int, m_GerHpMax, GerHpMax);
    // Ascension cost entries (ZR_GerQualityCostSpecialTemplete ids) from
    // quality 9 (god) and 19 (saint).
    CC_SYNTHESIZE(unsigned short, m_RankGodID, RankGodID);
    CC_SYNTHESIZE(unsigned short, m_RankSaintID, RankSaintID);
    // The two star-slot tables.
    CC_SYNTHESIZE(unsigned short, m_SuperGer, SuperGer);
    CC_SYNTHESIZE(unsigned short, m_SuperGer2, SuperGer2);
    // Nodes of the title cost table and of the title rank table.
    CC_SYNTHESIZE(unsigned short, m_GerLetter, GerLetter);
    CC_SYNTHESIZE(unsigned short, m_GerLetter2, GerLetter2);

    // Skill ids of slots 0-6 (0: empty; 0 outside the slots).
    int getSkillIDByIndex(int index) const;
    void setSkillIDByIndex(int index, int skillID);
    // Destiny ids of slots 0-4 (0: empty; 0 outside the slots).
    int getDestinyByIndex(int index) const;
    void setDestinyByindex(int index, int destinyID);

    // Texts owned by the template.
    const char* getGerName() const { return m_name.c_str(); }
    void setGerName(const char* name) { m_name = name ? name : ""; }
    // Face image of the icons.
    const char* getGerFace() const { return m_face.c_str(); }
    void setGerFace(const char* face) { m_face = face ? face : ""; }
    // Card image of the cards.
    const char* getGerCard() const { return m_card.c_str(); }
    void setGerCard(const char* card) { m_card = card ? card : ""; }
    const char* getGerDescription() const { return m_description.c_str(); }
    void setGerDescription(const char* text) { m_description = text ? text : ""; }

    // The talents (ZR_DestinyAttribute) in file order; owned by the template.
    cocos2d::CCArray* getTalentList() { return m_pTalentList; }

private:
    int m_skills[kSkillSlots];
    int m_destinies[kDestinySlots];
    std::string m_name;
    std::string m_face;
    std::string m_card;
    std::string m_description;
    cocos2d::CCArray* m_pTalentList;
};

#endif
