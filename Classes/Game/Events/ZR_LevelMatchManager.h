#ifndef __ZR_LEVELMATCHMANAGER_H__
#define __ZR_LEVELMATCHMANAGER_H__

#include "Game/Events/ZR_RankMatchData.h"

class SerBuffer;

// An entry of the level ranking: the role's accumulated experience.
class ZR_LevelMatchUnit : public ZR_RankMatchUnit
{
public:
    // One entry read at the buffer's read position, autoreleased; null when the buffer ends inside it.
    static ZR_LevelMatchUnit* create(SerBuffer* buffer);

    virtual unsigned long long getRoleExp() { return getValue(); }
    virtual void setRoleExp(unsigned long long value) { setValue(value); }
};

// The level ranking event: open 11959 -> 11960, refresh 11962 -> 11963.
class ZR_LevelMatchManager : public ZR_RankMatchManager
{
public:
    // The singleton, made on first use.
    static ZR_LevelMatchManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroy();

    bool cs_activity_levelRank_open();
    bool cs_activity_levelRank_refresh();

    ZR_LevelMatchUnit* getUnit(int index) { return static_cast<ZR_LevelMatchUnit*>(unitAt(index)); }

protected:
    ZR_LevelMatchManager();
    virtual ~ZR_LevelMatchManager() {}
    virtual ZR_RankMatchUnit* newUnit();

private:
    static ZR_LevelMatchManager* m_pShareManager;
};

#endif
