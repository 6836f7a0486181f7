#ifndef __ZR_LAYERRPUNIT_H__
#define __ZR_LAYERRPUNIT_H__

#include "Game/Contest/ZR_FightRowCell.h"

// A row of the king contest's fight lists: a fight (ZR_KingFightUnit) or a text line.
class ZR_LayerRpUnit : public ZR_FightRowCell
{
public:
    // Autoreleased; null when the row cannot be made.
    static ZR_LayerRpUnit* create(cocos2d::CCObject* object);

    virtual bool init(cocos2d::CCObject* object);
    virtual void onClickReport(cocos2d::CCObject* sender);
    // Turns the cell into the row for another object.
    void reset(cocos2d::CCObject* object);
protected:
    ZR_LayerRpUnit() {}
    virtual bool isRecord(cocos2d::CCObject* object);
    virtual std::string attackerOf(cocos2d::CCObject* record);
    virtual std::string defenderOf(cocos2d::CCObject* record);
    virtual std::string winnerOf(cocos2d::CCObject* record);
    virtual bool isNew(cocos2d::CCObject* record);
    virtual void setOld(cocos2d::CCObject* record);
};

#endif
