#ifndef __ZR_NODEONESRPUNIT_H__
#define __ZR_NODEONESRPUNIT_H__

#include "Game/Contest/ZR_FightRowCell.h"

// A row of the one-on-one lists: a match (ZR_OnesRec) or a text line.
class ZR_NodeOnesRpUnit : public ZR_FightRowCell
{
public:
    // Autoreleased; null when the row cannot be made.
    static ZR_NodeOnesRpUnit* create(cocos2d::CCObject* object);

    // The row belongs to the preliminary: its replay asks for a preliminary game.
    virtual bool getIsPre() const { return m_IsPre; }
    virtual void setIsPre(bool v) { m_IsPre = v; }
    virtual bool init(cocos2d::CCObject* object);
    virtual void onClickReport(cocos2d::CCObject* sender);

protected:
    ZR_NodeOnesRpUnit() : m_IsPre(false) {}
    virtual bool isRecord(cocos2d::CCObject* object);
    virtual std::string attackerOf(cocos2d::CCObject* record);
    virtual std::string defenderOf(cocos2d::CCObject* record);
    virtual std::string winnerOf(cocos2d::CCObject* record);
    virtual bool isNew(cocos2d::CCObject* record);
    virtual void setOld(cocos2d::CCObject* record);

private:
    bool m_IsPre;
};

#endif
