#ifndef __GERTEMPLETE_H__
#define __GERTEMPLETE_H__

#include <string>

#include "cocoa/CCObject.h"

// One general type of the general table.
class GerTemplete : public cocos2d::CCObject
{
public:
    GerTemplete();
    CC_SYNTHESIZE(unsigned short, m_GerTypeID, GerTypeID);
    CC_SYNTHESIZE(unsigned char, m_GerStar, GerStar);
    CC_SYNTHESIZE(unsigned char, m_GerKingdom, GerKingdom);
    CC_SYNTHESIZE(int, m_GerCost, GerCost);
    CC_SYNTHESIZE(unsigned int, m_GerAttack, GerAttack);
    CC_SYNTHESIZE(unsigned int, m_GerHpMax, GerHpMax);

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

private:
    std::string m_name;
    std::string m_face;
    std::string m_card;
    std::string m_description;
};

#endif
