/*
 * Fills a shared fight row with emperor contest records, read through casts to ZR_EmperorLiveData.
 * create() runs init(), which passes the object to the inherited build(), and a click on the
 * report requests the replay of the row's fight.
 */
#include "ZR_NodeEmperorRpUnit.h"

#include "Game/Contest/ZR_EmperorDataManager.h"
#include "Game/Contest/ZR_EmperorLiveData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;

ZR_NodeEmperorRpUnit* ZR_NodeEmperorRpUnit::create(CCObject* object)
{
    ZR_NodeEmperorRpUnit* row = new ZR_NodeEmperorRpUnit();
    if (row->init(object))
    {
        row->autorelease();
        return row;
    }
    // The row has not been autoreleased at this point, so a plain delete is its only release.
    delete row;
    return nullptr;
}

bool ZR_NodeEmperorRpUnit::init(CCObject* object)
{
    if (!CCLayer::init())
        return false;
    return build(object);
}

bool ZR_NodeEmperorRpUnit::isRecord(CCObject* object)
{
    // Null or another type gives false; the hooks below cast without a check and rely on this
    // answer.
    return dynamic_cast<ZR_EmperorLiveData*>(object) != nullptr;
}

std::string ZR_NodeEmperorRpUnit::attackerOf(CCObject* record)
{
    return static_cast<ZR_EmperorLiveData*>(record)->getAttackName();
}

std::string ZR_NodeEmperorRpUnit::defenderOf(CCObject* record)
{
    return static_cast<ZR_EmperorLiveData*>(record)->getDefineName();
}

std::string ZR_NodeEmperorRpUnit::winnerOf(CCObject* record)
{
    ZR_EmperorLiveData* fight = static_cast<ZR_EmperorLiveData*>(record);
    // Only the value 1 names the attacker; any other value, such as 0 or 2, names the defender.
    return fight->getIsWin() == 1 ? fight->getAttackName() : fight->getDefineName();
}

bool ZR_NodeEmperorRpUnit::isNew(CCObject* record)
{
    return static_cast<ZR_EmperorLiveData*>(record)->getIsNew();
}

void ZR_NodeEmperorRpUnit::setOld(CCObject* record)
{
    static_cast<ZR_EmperorLiveData*>(record)->setIsNew(false);
}

void ZR_NodeEmperorRpUnit::onClickReport(CCObject*)
{
    ZR_EmperorLiveData* fight = dynamic_cast<ZR_EmperorLiveData*>(getRecord());
    if (!fight)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 60);
    ZR_EmperorDataManager* emperor = ZR_EmperorDataManager::getInstance();
    // Set before the request goes out, so the fight is in place by the time a reply arrives.
    emperor->setNowData(fight);
    emperor->cs_emperor_get_replay(fight->getFightReplayUID());
}
