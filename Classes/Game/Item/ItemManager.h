#ifndef __ITEMMANAGER_H__
#define __ITEMMANAGER_H__

#include <map>
#include <string>
#include <vector>

#include "ItemTemplete.h"
#include "ZR_DataManager.h"

class DescriptionCommonUnit;
class ItemData;
class ItemForgeTemplete;
class SerBuffer;
namespace cocos2d { class CCArray; class CCNode; class CCSprite; }

// Fixed item templates of the currencies.
enum
{
    kItemCoin = 21100,
    kItemGold = 21101,
    kItemReputation = 21102,
    kItemRoleExp = 21103,
    kItemGerExp = 21104
};

// Extra attributes of treasures (index of the bonus maps of "treasure_rank.xml").
enum
{
    kTreasureExtraAttrCount = 14
};

// The item tables, the role's items split into bag lists, and the daily rewards.
class ItemManager : public ZR_DataManager
{
public:
    // The singleton, made on first use; making it reads every item table.
    static ItemManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Carried from an upgrade request to its reply.
    CC_SYNTHESIZE(unsigned long long, m_ItemForgeGerID, ItemForgeGerID);
    CC_SYNTHESIZE(unsigned char, m_ItemForgePos, ItemForgePos);
    CC_SYNTHESIZE(unsigned char, m_ItemGerForgePos, ItemGerForgePos);
    CC_SYNTHESIZE(unsigned long long, m_TreaForgeGerID, TreaForgeGerID);
    CC_SYNTHESIZE(unsigned char, m_TreaForgePos, TreaForgePos);
    // Non-zero while a claim-all of the daily reward window waits for its answers.
    CC_SYNTHESIZE(unsigned char, m_GetDailyType, GetDailyType);

    // ---- tables ----
    // Each reads one file; false when it cannot be read (the table stays empty).
    bool initItemTemplete(const char* path = "xml/item/item.xml");
    bool initQualityCost(const char* path = "xml/item/item_rank.xml");
    bool initItemForgeTemplete(const char* path = "xml/item/item_rank_god.xml");
    bool initExp(const char* path = "xml/item/treasure_exp.xml");
    bool initItemRank(const char* path = "xml/item/treasure_rank.xml");
    bool initTreaForge(const char* path = "xml/treasure_forge_cost.xml");
    bool initDailyRewardTemplete(const char* path = "xml/item/reward_daily.xml");
    bool initLevelRewardTemplete(const char* path = "xml/item/reward_level.xml");
    bool initTitleRewardTemplete(const char* path = "xml/item/reward_title.xml");
    bool initGuildRewardTemplete(const char* path = "xml/item/reward_family.xml");

    // The template of an id (currencies included), or null.
    ItemTemplete* getItemTempleteByID(unsigned short typeID);
    // ZR_ItemQualityCostTemplete rows in file order.
    cocos2d::CCArray* getItemQualityCostArray() { return m_pQualityCostArray; }
    // The first god-forge recipe of an item, or null.
    ItemForgeTemplete* getItemForgeTempleteByID(unsigned short id);
    // TreaForgeCostTemplete rows in file order.
    cocos2d::CCArray* getTreaForgeCostArray() { return m_pTreaForgeCostArray; }
    // Treasure experience at which a rank (0-9) ends; 0 above 9. Star 5 has its own column.
    unsigned short getExpByRank(unsigned char rank, unsigned char star);
    // The first rank whose end lies above exp; 9 when none does.
    unsigned char getRankByExp(unsigned short exp, unsigned char star);
    // Bonus of extra attribute index (0-13) at a treasure level; 0 when absent.
    int getTresureOtherAttributeValue(unsigned short index, unsigned char level);
    // Rows of "itematrribute.xml" and "itemtype.xml", or null.
    DescriptionCommonUnit* getItemAttributeCommon(unsigned short type);
    DescriptionCommonUnit* getItemTypeCommon(unsigned short type);
    // Kinds 13 and 14 are held in hundredths.
    bool isAttrValueDecimal(int type);
    // "name：" then the value text; "error" as the name for an unknown kind.
    std::string attrConvertToDes(int type, float value);
    // " 1500 ", "-30 ", " 25%".
    std::string attrConvertToDesValue(int type, float value);

