/*
 * Adapts one-on-one matches to the rows of ZR_FightRowCell. init passes the object to the
 * inherited build, and the small virtual methods answer questions about a match: who fought, who
 * won, whether it is new. isRecord tells a match from a text line; the others cast without a
 * check, so they need an object that passed it. A tap on the report asks for the replay of the
 * match's first game.
 */
#include "ZR_NodeOnesRpUnit.h"

#include "Game/CrossServer/ZR_OnesData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;

ZR_NodeOnesRpUnit* ZR_NodeOnesRpUnit::create(CCObject* object)
{
    ZR_NodeOnesRpUnit* row = new ZR_NodeOnesRpUnit();
    if (row->init(object))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_NodeOnesRpUnit::init(CCObject* object)
{
    if (!CCLayer::init())
        return false;
    return build(object);
}

bool ZR_NodeOnesRpUnit::isRecord(CCObject* object)
{
    // A null object also counts as no record.
    return dynamic_cast<ZR_OnesRec*>(object) != nullptr;
}

std::string ZR_NodeOnesRpUnit::attackerOf(CCObject* record)
{
    return static_cast<ZR_OnesRec*>(record)->getAtk()->getName();
}

std::string ZR_NodeOnesRpUnit::defenderOf(CCObject* record)
{
    return static_cast<ZR_OnesRec*>(record)->getDef()->getName();
}

std::string ZR_NodeOnesRpUnit::winnerOf(CCObject* record)
{
    // The higher win count decides: 2 to 1 names the attacker, 1 to 2 the defender.
    ZR_OnesRec* rec = static_cast<ZR_OnesRec*>(record);
    // A tie names the defender.
    return rec->getAtk()->getWinCount() > rec->getDef()->getWinCount() ? rec->getAtk()->getName()
                                                                       : rec->getDef()->getName();
}

bool ZR_NodeOnesRpUnit::isNew(CCObject* record)
{
    return static_cast<ZR_OnesRec*>(record)->getIsNew();
}

void ZR_NodeOnesRpUnit::setOld(CCObject* record)
{
    // The flag lives in the record, not in the row, so another row made from the same record sees
    // it as old too.
    static_cast<ZR_OnesRec*>(record)->setIsNew(false);
}

void ZR_NodeOnesRpUnit::onClickReport(CCObject*)
{
    // The checked cast also stops a tap on a row that holds no match.
    ZR_OnesRec* rec = dynamic_cast<ZR_OnesRec*>(getRecord());
    // A match without games has nothing to replay.
    if (!rec || rec->getReplayList()->count() == 0)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 60);
    ZR_OnesData* ones = ZR_OnesData::getInstance();
    ones->setAtkName(rec->getAtk()->getName());
    ones->setDefName(rec->getDef()->getName());
    // Index 0 exists because an empty list has returned above.
    ZR_OnesReplayUint* first = static_cast<ZR_OnesReplayUint*>(rec->getReplayList()->objectAtIndex(0));
    // m_IsPre is read at the tap, so setIsPre still counts after create.
    ones->cs_cross_replay(first->getRelayID(), m_IsPre ? 1 : 0);
}
