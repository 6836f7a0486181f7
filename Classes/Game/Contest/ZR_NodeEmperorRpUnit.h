#ifndef __ZR_NODEEMPERORRPUNIT_H__
#define __ZR_NODEEMPERORRPUNIT_H__

#include "Game/Contest/ZR_FightRowCell.h"

// A row of the emperor contest's fight lists: a fight (ZR_EmperorLiveData) or a text line.
class ZR_NodeEmperorRpUnit : public ZR_FightRowCell
{
public:
    // Autoreleased; null when the row cannot be made.
    static ZR_NodeEmperorRpUnit* create(cocos2d::CCObject* object);

    virtual bool init(cocos2d::CCObject* object);
    virtual void onClickReport(cocos2d::CCObject* sender);

protected:
    ZR_NodeEmperorRpUnit() {}
    virtual bool isRecord(cocos2d::CCObject* object);
    virtual std::string attackerOf(cocos2d::CCObject* record);
    virtual std::string defenderOf(cocos2d::CCObject* record);
    virtual std::string winnerOf(cocos2d::CCObject* record);
    virtual bool isNew(cocos2d::CCObject* record);
    virtual void setOld(cocos2d::CCObject* record);
};

#endif
