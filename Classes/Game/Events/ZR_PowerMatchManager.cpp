/*
 * Supplies the fight-power kind of ranking event by passing four message ids to the shared base,
 * whose constructor registers for the two replies, so no reply is heard before the first
 * getInstance. The base sends, parses and stores; the code here adds the singleton and the entry
 * type.
 */
#include "ZR_PowerMatchManager.h"

ZR_PowerMatchUnit* ZR_PowerMatchUnit::create(SerBuffer* buffer)
{
    ZR_PowerMatchUnit* unit = new ZR_PowerMatchUnit();
    if (unit->read(buffer))
    {
        unit->autorelease();
        return unit;
    }
    delete unit;
    return nullptr;
}

ZR_PowerMatchManager* ZR_PowerMatchManager::m_pShareManager = nullptr;

ZR_PowerMatchManager* ZR_PowerMatchManager::getInstance()
{
    if (!m_pShareManager)
        m_pShareManager = new ZR_PowerMatchManager();
    return m_pShareManager;
}

void ZR_PowerMatchManager::destroy()
{
    if (m_pShareManager)
    {
        ZR_PowerMatchManager* data = m_pShareManager;
        // Cleared before the release, so the static never points at a manager being torn down.
        m_pShareManager = nullptr;
        data->release();
    }
}

ZR_PowerMatchManager::ZR_PowerMatchManager()
    : ZR_RankMatchManager(11964, 11965, 11967, 11968)
{
}

// getUnit casts list entries statically to ZR_PowerMatchUnit, so this has to make that type.
ZR_RankMatchUnit* ZR_PowerMatchManager::newUnit()
{
    ZR_PowerMatchUnit* unit = new ZR_PowerMatchUnit();
    unit->autorelease();
    return unit;
}

bool ZR_PowerMatchManager::cs_activity_fightpowerRank_open()
{
    sendOpen();
    return true;
}

bool ZR_PowerMatchManager::cs_activity_fightpowerRank_refresh()
{
    sendRefresh();
    return true;
}
