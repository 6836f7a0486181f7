#ifndef __ZR_CALLGENERALDATA_H__
#define __ZR_CALLGENERALDATA_H__

#include "cocoa/CCObject.h"

// Kind of a card-draw card; on the wire 3, 4 and 5 stand for amounts of gold,
// coin and reputation and are stored as item cards.
enum vqCardType
{
    kCardTypeNone = 0,
    kCardTypeGeneral = 1,
    kCardTypeItem = 2,
    kCardTypeGold = 3,
    kCardTypeCoin = 4,
    kCardTypeReputation = 5
};

// One card of the card draw: a general or an amount of an item.
class sCallGeneralCard : public cocos2d::CCObject
{
public:
    sCallGeneralCard() : m_type(kCardTypeNone), m_ID(0), m_Num(0), m_Pos(0), m_IsTaked(false) {}

    virtual vqCardType getType() { return m_type; }
    virtual void setType(vqCardType type) { m_type = type; }
    // General type id or item template id; 0 marks an empty slot.
    virtual unsigned int getID() { return m_ID; }
    virtual void setID(unsigned int id) { m_ID = id; }
    // The amount (1 for a general).
    virtual unsigned int getNum() { return m_Num; }
    virtual void setNum(unsigned int num) { m_Num = num; }
    virtual unsigned char getPos() { return m_Pos; }
    virtual void setPos(unsigned char pos) { m_Pos = pos; }
    virtual bool getIsTaked() { return m_IsTaked; }
    virtual void setIsTaked(bool taked) { m_IsTaked = taked; }

private:
    vqCardType m_type;
    unsigned int m_ID;
    unsigned int m_Num;
    unsigned char m_Pos;
    bool m_IsTaked;
};

// The card draw's data.
class ZR_CallGeneralData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_CallGeneralData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Fills the card from a wire kind (1 to 5) and value; any other kind
    // leaves the card as it is.
    static void convertDataToCard(sCallGeneralCard* card, vqCardType kind, unsigned int value);

protected:
    ZR_CallGeneralData();
    virtual ~ZR_CallGeneralData();

private:
    static ZR_CallGeneralData* s_pInstance;
};

#endif
