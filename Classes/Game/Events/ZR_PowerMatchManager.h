#ifndef __ZR_POWERMATCHMANAGER_H__
#define __ZR_POWERMATCHMANAGER_H__

#include "Game/Events/ZR_RankMatchData.h"

class SerBuffer;

// An entry of the fight-power ranking: the role's fight power.
class ZR_PowerMatchUnit : public ZR_RankMatchUnit
{
public:
    // One entry read at the buffer's read position, autoreleased; null when the buffer ends inside it.
    static ZR_PowerMatchUnit* create(SerBuffer* buffer);

    virtual unsigned long long getRoleFightPower() { return getValue(); }
    virtual void setRoleFightPower(unsigned long long value) { setValue(value); }
};

// The fight-power ranking event: open 11964 -> 11965, refresh 11967 -> 11968.
class ZR_PowerMatchManager : public ZR_RankMatchManager
{
public:
    // The singleton, made on first use.
    static ZR_PowerMatchManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroy();

    bool cs_activity_fightpowerRank_open();
    bool cs_activity_fightpowerRank_refresh();

    ZR_PowerMatchUnit* getUnit(int index) { return static_cast<ZR_PowerMatchUnit*>(unitAt(index)); }

protected:
    ZR_PowerMatchManager();
    virtual ~ZR_PowerMatchManager() {}
    virtual ZR_RankMatchUnit* newUnit();

private:
    static ZR_PowerMatchManager* m_pShareManager;
};

#endif
