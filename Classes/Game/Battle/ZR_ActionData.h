#ifndef __ZR_ACTIONDATA_H__
#define __ZR_ACTIONDATA_H__

#include <map>
#include <string>
#include <vector>

#include "cocoa/CCObject.h"

// One visual effect of an action, or an action's special effect.
struct ZR_ActionEffect
{
    std::string effectName;       // layout under "ccbfiles/"
    float effectTime = 0.0f;      // seconds it moves or stays
    float effectStartTime = 0.0f; // delay before it starts
    // Where it goes (0 actor, 1 flying to each target, 2 on each target,
    // 3 middle of the opposing side, 4 middle of the actor's side); for a
    // special effect the chance in percent that it shows.
    int effectType = 0;
    std::string sound;
    int flipType = 0;  // non-zero: turned by 180 degrees for a defender
};

// One action template of "xml/action/action.xml".
struct ZR_Action
{
    std::string actionName;      // card sequence
    std::string actionFlipName;  // sequence for a defender; empty: actionName
    float actionTime = 0.0f;
    int actionType = 0;          // 0..19, indexes the pause table
    unsigned char actionID = 0;
    std::vector<ZR_ActionEffect> effectList;
    bool hasSpEffect = false;
    ZR_ActionEffect spEffect;
};

// Action ids playback gives a fixed role.
enum
{
    kActionNone = 0,
    kActionNoHp = 1,
    kActionDeath = 4,
    kActionStunEnd = 5,
    kActionStun = 6,
    kActionFlag08 = 7,
    kActionFlag04 = 8,
    kActionRevive = 9
};

// The pause between two consecutive actions by their kinds (seconds).
struct ZR_ActionTimeTable
{
    static constexpr int kKinds = 20;
    float time[kKinds][kKinds];

    ZR_ActionTimeTable();
    // Reads "xml/actiontime.xml" over the table; false (the table as it was)
    // when the file can't be read.
    bool load(const char* file = "xml/actiontime.xml");
    // 0 for kinds outside the table.
    float pause(int fromType, int toType) const;
};

// The action table: action id to template, read on first use.
class ZR_ActionData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_ActionData* getInstance();
    // Drops the singleton (the next getInstance reads the table again).
    static void destroyInstance();

    // The template, or null when the id is not in the table.
    ZR_Action* getActionByID(unsigned char id);
    size_t size() const { return m_actions.size(); }

    // Reads the table file into the map (kept: ids already present).
    void load(const char* file = "xml/action/action.xml");

protected:
    ZR_ActionData();
    virtual ~ZR_ActionData();

private:
    std::map<unsigned char, ZR_Action*> m_actions;
    static ZR_ActionData* s_pInstance;
};

#endif
