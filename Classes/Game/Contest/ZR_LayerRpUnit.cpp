/*
 * Fills a shared fight row with king contest records: the hooks cast the record to
 * ZR_KingFightUnit and read the names, the winner and the new flag from it. create() and reset()
 * both end in the inherited build(), the first on a fresh cell, the second on one that has been
 * emptied. A click on the report asks the data manager for the fight's replay.
 */
#include "ZR_LayerRpUnit.h"
#include "GUI/CCLabelFX/CCLabelFX.h"

#include "GUI/CCLabelFX/CCLabelFX.h"

#include "Game/Contest/ZR_KingDataManager.h"
#include "Game/Contest/ZR_KingFightUnit.h"
#include "Game/Window/ZR_Message.h"
#include "GUI/CCLabelFX/CCLabelFX.h"

USING_NS_CC;

ZR_LayerRpUnit* ZR_LayerRpUnit::create(CCObject* object)
{
    ZR_LayerRpUnit* row = new ZR_LayerRpUnit();
    if (row->init(object))
    {
        row->autorelease();
        return row;
    }
    delete row;
    return nullptr;
}

bool ZR_LayerRpUnit::init(CCObject* object)
{
    if (!CCLayer::init())
        return false;
    return build(object);
}

void ZR_LayerRpUnit::reset(CCObject* object)
{
    // Hold the new object while the old row (which may hold it) goes.
    CC_SAFE_RETAIN(object);
    removeAllChildren();
    // Nulled as they are released, so build() starts without any of the old row's objects.
    CC_SAFE_RELEASE_NULL(m_pFighter);
    CC_SAFE_RELEASE_NULL(m_pWiner);
    CC_SAFE_RELEASE_NULL(cellSize);
    CC_SAFE_RELEASE_NULL(m_pLabelWait);
    build(object);
    CC_SAFE_RELEASE(object);
}

// The static casts in the hooks below hold only for an object that passes this test; null fails
// it.
bool ZR_LayerRpUnit::isRecord(CCObject* object)
{
    return dynamic_cast<ZR_KingFightUnit*>(object) != nullptr;
}

std::string ZR_LayerRpUnit::attackerOf(CCObject* record)
{
    return static_cast<ZR_KingFightUnit*>(record)->getAttackName();
}

std::string ZR_LayerRpUnit::defenderOf(CCObject* record)
{
    return static_cast<ZR_KingFightUnit*>(record)->getDefenderName();
}

std::string ZR_LayerRpUnit::winnerOf(CCObject* record)
{
    ZR_KingFightUnit* fight = static_cast<ZR_KingFightUnit*>(record);
    // Bit 0x80 of the type decides: 0x83 & 0x80 is non-zero and gives the attacker, 0x03 gives the
    // defender.
    return (fight->getType() & 0x80) ? fight->getAttackName() : fight->getDefenderName();
}

bool ZR_LayerRpUnit::isNew(CCObject* record)
{
    return static_cast<ZR_KingFightUnit*>(record)->getIsNew();
}

void ZR_LayerRpUnit::setOld(CCObject* record)
{
    static_cast<ZR_KingFightUnit*>(record)->setIsNew(false);
}

void ZR_LayerRpUnit::onClickReport(CCObject*)
{
    ZR_KingFightUnit* fight = dynamic_cast<ZR_KingFightUnit*>(getRecord());
    // Without a king fight behind the row nothing is requested.
    if (!fight)
        return;
    ZR_Message::sharedZR_Message()->showMessage("", 60);
    ZR_KingDataManager* king = ZR_KingDataManager::getInstance();
    king->cs_king_replay(fight->getFightReplayUID());
    king->setNowReplayData(fight);
}
