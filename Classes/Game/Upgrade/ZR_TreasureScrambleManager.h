#ifndef __ZR_TREASURESCRAMBLEMANAGER_H__
#define __ZR_TREASURESCRAMBLEMANAGER_H__

#include <map>

#include "ZR_DataManager.h"

namespace cocos2d { class CCNode; }

// The compose state of a recipe, as the server sends it.
enum vqComposeState
{
    kComposeStateNone = 0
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

// Treasure robbing.
class ZR_TreasureScrambleManager : public ZR_DataManager
{
public:
    // The singleton, made on first use.
    static ZR_TreasureScrambleManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The recipes by compose id, in ascending id.
    std::map<unsigned int, sComposeInformation>& getComposeMap() { return m_composeMap; }
    // The recipe of a compose id, or null.
    sComposeInformation* queryComposeInformation(unsigned int composeId);
    // Material `index` (0-4) of a recipe, or null for an index of 5 or more or an unknown recipe.
    sMaterialUnit* queryMaterialUnit(unsigned int composeId, unsigned int index);
    // The number of materials of every recipe.
    unsigned int getMaterialCount() const { return 5; }
    // Reads a recipe table ("Compose" rows); a later row of an id already read is dropped.
    bool initComposeTable(const char* path);

    // Request 10901, answered by 10902.
    void cs_plunder_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_TreasureScrambleManager();
    virtual ~ZR_TreasureScrambleManager();

private:
    std::map<unsigned int, sComposeInformation> m_composeMap;
    static ZR_TreasureScrambleManager* s_pInstance;
};

#endif
