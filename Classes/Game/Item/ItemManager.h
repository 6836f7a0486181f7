#ifndef __ITEMMANAGER_H__
#define __ITEMMANAGER_H__

#include <map>
#include <string>

#include "ZR_DataManager.h"

class ItemData;
class ItemTemplete;
class SerBuffer;
namespace cocos2d { class CCArray; class CCNode; }

// Fixed item templates of the currencies.
enum
{
    kItemCoin = 21100,
    kItemGold = 21101,
    kItemReputation = 21102,
    kItemRoleExp = 21103,
    kItemGerExp = 21104
};

// The item tables and the role's items.
class ItemManager : public ZR_DataManager
{
public:
    // The singleton, made on first use; making it reads the item table.
    static ItemManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The template of an id (currencies included), or null.
    ItemTemplete* getItemTempleteByID(unsigned short typeID);
    // The template's name, "" when the id is unknown.
    std::string getItemNameByTid(unsigned int templateId);

    // Every owned item (ItemData), and the bag lists rebuilt from it by updateSubArray.
    cocos2d::CCArray* getItemDataArray() { return m_pItemDataArray; }
    cocos2d::CCArray* getEquipArray() { return m_pEquipArray; }
    cocos2d::CCArray* getTreasureArray() { return m_pTreasureArray; }
    // Always empty: boxes are kept at the front of the other-items list.
    cocos2d::CCArray* getBoxArray() { return m_pBoxArray; }
    cocos2d::CCArray* getOtherArray() { return m_pOtherArray; }
    cocos2d::CCArray* getEquipUnionArray() { return m_pEquipUnionArray; }
    cocos2d::CCArray* getGerUnionArray() { return m_pGerUnionArray; }
    // Rebuilds the bag lists from the owned items, by item type.
    void updateSubArray();
    // The owned item of a unique id, or null.
    ItemData* getItemDataByUID(unsigned long long uid);
    // The summed stack counts of the owned items of a template.
    unsigned int getItemEntityCount(unsigned int typeID);
    // Generals or equipment pieces that one fragment stack composes now,
    // universal fragments of the result's star included.
    int getCanComposGerNumByType(ItemData* fragment);
    int getCanComposItemNumByType(ItemData* fragment);

    // Reads an item table file into the template map; false when it cannot be read.
    bool initItemTemplete(const char* path);

    // Request 10601, answered by 10602 and further bag data in 14028.
    void cs_item_bag();
    // Request 10604, answered by 10605.
    void cs_item_equip();
    // Request 11001, answered by 11002.
    void cs_daily_get_list();
    // The daily reward states 11002, read after the id; the list is replaced whole.
    bool sc_daily_get_list(SerBuffer* buffer);
    // The guild daily reward push 11004, read after the id.
    bool sc_daily_family(SerBuffer* buffer);

    // Today's DailyRewardValue states, at most one per kind.
    cocos2d::CCArray* getDailyRewardArray() { return m_pDailyRewardArray; }
    // RewardTemplete rows of the daily, level, title and guild reward tables.
    cocos2d::CCArray* getDailyRewardTempleteArray() { return m_pDailyRewardTempleteArray; }
    cocos2d::CCArray* getLevelRewardTempleteArray() { return m_pLevelRewardTempleteArray; }
    cocos2d::CCArray* getTitleRewardTempleteArray() { return m_pTitleRewardTempleteArray; }
    cocos2d::CCArray* getGuildRewardTempleteArray() { return m_pGuildRewardTempleteArray; }
    // The guild level whose daily reward applies (0 none), and its state (1 drawable).
    unsigned short getDailyGuildLv() const { return m_dailyGuildLv; }
    unsigned char getDailyGuildState() const { return m_dailyGuildState; }
    // Non-zero while a claim-all of the daily reward window waits for its answers.
    virtual unsigned char getGetDailyType() { return m_GetDailyType; }
    virtual void setGetDailyType(unsigned char type) { m_GetDailyType = type; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ItemManager();
    virtual ~ItemManager();

private:
    int composeCount(ItemData* fragment, bool general);

    std::map<unsigned short, ItemTemplete*> m_templetes;
    cocos2d::CCArray* m_pItemDataArray;
    cocos2d::CCArray* m_pEquipArray;
    cocos2d::CCArray* m_pTreasureArray;
    cocos2d::CCArray* m_pBoxArray;
    cocos2d::CCArray* m_pOtherArray;
    cocos2d::CCArray* m_pEquipUnionArray;
    cocos2d::CCArray* m_pGerUnionArray;
    cocos2d::CCArray* m_pDailyRewardArray;
    cocos2d::CCArray* m_pDailyRewardTempleteArray;
    cocos2d::CCArray* m_pLevelRewardTempleteArray;
    cocos2d::CCArray* m_pTitleRewardTempleteArray;
    cocos2d::CCArray* m_pGuildRewardTempleteArray;
    unsigned short m_dailyGuildLv;
    unsigned char m_dailyGuildState;
    unsigned char m_GetDailyType;
    static ItemManager* s_pItemManager;
};

#endif
