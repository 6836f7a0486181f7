/*
 * Supplies the level ranking's message ids and entry type to the shared ranking base, whose
 * sendOpen and sendRefresh do the work behind the two request methods.
 */
#include "ZR_LevelMatchManager.h"

ZR_LevelMatchUnit* ZR_LevelMatchUnit::create(SerBuffer* buffer)
{
    ZR_LevelMatchUnit* unit = new ZR_LevelMatchUnit();
    if (unit->read(buffer))
    {
        unit->autorelease();
        return unit;
    }
    // Not yet autoreleased here, so a plain delete gives up the one reference.
    delete unit;
    return nullptr;
}

ZR_LevelMatchManager* ZR_LevelMatchManager::m_pShareManager = nullptr;

ZR_LevelMatchManager* ZR_LevelMatchManager::getInstance()
{
    if (!m_pShareManager)
        m_pShareManager = new ZR_LevelMatchManager();
    return m_pShareManager;
}

void ZR_LevelMatchManager::destroy()
{
    if (m_pShareManager)
    {
        ZR_LevelMatchManager* data = m_pShareManager;
        // Cleared before the release, so getInstance cannot hand out an object that is being
        // destroyed.
        m_pShareManager = nullptr;
        data->release();
    }
}

ZR_LevelMatchManager::ZR_LevelMatchManager()
    : ZR_RankMatchManager(11959, 11960, 11962, 11963)
{
}

ZR_RankMatchUnit* ZR_LevelMatchManager::newUnit()
{
    ZR_LevelMatchUnit* unit = new ZR_LevelMatchUnit();
    unit->autorelease();
    return unit;
}

bool ZR_LevelMatchManager::cs_activity_levelRank_open()
{
    sendOpen();
    return true;
}

bool ZR_LevelMatchManager::cs_activity_levelRank_refresh()
{
    sendRefresh();
    return true;
}
