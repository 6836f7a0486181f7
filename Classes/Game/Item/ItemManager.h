#ifndef __ITEMMANAGER_H__
#define __ITEMMANAGER_H__

#include <map>
#include <string>

#include "ZR_DataManager.h"

class ItemTemplete;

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

protected:
    ItemManager();
    virtual ~ItemManager();

private:
    std::map<unsigned short, ItemTemplete*> m_templetes;
    static ItemManager* s_pItemManager;
};

#endif
