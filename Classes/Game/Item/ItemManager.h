#ifndef __ITEMMANAGER_H__
#define __ITEMMANAGER_H__

#include <map>
#include <string>

#include "ZR_DataManager.h"

class ItemTemplete;
namespace cocos2d { class CCNode; }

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

    // Reads an item table file into the template map; false when it cannot be read.
    bool initItemTemplete(const char* path);

    // Request 10601, answered by 10602 and further bag data in 14028.
    void cs_item_bag();
    // Request 10604, answered by 10605.
    void cs_item_equip();
    // Request 11001, answered by 11002.
    void cs_daily_get_list();
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ItemManager();
    virtual ~ItemManager();

private:
    std::map<unsigned short, ItemTemplete*> m_templetes;
    static ItemManager* s_pItemManager;
};

#endif
