#ifndef __ZR_TREASURESCRAMBLEMANAGER_H__
#define __ZR_TREASURESCRAMBLEMANAGER_H__

#include <map>
#include <string>
#include <vector>

#include "ZR_DataManager.h"

class SerBuffer;
struct sc_fight;
namespace cocos2d { class CCNode; }

// The compose state of a recipe. The client sets the named ones; the server
// may send any one-byte value, which is kept as it came.
enum vqComposeState : unsigned int
{
    kComposeStateNone = 0,
    kComposeStateFinish = 2,
    kComposeStateBreak = 3
};

// One material of a recipe.
struct sMaterialUnit
{
    unsigned int needNum;
    unsigned int itemId;
};

// One treasure recipe of "xml/item/compose.xml".
struct sComposeInformation
{
    vqComposeState state;
    unsigned int stateValue;
    unsigned int composeId;
    sMaterialUnit materials[5];
    unsigned int generateItemId;
};

// One target of the pushed target list (10913).
struct sRoleInformation
{
    unsigned int roleID = 0;
    unsigned char isMale = 0;
    unsigned short level = 0;
    std::string roleName;
    unsigned char titleID = 0;
    unsigned long long fightPower = 0;
    unsigned int extraValue = 0;
    std::string guildName;
};

// One rob target offered for a recipe (10921), with the fragment a fight against it robs.
struct sRoleInformation121
{
    unsigned int roleID = 0;
    unsigned char isMale = 0;
    unsigned short level = 0;
    std::string roleName;
    unsigned char titleID = 0;
    unsigned long long fightPower = 0;
    unsigned int extraValue = 0;
    unsigned short materialID = 0;
    std::string guildName;
};

// Treasure robbing: the compose recipes with the state the server gives them,
// the free time, the protection items, the target lists, and what a robbing
// fight needs once its reply comes.
class ZR_TreasureScrambleManager : public ZR_DataManager
{
public:
    // The singleton, made on first use (reads both tables).
    static ZR_TreasureScrambleManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The treasure-rob tab sets this while it is open: it runs after every
    // robbing fight reply, so that the tab's selected slot recounts its fragments.
    static void setRobTabRefresh(void (*refresh)());

    // The recipes by compose id, in ascending id.
    std::map<unsigned int, sComposeInformation>& getComposeMap() { return m_composeMap; }
    // The recipe of a compose id, or null.
    sComposeInformation* queryComposeInformation(unsigned int composeId);
    // Material `index` (0-4) of a recipe, or null for an index of 5 or more or an unknown recipe.
    sMaterialUnit* queryMaterialUnit(unsigned int composeId, unsigned int index);
    // The number of materials of every recipe.
    unsigned int getMaterialCount() const { return 5; }
    // total = getMaterialCount(); owned = the recipe's units whose material the
    // bag holds at least one of (needed numbers not compared). Always true.
    bool getComposeProgess(unsigned int composeId, unsigned short& owned, unsigned short& total);
    // Sets a recipe's state; an unknown id is ignored.
    void setComposeState(unsigned int composeId, vqComposeState state);
    // Reads a recipe table ("Compose" rows); a later row of an id already read is dropped,
    // and so is a row whose id does not fit the one byte the requests carry it in (logged once).
    bool initComposeTable(const char* path);
    // Replaces the protection items by the "item" rows of a table, in file order.
    bool initProtectedItems(const char* path);

    unsigned int getFreeTime() const { return m_freeTime; }
    const std::vector<sRoleInformation>& getFightRoleList() const { return m_roleList; }
    const std::vector<sRoleInformation121>& getFightRoleList121() const { return m_roleList121; }
    const std::vector<int>& getProtectedItemList() const { return m_protectedItems; }
    unsigned short getCurrentRobMaterial() const { return m_currentRobMaterial; }
    void setCurrentRobMaterial(unsigned short itemId) { m_currentRobMaterial = itemId; }
    unsigned int getCurrentFightRoleID() const { return m_currentFightRoleID; }
    const std::string& fightRoleName() const { return m_fightRoleName; }
    void fightRoleName(std::string name) { m_fightRoleName = name; }

    // 10901, answered by 10902.
    void cs_plunder_info();
    // 10907 (compose id), answered by 10908; shows the wait box.
    void cs_plunder_begin(unsigned char composeId);
    // 10915 (target role, material), answered by 10916; remembers the target
    // role and shows the wait box. The rob material and the fight role name
    // are the caller's to set.
    void cs_plunder_fight(unsigned int roleID, unsigned short materialID);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_TreasureScrambleManager();
    virtual ~ZR_TreasureScrambleManager();

    void clear();

    void sc_plunder_info(SerBuffer* buffer);
    void sc_plunder_stop_free(SerBuffer* buffer);
    void sc_plunder_update_free_time(SerBuffer* buffer);
    void sc_plunder_begin(SerBuffer* buffer);
    void sc_plunder_break(SerBuffer* buffer);
    void sc_plunder_collect(SerBuffer* buffer);
    void sc_plunder_get_target(SerBuffer* buffer);
    void sc_plunder_fight(SerBuffer* buffer);
    void sc_plunder_finish(SerBuffer* buffer);
    void sc_plunder_cancel_break(SerBuffer* buffer);
    void sc_plunder_get_target121(SerBuffer* buffer);

    // The compose list: applied only when it is read whole; false when cut.
    bool updateComposeInfo(SerBuffer* buffer);
    // Replaces the rob target list by a count and its records; false, with the
    // list left as it was, when they are cut.
    bool resetRoleGatherList121(SerBuffer* buffer);

private:
    // Starts the battle scene of a decoded robbing fight (owned from here on).
    void startRobFight(sc_fight* fight, unsigned short robbedID);

    std::map<unsigned int, sComposeInformation> m_composeMap;
    unsigned int m_freeTime;
    std::vector<sRoleInformation> m_roleList;
    std::vector<sRoleInformation121> m_roleList121;
    unsigned short m_currentRobMaterial;
    unsigned int m_currentFightRoleID;
    std::vector<int> m_protectedItems;
    std::string m_fightRoleName;

    static ZR_TreasureScrambleManager* s_pInstance;
    static void (*s_robTabRefresh)();
};

#endif
