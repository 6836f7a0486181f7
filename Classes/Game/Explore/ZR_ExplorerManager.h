#ifndef __ZR_EXPLORERMANAGER_H__
#define __ZR_EXPLORERMANAGER_H__

#include <map>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;
class ZR_ExplorerData;

// Exploration: the encounter list, the encounter shop and the automatic exploration.
class ZR_ExplorerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_ExplorerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 10512, answered by 10513.
    void cs_explore_list();
    // Request 10710, answered by 10711.
    void cs_shop_encounter();
    // Request 10518, answered by 10519.
    void cs_explore_auto_explore_check();

    // Request 10520 (the encounter's id), answered by 10521.
    void cs_explore_encounter_pass_reward(unsigned short id);

    // Whether the role can pay `amount` in price type `type`: 1 gold with its
    // bonus gold, 2 silver, 3 reputation, 4 the gold-used counter, 5 to 8 the
    // owned items of template 21153; any other type: false.
    bool isEngouCost(unsigned char type, long long amount);

    // The active encounter with that id, or null.
    ZR_ExplorerData* getExplorerDataByID(unsigned short id);
    // The encounter template with that id, or null.
    ZR_ExplorerData* getExplorerInAllDataByID(unsigned short id);
    // The loaded dungeons (ZR_ExpDungeonData) of an encounter, or null.
    cocos2d::CCArray* getDungeonArrayByChapterID(unsigned short id);
    // Whether the encounter's dungeons are loaded.
    bool initDungeonsByChapterID(unsigned short id);
    // The active encounters.
    cocos2d::CCArray* getExplorerArray() { return m_pActive; }

    // Filled by the decoders of the encounter list and the templates; an
    // entry of the same id is replaced.
    void addExplorerData(ZR_ExplorerData* encounter);
    void addExplorerTemplate(ZR_ExplorerData* encounter);
    // Holds `dungeons` as the encounter's list; null drops it.
    void setDungeonArray(unsigned short id, cocos2d::CCArray* dungeons);

    // Drops an active encounter and its dungeons; true when dungeons were held.
    bool removeExplorerByChapterId(unsigned short id);

    // Push 10509: drops the encounter and its dungeons; false when cut short.
    bool sc_explore_encounter_remove(SerBuffer* buffer);
    // Reply 10521: true when the reward was given.
    bool sc_explore_encounter_pass_reward(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_ExplorerManager();
    virtual ~ZR_ExplorerManager();

private:
    static ZR_ExplorerManager* s_pInstance;
    cocos2d::CCArray* m_pActive;
    cocos2d::CCArray* m_pTemplates;
    std::map<unsigned short, cocos2d::CCArray*> m_dungeons;
};

#endif