    // ---- owned items ----
    // Every owned item (ItemData) in bag order.
    cocos2d::CCArray* getItemDataArray() { return m_pItemDataArray; }
    // Bag lists rebuilt from it by updateSubArray.
    cocos2d::CCArray* getEquipArray() { return m_pEquipArray; }
    cocos2d::CCArray* getWeaponArray() { return m_pWeaponArray; }
    cocos2d::CCArray* getDefenceArray() { return m_pDefenceArray; }
    cocos2d::CCArray* getHorseArray() { return m_pHorseArray; }
    cocos2d::CCArray* getTreasureArray() { return m_pTreasureArray; }
    // Always empty: boxes are kept at the front of the other-items list.
    cocos2d::CCArray* getBoxArray() { return m_pBoxArray; }
    // Boxes first (reverse bag order), then consumables.
    cocos2d::CCArray* getOtherArray() { return m_pOtherArray; }
    cocos2d::CCArray* getEquipUnionArray() { return m_pEquipUnionArray; }
    cocos2d::CCArray* getGerUnionArray() { return m_pGerUnionArray; }
    // Levels gained per step by the last enhance reply.
    std::vector<unsigned short>* getEnhanceLevelList() { return &m_enhanceLevels; }
    // The item of the last successful enhance reply.
    unsigned long long getEnhanceItemUID() const { return m_enhanceItemUID; }
    // Food treasures of the last refine request.
    cocos2d::CCArray* getRefineFoodArray() { return m_pRefineFoodArray; }

    // The owned item of a unique id, or null.
    ItemData* getItemDataByUID(unsigned long long uid);
    // The owned treasure of a unique id, or null.
    ItemData* getTreasureByUID(unsigned long long uid);
    // The summed stack counts of the owned items of a template.
    unsigned int getItemEntityCount(unsigned int typeID);
    // Free, unenhanced, unranked items of a template (a stack of 0 or 1 counts 1).
    int getItemNumForExchangeByType(unsigned short typeID);
    // The template's name, "" when the id is unknown.
    std::string getItemNameByTid(unsigned int templateId);
    // "[极] " / "[真] " prefix, the name, " +N" for rank % 10; "" when unknown.
    std::string realName(unsigned long long uid);
    // The template's name, "" when unknown.
    std::string realNameByTypeID(unsigned short typeID);
    // Sell price, and silver cost of one enhance step; 0 when unknown.
    unsigned int getItemCostByUID(unsigned long long uid);
    unsigned int getEnhanceItemCostByUID(unsigned long long uid);
    // Generals or equipment pieces that one fragment stack composes now,
    // universal fragments of the result's star included; and the sums.
    int getCanComposGerNumByType(ItemData* fragment);
    int getCanComposGerNum();
    int getCanComposItemNumByType(ItemData* fragment);
    int getCanComposItemNum();
    // Treasures that may go into treasure slot 4-6 of a lineup general: none
    // worn by it and none sharing an attribute kind with its other two.
    // Belongs to the manager; refilled on each call.
    cocos2d::CCArray* getCanEquipTreaArray(unsigned long long gerID, unsigned char slot);

    // Sorts the bag (worn first, then star * 10 + rank, level, id, high to low).
    void sortItemDataArray();
    // Rebuilds the bag lists from the owned items, by item type.
    void updateSubArray();
    void removeItemByUID(unsigned long long uid);
    // Lowers the stack by count or removes it when it runs out.
    void removeItem(unsigned long long uid, unsigned char count);
    // Takes `count` of the template from its stacks in bag order, removing each
    // stack that runs out.
    void removeItemByTypeID(unsigned short typeID, unsigned int count);
    void clearItemForSell();
    void removeItemAfterSell();
    // Shows a frame of "pic_1.plist"/"pic_2.plist" on the sprite when there is one.
    void setSpriteFrame(cocos2d::CCSprite* sprite, std::string name);

    // ---- requests ----
    void cs_item_bag();
    void cs_item_equip();
    // Sends the uids marked ReadyForSell; shows a notice and sends nothing when none is.
    void cs_item_sell();
    void cs_item_up_equip(unsigned long long gerID, unsigned char pos, unsigned long long itemUID,
                          unsigned long long wornBy);
    void cs_item_reinforce(unsigned long long itemUID, unsigned long long gerID);
    void cs_item_max_reinforce(unsigned long long itemUID, unsigned long long gerID);
    void cs_item_up_rank(unsigned long long itemUID, unsigned long long materialUID,
                         unsigned long long itemGerID, unsigned long long materialGerID);
    // foods: ItemData treasures.
    void cs_item_eat(unsigned long long treasureUID, cocos2d::CCArray* foods);
    void cs_item_treaUpRank(unsigned long long treasureUID, unsigned long long gerID,
                            unsigned long long materialUID);

    // ---- replies (read after the message id) ----
    bool sc_item_bag(SerBuffer* buffer);
    bool sc_item_bag2(SerBuffer* buffer);
    bool sc_item_equip(SerBuffer* buffer);
    bool sc_item_sell(SerBuffer* buffer);
    bool sc_item_down_equip(SerBuffer* buffer);
    bool sc_item_up_equip(SerBuffer* buffer);
    bool sc_item_new(SerBuffer* buffer);
    bool sc_item_update(SerBuffer* buffer);
    bool sc_item_use(SerBuffer* buffer);
    bool sc_item_delete_notify(SerBuffer* buffer);
    bool sc_item_reinforce(SerBuffer* buffer);
    bool sc_item_max_reinforce(SerBuffer* buffer);
    bool sc_item_update_rank(SerBuffer* buffer);
    bool sc_item_up_rank(SerBuffer* buffer);
    bool sc_item_up_rank2(SerBuffer* buffer);
    bool sc_item_compound(SerBuffer* buffer);
    bool sc_item_eat(SerBuffer* buffer);
    bool sc_item_treaUpRank(SerBuffer* buffer);

    // ---- daily rewards ----
    // Request 11001, answered by 11002.
    bool cs_daily_get_list();
    // Request 11005 for a kind 1-4, answered by 11006.
    bool cs_daily_draw(unsigned char kind);
    // 11002: the list is replaced whole.
    bool sc_daily_get_list(SerBuffer* buffer);
    // 11006: the drawn kind's new state goes to the end of the list.
    bool sc_daily_draw(SerBuffer* buffer);
    // The guild daily reward push 11004.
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

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ItemManager();
    virtual ~ItemManager();

private:
    ItemManager(const ItemManager&);
    ItemManager& operator=(const ItemManager&);

    int composeCount(ItemData* fragment, bool general);
    bool readBagPage(SerBuffer* buffer);
    bool readRewardTable(const char* path, const char* rowName, const char* key, cocos2d::CCArray* list);
    // Takes an item off the general G wearing it in the lineup or a lieutenant slot.
    void takeOffTeam(unsigned long long gerID, ItemData* item);
    void removeRecord(ItemData* item);

    std::map<unsigned short, ItemTemplete*> m_templetes;
    cocos2d::CCArray* m_pQualityCostArray;
    cocos2d::CCArray* m_pForgeArray;
    cocos2d::CCArray* m_pTreaForgeCostArray;
    unsigned short m_treasureExp[10];
    unsigned short m_treasureExp5[10];
    std::map<unsigned char, int> m_treasureBonus[kTreasureExtraAttrCount];

    cocos2d::CCArray* m_pItemDataArray;
    cocos2d::CCArray* m_pEquipArray;
    cocos2d::CCArray* m_pWeaponArray;
    cocos2d::CCArray* m_pDefenceArray;
    cocos2d::CCArray* m_pHorseArray;
    cocos2d::CCArray* m_pTreasureArray;
    cocos2d::CCArray* m_pType18Array;
    cocos2d::CCArray* m_pBoxArray;
    cocos2d::CCArray* m_pOtherArray;
    cocos2d::CCArray* m_pEquipUnionArray;
    cocos2d::CCArray* m_pGerUnionArray;
    cocos2d::CCArray* m_pCanEquipTreaArray;
    cocos2d::CCArray* m_pRefineFoodArray;
    std::vector<unsigned short> m_enhanceLevels;
    unsigned long long m_enhanceItemUID;

    cocos2d::CCArray* m_pDailyRewardArray;
    cocos2d::CCArray* m_pDailyRewardTempleteArray;
    cocos2d::CCArray* m_pLevelRewardTempleteArray;
    cocos2d::CCArray* m_pTitleRewardTempleteArray;
    cocos2d::CCArray* m_pGuildRewardTempleteArray;
    unsigned short m_dailyGuildLv;
    unsigned char m_dailyGuildState;
    static ItemManager* s_pItemManager;
};

#endif
