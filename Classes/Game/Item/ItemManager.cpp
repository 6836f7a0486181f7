/*
 * Keeps the player's items together with the item, forge and reward tables, and handles the server
 * traffic about them. The constructor loads the tables and registers for the replies;
 * onServerMsgRecv passes each reply to its sc_ handler, most of which change m_pItemDataArray. The
 * lists by kind are only views rebuilt from that array, so a change has to end in
 * sortItemDataArray or updateSubArray. Some replies do not repeat what was asked, so the request
 * leaves notes behind, such as sell marks, forge slots or refine food. Worn items also stand in
 * ZR_TeamData, which the equip and forge handlers update alongside.
 */
#include "ItemManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "DailyRewardValue.h"
#include "DescriptionCommonUnit.h"
#include "Game/General/GerData.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Raid/ZR_EventManager.h"
#include "Game/Reward/ZR_TaskManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Team/LieutenantData.h"
#include "Game/Team/ZR_TeamData.h"
#include "Game/Window/ZR_Message.h"
#include "ItemData.h"
#include "ItemForgeTemplete.h"
#include "ItemTemplete.h"
#include "RewardTemplete.h"
#include "RewardTempleteValue.h"
#include "SerBuffer.h"
#include "ZR_ReplyHead.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "TreaForgeCostTemplete.h"
#include "ZR_DescriptionCommonTable.h"
#include "ZR_GameInfo.h"
#include "ZR_ItemQualityCostTemplete.h"
#include "ZR_SendRequest.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrameCache.h"

USING_NS_CC;
USING_NS_CC_EXT;

// Holds the one reference that getInstance creates and destroyInstance releases.
ItemManager* ItemManager::s_pItemManager = nullptr;

namespace {

// The constructor registers these ids and the destructor unregisters the same ones. A new reply
// needs an entry here and a case in onServerMsgRecv; with only one of the two it never reaches its
// handler.
const unsigned short kItemManagerReplies[] = {10627, 10602, 10605, 10613, 10614, 10612, 10610,
                                              10608, 10618, 11002, 11006, 10619, 10621, 10623,
                                              10624, 10626, 10632, 10634, 10636, 11004, 14028};
// A daily state list has one entry per kind; more than this is not believed.
const unsigned short kMaxDailyEntries = 64;

// The position of a name is the column number that setColumn switches on, so a name inserted in
// the middle shifts the meaning of the cases after it.
const char* const kItemColumns[] = {
    "Id", "Type", "Name", "Desc", "Icon", "Card", "Star", "RankMax", "Cost", "Stack",
    "ComposeItemID", "ComposeNeedNum", "ComposeCommonMaxNum", "newItemID", "breakthroughID"};

// The position of a name is the index into m_treasureBonus and the index that
// getTresureOtherAttributeValue takes. Reordering the names would hand callers the bonus of
// another attribute.
const char* const kTreasureExtraNames[kTreasureExtraAttrCount] = {
    "PHYSICAL_DAMAGE_ADDTION", "PHYSICAL_DAMAGE_REDUCTION", "MAGIC_DAMAGE_ADDTION",
    "MAGIC_DAMAGE_REDUCTION", "CRITIC", "CRITIC_REDUCE", "DOOM", "MISS", "SP_INIT",
    "SP_LEFT", "ABSORB", "DAMAGE_BACK", "REEL", "REEL_REDUCE"};

// Takes the length from the array type at compile time, so the count given to readColumns follows
// the name table when it grows. A plain pointer does not compile here.
template <int N>
int columnCount(const char* const (&)[N])
{
    return N;
}

// Stores one text cell of an item row by its place in kItemColumns. The casts cut a number to the
// width of its field, so table values have to fit: 255 for types, stars and ranks, 65535 for ids
// and counts.
void setColumn(ItemTemplete* templete, int column, const std::string& value)
{
    // Worked out for the text columns too, whose cases ignore it. Text without leading digits
    // gives 0.
    int number = atoi(value.c_str());
    switch (column)
    {
    case 0: templete->setItemID((unsigned short)number); break;
    case 1: templete->setItemType((unsigned char)number); break;
    case 2: templete->setItemName(value.c_str()); break;
    case 3: templete->setItemDesc(value.c_str()); break;
    case 4: templete->setItemIcon(value.c_str()); break;
    case 5: templete->setItemCard(value.c_str()); break;
    case 6: templete->setItemStar((unsigned char)number); break;
    case 7: templete->setItemRankMax((unsigned char)number); break;
    case 8: templete->setItemCost((unsigned short)number); break;
    // Just the exact text "false" turns stacking off; "0", "False" or an empty value count as
    // true.
    case 9: templete->setItemStack(value != "false"); break;
    case 10: templete->setComposeItemID((unsigned short)number); break;
    case 11: templete->setComposeNum((unsigned short)number); break;
    case 12: templete->setComposeCommonMaxNum((unsigned short)number); break;
    case 13: templete->setNewItemID((unsigned short)number); break;
    case 14: templete->setBreakThroughID((unsigned short)number); break;
    default: break;
    }
}

// The gap between the two ranges, 18 to 24, is taken by the fragments and other kinds that
// updateSubArray files one by one.
bool isTreasureType(unsigned char type)
{
    return (type >= 4 && type <= 17) || (type >= 25 && type <= 32);
}

// Gives null for an entry that is not an ItemData, which the callers skip. The index must be below
// the list's count.
ItemData* itemAt(CCArray* list, unsigned int index)
{
    return dynamic_cast<ItemData*>(list->objectAtIndex(index));
}

// A bag record (10602, 14028, 10613); false when it ends early.
bool readBagRecord(SerBuffer* buffer, ItemData* item)
{
    // Everything is read into locals first, so an item is filled completely or not at all. A
    // record takes 8+2+1+1+2+4+2 = 20 bytes.
    unsigned long long uid = 0;
    unsigned short typeID = 0, number = 0, exp = 0;
    unsigned char level = 0, rank = 0;
    unsigned int rankOverTime = 0;
    // The reads stand in wire order and stop at the first that fails; changing their order would
    // shift every field behind.
    if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT16(&typeID) || !buffer->ReadUINT8(&level) ||
        !buffer->ReadUINT8(&rank) || !buffer->ReadUINT16(&number) || !buffer->ReadUINT32(&rankOverTime) ||
        !buffer->ReadUINT16(&exp))
        return false;
    item->setItemUID(uid);
    item->setItemID(typeID);
    item->setItemLevel(level);
    item->setItemRank(rank);
    item->setItemNumber(number);
    item->setItemRankOverTim(rankOverTime);
    item->setExp(exp);
    return true;
}

// An equipment record (10605); false when it ends early.
bool readEquipRecord(SerBuffer* buffer, ItemData* item)
{
    // Differs from a bag record by carrying the wearer and slot in place of a count:
    // 8+2+1+1+8+1+4+2 = 27 bytes.
    unsigned long long uid = 0, gerID = 0;
    unsigned short typeID = 0, exp = 0;
    unsigned char level = 0, rank = 0, pos = 0;
    unsigned int rankOverTime = 0;
    if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT16(&typeID) || !buffer->ReadUINT8(&level) ||
        !buffer->ReadUINT8(&rank) || !buffer->ReadUINT64(&gerID) || !buffer->ReadUINT8(&pos) ||
        !buffer->ReadUINT32(&rankOverTime) || !buffer->ReadUINT16(&exp))
        return false;
    item->setItemUID(uid);
    item->setItemID(typeID);
    item->setItemLevel(level);
    item->setItemRank(rank);
    // The record has no count, so 0 marks a single piece. getItemEntityCount adds nothing for it,
    // while getItemNumForExchangeByType takes it as one.
    item->setItemNumber(0);
    item->setItemGerID(gerID);
    item->setItemPos(pos);
    item->setItemRankOverTim(rankOverTime);
    item->setExp(exp);
    return true;
}

// Reads `count` records with `read` into `list`; a record that ends early stops the list there.
void readRecords(SerBuffer* buffer, unsigned short count, bool (*read)(SerBuffer*, ItemData*), CCArray* list,
                 const char* what)
{
    for (unsigned short i = 0; i < count; ++i)
    {
        ItemData* item = new ItemData();
        bool whole = read(buffer, item);
        if (whole)
            list->addObject(item);
        // After addObject the list holds its own reference, so this gives up the one from new. For
        // a record cut short it frees the unused item.
        item->release();
        // Records carry no length or marker, so after a failed read there is no way to find where
        // the next one starts. The records before it stay in the list.
        if (!whole)
        {
            CCLog("zr_log_ ItemManager: %s after %d of %d records", what, (int)i, (int)count);
            break;
        }
    }
}

void showBox(const char* title, const char* text)
{
    ZR_Message::sharedZR_Message()->showMessage(title, text, "确定");
}

// The first lineup position (0-5) whose general is gerID, else 6.
int lineupPositionOf(unsigned long long gerID)
{
    // 0 is the wearer id of an unworn item, so it must not be looked up as a general.
    if (gerID == 0)
        return 6;
    int position = ZR_TeamData::getInstance()->getGerPosByGerID(gerID);
    // Folds every answer outside 0 to 5 into 6, so callers need the single test "position < 6".
    return position >= 0 && position < 6 ? position : 6;
}

// The first lieutenant slot (0-5) whose general is gerID, else -1.
int lieutenantSlotOf(unsigned long long gerID)
{
    // Answers -1 where lineupPositionOf answers 6; the two results need different tests.
    if (gerID == 0)
        return -1;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    for (int slot = 0; slot < 6; ++slot)
    {
        // A slot may have no lieutenant, or a lieutenant without a general, so both are checked
        // before the id is compared.
        LieutenantData* lieutenant = team->getLiMemberByIndex(slot);
        if (lieutenant && lieutenant->getGer() && lieutenant->getGer()->getGerID() == gerID)
            return slot;
    }
    return -1;
}

}  // namespace

// The pointer is set only after the constructor has returned. Nothing called from the constructor
// may come back here, or it would find null and start building a second manager.
ItemManager* ItemManager::getInstance()
{
    if (!s_pItemManager)
        s_pItemManager = new ItemManager();
    return s_pItemManager;
}

// Releases instead of deleting, as CCObject counts references, and clears the pointer so that a
// later getInstance builds a new manager and loads the tables again.
void ItemManager::destroyInstance()
{
    if (s_pItemManager)
    {
        s_pItemManager->release();
        s_pItemManager = nullptr;
    }
}

// The arrays are created in the initializer list because the init methods called from the body
// already add to them.
ItemManager::ItemManager()
    : m_ItemForgeGerID(0)
    , m_ItemForgePos(0)
    , m_ItemGerForgePos(0)
    , m_TreaForgeGerID(0)
    , m_TreaForgePos(0)
    , m_GetDailyType(0)
    , m_pQualityCostArray(new CCArray())
    , m_pForgeArray(new CCArray())
    , m_pTreaForgeCostArray(new CCArray())
    , m_pItemDataArray(new CCArray())
    , m_pEquipArray(new CCArray())
    , m_pWeaponArray(new CCArray())
    , m_pDefenceArray(new CCArray())
    , m_pHorseArray(new CCArray())
    , m_pTreasureArray(new CCArray())
    , m_pType18Array(new CCArray())
    , m_pBoxArray(new CCArray())
    , m_pOtherArray(new CCArray())
    , m_pEquipUnionArray(new CCArray())
    , m_pGerUnionArray(new CCArray())
    , m_pCanEquipTreaArray(new CCArray())
    , m_pRefineFoodArray(new CCArray())
    , m_enhanceItemUID(0)
    , m_pDailyRewardArray(new CCArray())
    , m_pDailyRewardTempleteArray(new CCArray())
    , m_pLevelRewardTempleteArray(new CCArray())
    , m_pTitleRewardTempleteArray(new CCArray())
    , m_pGuildRewardTempleteArray(new CCArray())
    , m_dailyGuildLv(0)
    , m_dailyGuildState(0)
{
    for (int i = 0; i < 10; ++i)
    {
        m_treasureExp[i] = 0;
        m_treasureExp5[i] = 0;
    }
    // The results are not looked at: a table that cannot be read leaves its list empty, and
    // lookups in it then give null or 0.
    initItemTemplete();
    initQualityCost();
    initItemForgeTemplete();
    initDailyRewardTemplete();
    initLevelRewardTemplete();
    initTitleRewardTemplete();
    initGuildRewardTemplete();
    initExp();
    initItemRank();
    initTreaForge();
    // Registering comes last, so no reply can reach a handler before the arrays and tables it uses
    // exist.
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kItemManagerReplies)
        client->registerResponseObject(id, callfuncND_selector(ItemManager::onServerMsgRecv), this);
}

ItemManager::~ItemManager()
{
    // At shutdown the client may already be gone, so it is asked for only while alive.
    // Unregistering comes before the releases below, as a reply arriving later would call into a
    // destroyed object.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kItemManagerReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CCArray* lists[] = {m_pQualityCostArray, m_pForgeArray, m_pTreaForgeCostArray, m_pItemDataArray,
                        m_pEquipArray, m_pWeaponArray, m_pDefenceArray, m_pHorseArray, m_pTreasureArray,
                        m_pType18Array, m_pBoxArray, m_pOtherArray, m_pEquipUnionArray, m_pGerUnionArray,
                        m_pCanEquipTreaArray, m_pRefineFoodArray, m_pDailyRewardArray,
                        m_pDailyRewardTempleteArray, m_pLevelRewardTempleteArray,
                        m_pTitleRewardTempleteArray, m_pGuildRewardTempleteArray};
    for (CCArray* list : lists)
        CC_SAFE_RELEASE(list);
    // A std::map retains nothing by itself; the reference from new is the one it keeps, and it has
    // to be given back by hand.
    for (std::map<unsigned short, ItemTemplete*>::iterator it = m_templetes.begin(); it != m_templetes.end(); ++it)
        it->second->release();
    m_templetes.clear();
}

// ---------------------------------------------------------------- tables

bool ItemManager::initItemTemplete(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    static const char* const kAttributeColumns[] = {"Type", "Value"};
    for (size_t i = 0; i < rows.size(); ++i)
    {
        // Other tags and rows without attributes are passed over, the same filter as in the other
        // table readers.
        if (rows[i].name != "Item" || rows[i].attributes.empty())
            continue;
        ItemTemplete* templete = new ItemTemplete();
        rows[i].readColumns(kItemColumns, columnCount(kItemColumns), [templete](int column, const std::string& value) {
            setColumn(templete, column, value);
        });
        for (const ZR_XmlRow& child : rows[i].children)
        {
            if (child.name != "Attribute" || child.attributes.empty())
                continue;
            // Slot 0 takes the attribute type and slot 1 its value. They start at 0 so that a
            // missing column does not leave a random number.
            unsigned short values[2] = {0, 0};
            child.readColumns(kAttributeColumns, 2, [&values](int column, const std::string& value) {
                values[column] = (unsigned short)atoi(value.c_str());
            });
            templete->setAttribute(values[0], values[1]);
        }
        // The map takes over the reference from new, so a kept template is not released here. The
        // CCArray tables work the other way: the array retains, and the reader releases straight
        // after adding.
        if (m_templetes.find(templete->getItemID()) == m_templetes.end())
            m_templetes[templete->getItemID()] = templete;
        else
            templete->release(); // the first row of an id stays
    }
    return true;
}

bool ItemManager::initQualityCost(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    // The lambda below tells the columns apart by their place in this list, with the last one
    // handled by the plain else.
    static const char* const kColumns[] = {"star", "quality", "coin"};
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "rank" || row.attributes.empty())
            continue;
        ZR_ItemQualityCostTemplete* cost = new ZR_ItemQualityCostTemplete();
        row.readColumns(kColumns, 3, [cost](int column, const std::string& value) {
            if (column == 0)
                cost->setStar((unsigned char)atoi(value.c_str()));
            else if (column == 1)
                cost->setQuality((unsigned short)atoi(value.c_str()));
            else
                cost->setCoin(atoll(value.c_str()));
        });
        m_pQualityCostArray->addObject(cost);
        cost->release();
    }
    return true;
}

bool ItemManager::initItemForgeTemplete(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    static const char* const kRecipeColumns[] = {"id"};
    static const char* const kMaterialColumns[] = {"typeid", "num"};
    for (const ZR_XmlRow& row : rows)
    {
        // The recipe rows carry the tag "ger", but their id is stored as an item id and matched as
        // such by getItemForgeTempleteByID.
        if (row.name != "ger" || row.attributes.empty())
            continue;
        ItemForgeTemplete* recipe = new ItemForgeTemplete();
        row.readColumns(kRecipeColumns, 1, [recipe](int, const std::string& value) {
            recipe->setItemID((unsigned short)atoi(value.c_str()));
        });
        for (const ZR_XmlRow& child : row.children)
        {
            if (child.name != "item" || child.attributes.empty())
                continue;
            ItemForgeTempleteValue* material = new ItemForgeTempleteValue();
            child.readColumns(kMaterialColumns, 2, [material](int column, const std::string& value) {
                if (column == 0)
                    material->setTypeID((unsigned short)atoi(value.c_str()));
                else
                    material->setItemNumber((unsigned short)atoi(value.c_str()));
            });
            // Materials are appended as read, so their order in the array is the order in the
            // file.
            recipe->getValueArray()->addObject(material);
            material->release();
        }
        m_pForgeArray->addObject(recipe);
        recipe->release();
    }
    return true;
}

bool ItemManager::initExp(const char* path)
{
    // Cleared before the file is opened, so a failed reload leaves zeros and not a mix of old and
    // new thresholds.
    for (int i = 0; i < 10; ++i)
    {
        m_treasureExp[i] = 0;
        m_treasureExp5[i] = 0;
    }
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    static const char* const kColumns[] = {"value", "exp", "exp5"};
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "level" || row.attributes.empty())
            continue;
        // The rank starts at -1, so a row without a "value" column is skipped below instead of
        // overwriting rank 0.
        long long fields[3] = {-1, 0, 0};
        row.readColumns(kColumns, 3, [&fields](int column, const std::string& value) {
            fields[column] = column == 0 ? atoi(value.c_str()) : atoll(value.c_str());
        });
        // Both arrays have ten places. A row for rank 10 is left out and does not write past their
        // end.
        if (fields[0] < 0 || fields[0] > 9)
            continue;
        // Stored in 16 bits, so the table's experience values have to stay at or below 65535.
        m_treasureExp[fields[0]] = (unsigned short)fields[1];
        m_treasureExp5[fields[0]] = (unsigned short)fields[2];
    }
    return true;
}

bool ItemManager::initItemRank(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (const ZR_XmlRow& group : rows)
    {
        int index = -1;
        for (int i = 0; i < kTreasureExtraAttrCount; ++i)
        {
            if (group.name == kTreasureExtraNames[i])
                index = i;
        }
        // A group whose tag is not one of the fourteen known names is skipped as a whole.
        if (index < 0)
            continue;
        for (const ZR_XmlRow& rank : group.children)
        {
            if (rank.name != "rank")
                continue;
            // The attributes are matched by name and may stand in any order. One that is missing
            // counts as 0.
            int level = 0, value = 0;
            for (const std::pair<std::string, std::string>& attribute : rank.attributes)
            {
                if (attribute.first == "level")
                    level = atoi(attribute.second.c_str());
                else if (attribute.first == "value")
                    value = atoi(attribute.second.c_str());
            }
            // insert keeps what is already there, so of two rows for the same level the first one
            // counts.
            m_treasureBonus[index].insert(std::make_pair((unsigned char)level, value));
        }
    }
    return true;
}

bool ItemManager::initTreaForge(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    static const char* const kColumns[] = {"id", "name", "num"};
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "cost" || row.attributes.empty())
            continue;
        TreaForgeCostTemplete* cost = new TreaForgeCostTemplete();
        row.readColumns(kColumns, 3, [cost](int column, const std::string& value) {
            // Going through long long keeps the sign of a negative number while widening: -1
            // becomes the largest 64-bit value, not 4294967295.
            if (column == 0)
                cost->setItemID((unsigned long long)(long long)atoi(value.c_str()));
            else if (column == 1)
                cost->setName(value);
            else
                cost->setItemNum(atoi(value.c_str()));
        });
        m_pTreaForgeCostArray->addObject(cost);
        cost->release();
    }
    return true;
}

// Shared reader of the four reward tables, which differ only in row tag, key attribute and target
// list. Rows are appended, so reading a file twice would double the list.
bool ItemManager::readRewardTable(const char* path, const char* rowName, const char* key, CCArray* list)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    static const char* const kValueColumns[] = {"type", "value", "number"};
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != rowName || row.attributes.empty())
            continue;
        RewardTemplete* reward = new RewardTemplete();
        // Only the first attribute is compared with the key. A row that begins with another
        // attribute keeps the id its constructor gave it, so the key has to stand first in the
        // file. The id is one byte, up to 255.
        if (row.attributes[0].first == key)
            reward->setID((unsigned char)atoi(row.attributes[0].second.c_str()));
        for (const ZR_XmlRow& child : row.children)
        {
            if (child.name != "values" || child.attributes.empty())
                continue;
            RewardTempleteValue* value = new RewardTempleteValue();
            child.readColumns(kValueColumns, 3, [value](int column, const std::string& text) {
                if (column == 0)
                    value->setType((unsigned char)atoi(text.c_str()));
                else if (column == 1)
                    value->setValueID((unsigned short)atoi(text.c_str()));
                else
                    value->setNumber((unsigned int)atoi(text.c_str()));
            });
            reward->getValueArray()->addObject(value);
            value->release();
        }
        list->addObject(reward);
        reward->release();
    }
    return true;
}

bool ItemManager::initDailyRewardTemplete(const char* path)
{
    // The key is compared with its case: this table spells it "id", the level and title tables
    // "Id".
    return readRewardTable(path, "reward", "id", m_pDailyRewardTempleteArray);
}

bool ItemManager::initLevelRewardTemplete(const char* path)
{
    return readRewardTable(path, "reward", "Id", m_pLevelRewardTempleteArray);
}

bool ItemManager::initTitleRewardTemplete(const char* path)
{
    return readRewardTable(path, "reward", "Id", m_pTitleRewardTempleteArray);
}

bool ItemManager::initGuildRewardTemplete(const char* path)
{
    // Keyed by "level", so the ID of an entry in this list is a level and not a running number.
    return readRewardTable(path, "family", "level", m_pGuildRewardTempleteArray);
}

// Gives a borrowed pointer that lives as long as the manager, or null for an unknown id. Callers
// have to test it, since items from the server may name ids the table lacks.
ItemTemplete* ItemManager::getItemTempleteByID(unsigned short typeID)
{
    std::map<unsigned short, ItemTemplete*>::const_iterator it = m_templetes.find(typeID);
    return it != m_templetes.end() ? it->second : nullptr;
}

// Walks the recipes in file order, so for two with the same id the first one is returned.
ItemForgeTemplete* ItemManager::getItemForgeTempleteByID(unsigned short id)
{
    for (unsigned int i = 0; i < m_pForgeArray->count(); ++i)
    {
        ItemForgeTemplete* recipe = dynamic_cast<ItemForgeTemplete*>(m_pForgeArray->objectAtIndex(i));
        if (recipe && recipe->getItemID() == id)
            return recipe;
    }
    return nullptr;
}

// Five-star treasures have a column of their own; other stars share the first. Ranks above 9 lie
// outside the table and give 0.
unsigned short ItemManager::getExpByRank(unsigned char rank, unsigned char star)
{
    if (rank > 9)
        return 0;
    return star == 5 ? m_treasureExp5[rank] : m_treasureExp[rank];
}

// Returns the first rank whose threshold is still above exp, which needs a rising column. With
// thresholds 100, 300 and 700 for ranks 0 to 2, exp 99 gives 0, exp 100 gives 1 and exp 300 gives
// 2. At or past the last threshold it stays at 9.
unsigned char ItemManager::getRankByExp(unsigned short exp, unsigned char star)
{
    const unsigned short* column = star == 5 ? m_treasureExp5 : m_treasureExp;
    for (unsigned char i = 0; i < 10; ++i)
    {
        if (column[i] > exp)
            return i;
    }
    return 9;
}

int ItemManager::getTresureOtherAttributeValue(unsigned short index, unsigned char level)
{
    // Keeps an unknown index from reading past m_treasureBonus. A level without a row also gives
    // 0, so the caller cannot tell "no bonus" from "not in the table".
    if (index >= kTreasureExtraAttrCount)
        return 0;
    std::map<unsigned char, int>::const_iterator it = m_treasureBonus[index].find(level);
    return it != m_treasureBonus[index].end() ? it->second : 0;
}

DescriptionCommonUnit* ItemManager::getItemAttributeCommon(unsigned short type)
{
    return ZR_DescriptionCommonTable::getInstance()->getDesCommon("itematrribute.xml", type);
}

DescriptionCommonUnit* ItemManager::getItemTypeCommon(unsigned short type)
{
    return ZR_DescriptionCommonTable::getInstance()->getDesCommon("itemtype.xml", type);
}

// Decides how attrConvertToDesValue prints a value: these two types are divided by 100 and get a
// percent sign.
bool ItemManager::isAttrValueDecimal(int type)
{
    return type == kItemAttrPercent1 || type == kItemAttrPercent2;
}

// Writes sign, rounded number and unit. For a percent type 1500 becomes " 15%" and -1500 becomes
// "-15%"; for other types 120 becomes " 120 ". The blanks stand in for a missing minus or percent
// sign.
std::string ItemManager::attrConvertToDesValue(int type, float value)
{
    bool decimal = isAttrValueDecimal(type);
    // The sign is written separately as the first character, so the number itself must be positive
    // or a minus would appear twice.
    float shown = std::fabs(value);
    if (decimal)
        shown /= 100.0f;
    // Large enough for any finite float, which prints at most 39 digits here plus sign and unit.
    char text[64];
    snprintf(text, sizeof(text), "%s%0.f%s", value >= 0 ? " " : "-", shown, decimal ? "%" : " ");
    return text;
}

std::string ItemManager::attrConvertToDes(int type, float value)
{
    // A type without a row in itematrribute.xml is shown as "error" with its value, not dropped.
    DescriptionCommonUnit* row = getItemAttributeCommon((unsigned short)type);
    std::string name = row ? row->queryValue("Name")->toString() : std::string("error");
    return name + "：" + attrConvertToDesValue(type, value);
}

// ---------------------------------------------------------------- owned items

void ItemManager::updateSubArray()
{
    // These ten lists are views and are rebuilt from scratch. The lists for equippable treasures
    // and refine food are filled on demand elsewhere and must stay out of this.
    CCArray* lists[] = {m_pEquipArray, m_pWeaponArray, m_pDefenceArray, m_pHorseArray, m_pTreasureArray,
                        m_pType18Array, m_pBoxArray, m_pOtherArray, m_pEquipUnionArray, m_pGerUnionArray};
    for (CCArray* list : lists)
        list->removeAllObjects();
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = itemAt(m_pItemDataArray, i);
        if (!item)
            continue;
        // The type is looked up once and then kept in the item. An item without a template stays
        // at 0, lands in none of the lists and is tried again at the next rebuild.
        if (item->getItemType() == 0)
        {
            ItemTemplete* templete = getItemTempleteByID(item->getItemID());
            if (templete)
                item->setItemType(templete->getItemType());
        }
        // Each type goes to its own list in the order of the main array. Type 24 is the exception:
        // it is inserted at the front of the other list, so those items come first and in reversed
        // order.
        unsigned char type = item->getItemType();
        unsigned short id = item->getItemID();
        // Equipment stands in two lists at once, the common one and the one of its kind.
        if (type >= 1 && type <= 3)
        {
            m_pEquipArray->addObject(item);
            CCArray* kind = type == 1 ? m_pWeaponArray : type == 2 ? m_pDefenceArray : m_pHorseArray;
            kind->addObject(item);
        }
        else if (isTreasureType(type))
            m_pTreasureArray->addObject(item);
        else if (type == 18)
            m_pType18Array->addObject(item);
        else if (type == 19)
        {
            // Universal fragments and the star items are counted, not listed.
            bool counted = (id >= 21141 && id <= 21146) || id == 21152 || id == 21153;
            // The amounts of the counted items are taken from the whole bag with
            // getItemEntityCount.
            if (!counted)
                m_pOtherArray->addObject(item);
        }
        else if (type == 20)
            m_pGerUnionArray->addObject(item);
        else if (type >= 21 && type <= 23)
            m_pEquipUnionArray->addObject(item);
        else if (type == 24)
            m_pOtherArray->insertObject(item, 0);
    }
}

// Sorts in place by comparing and exchanging pairs. Worn items come first; after that a higher
// star and rank key, a higher level and a larger template id decide in turn. If the keys differ,
// an item whose template has no rank maximum goes ahead of one that has. It ends with
// updateSubArray, so callers need no separate rebuild.
void ItemManager::sortItemDataArray()
{
    unsigned int count = m_pItemDataArray->count();
    for (unsigned int i = 0; i < count; ++i)
    {
        for (unsigned int j = i + 1; j < count; ++j)
        {
            // Read again in each round, because an exchange may have put another item at place i.
            ItemData* a = itemAt(m_pItemDataArray, i);
            ItemData* b = itemAt(m_pItemDataArray, j);
            if (!a || !b)
                continue;
            bool aWorn = a->getItemGerID() != 0;
            bool bWorn = b->getItemGerID() != 0;
            bool exchange = false;
            if (!aWorn && bWorn)
                exchange = true;
            else if (aWorn == bWorn)
            {
                ItemTemplete* ta = getItemTempleteByID(a->getItemID());
                ItemTemplete* tb = getItemTempleteByID(b->getItemID());
                // Without both templates there is nothing to compare, and the pair keeps its
                // order.
                if (!ta || !tb)
                    continue;
                // Star counts for the tens: star 4 rank 3 gives 43 and comes after star 5 rank 0
                // with 50. A rank of 10 or more can outweigh a star: star 4 rank 12 gives 52.
                int keyA = ta->getItemStar() * 10 + a->getItemRank();
                int keyB = tb->getItemStar() * 10 + b->getItemRank();
                bool aRanked = ta->getItemRankMax() != 0;
                bool bRanked = tb->getItemRankMax() != 0;
                if (keyA > keyB)
                    exchange = aRanked && !bRanked;
                else if (keyA < keyB)
                    exchange = !(!aRanked && bRanked);
                else if (a->getItemLevel() != b->getItemLevel())
                    exchange = a->getItemLevel() < b->getItemLevel();
                else
                    exchange = a->getItemID() < b->getItemID();
            }
            if (exchange)
                m_pItemDataArray->exchangeObjectAtIndex(i, j);
        }
    }
    // The lists by kind take their order from the main array, so they are rebuilt after the
    // sorting.
    updateSubArray();
}

// Returns the array's own object without a retain. It may be freed once its record is removed and
// the lists are rebuilt.
ItemData* ItemManager::getItemDataByUID(unsigned long long uid)
{
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = itemAt(m_pItemDataArray, i);
        if (item && item->getItemUID() == uid)
            return item;
    }
    return nullptr;
}

// Searches only the treasure list of the last updateSubArray, so an item of another kind, or one
// added since then, is not found.
ItemData* ItemManager::getTreasureByUID(unsigned long long uid)
{
    for (unsigned int i = 0; i < m_pTreasureArray->count(); ++i)
    {
        ItemData* item = itemAt(m_pTreasureArray, i);
        if (item && item->getItemUID() == uid)
            return item;
    }
    return nullptr;
}

// Adds up the sizes of all stacks with this id. Pieces from the equipment list have number 0 and
// add nothing.
unsigned int ItemManager::getItemEntityCount(unsigned int typeID)
{
    unsigned int count = 0;
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = itemAt(m_pItemDataArray, i);
        if (item && item->getItemID() == typeID)
            count += item->getItemNumber();
    }
    return count;
}

int ItemManager::getItemNumForExchangeByType(unsigned short typeID)
{
    int count = 0;
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = itemAt(m_pItemDataArray, i);
        // Only pieces that are below level 10, unranked and not worn may be given away in an
        // exchange.
        if (!item || item->getItemID() != typeID || item->getItemLevel() >= 10 || item->getItemRank() != 0 ||
            item->getItemGerID() != 0)
            continue;
        // Equipment has number 0, so 0 and 1 both count as one piece, while a stack of 5 counts as
        // five.
        count += item->getItemNumber() <= 1 ? 1 : item->getItemNumber();
    }
    return count;
}

std::string ItemManager::getItemNameByTid(unsigned int templateId)
{
    // Template ids have 16 bits. Without this test 65537 would be cut to 1 and name a different
    // item.
    if (templateId > 0xFFFF)
        return "";
    ItemTemplete* templete = getItemTempleteByID((unsigned short)templateId);
    return templete ? templete->getItemName() : "";
}

// The tens of the rank choose the prefix and the ones become the plus number. Rank 7 shows the
// name with +7, rank 13 the second prefix with +3, and rank 20 the first prefix with no number.
std::string ItemManager::realName(unsigned long long uid)
{
    ItemData* item = getItemDataByUID(uid);
    ItemTemplete* templete = item ? getItemTempleteByID(item->getItemID()) : nullptr;
    if (!templete)
        return "";
    int rank = item->getItemRank();
    std::string name;
    if (rank >= 20)
        name = "[极] ";
    else if (rank >= 10)
        name = "[真] ";
    name += templete->getItemName();
    if (rank % 10 != 0)
        name += " +" + std::to_string(rank % 10);
    return name;
}

std::string ItemManager::realNameByTypeID(unsigned short typeID)
{
    ItemTemplete* templete = getItemTempleteByID(typeID);
    return templete ? templete->getItemName() : "";
}

unsigned int ItemManager::getItemCostByUID(unsigned long long uid)
{
    ItemData* item = getItemDataByUID(uid);
    ItemTemplete* templete = item ? getItemTempleteByID(item->getItemID()) : nullptr;
    if (!templete)
        return 0;
    // Every level and every rank adds a tenth, and the two factors multiply: cost 100 at level 10
    // and rank 5 gives 100 * 2.0 * 1.5 = 300. The fraction is dropped at the end.
    float cost = (float)templete->getItemCost();
    cost *= 1.0f + 0.1f * (float)item->getItemLevel();
    cost *= 1.0f + 0.1f * (float)item->getItemRank();
    return (unsigned int)cost;
}

unsigned int ItemManager::getEnhanceItemCostByUID(unsigned long long uid)
{
    ItemData* item = getItemDataByUID(uid);
    ItemTemplete* templete = item ? getItemTempleteByID(item->getItemID()) : nullptr;
    if (!templete)
        return 0;
    // The level gives the base cost, kind and star give ratios in hundredths. Base 200 with ratios
    // 150 and 50 costs 0.5 * 200 * 1.5 = 150. If one of the rows is missing its factor is 0, and
    // so is the cost.
    ZR_DescriptionCommonTable* tables = ZR_DescriptionCommonTable::getInstance();
    DescriptionCommonUnit* levelRow = tables->getDesCommon("enhance_level_cost.xml", item->getItemLevel());
    DescriptionCommonUnit* kindRow = tables->getDesCommon("itemtype.xml", templete->getItemType());
    DescriptionCommonUnit* starRow = tables->getDesCommon("enhance_star_ratio.xml", templete->getItemStar());
    float base = levelRow ? (float)levelRow->queryValue("exp")->toInt() : 0.0f;
    float kindRatio = kindRow ? (float)kindRow->queryValue("EnhanceCostRatio")->toInt() / 100.0f : 0.0f;
    float starRatio = starRow ? (float)starRow->queryValue("EnhanceCostRatio")->toInt() / 100.0f : 0.0f;
    float cost = starRatio * base * kindRatio;
    // Converting a negative float to unsigned is undefined, so anything not above 0 becomes 0
    // first.
    return cost > 0.0f ? (unsigned int)cost : 0;
}

// Counts the full sets in one stack, plus one more if universal fragments can complete the rest.
// With general set, the result is looked up among the generals, otherwise among the items.
int ItemManager::composeCount(ItemData* fragment, bool general)
{
    if (!fragment)
        return 0;
    ItemTemplete* templete = getItemTempleteByID(fragment->getItemID());
    // A need of 0 marks an item that composes into nothing, and it would divide by zero below.
    if (!templete || templete->getComposeNum() == 0)
        return 0;
    int need = templete->getComposeNum();
    int most = templete->getComposeCommonMaxNum();
    int held = fragment->getItemNumber();
    int whole = held / need;
    int rest = held % need;
    // Universal fragments may replace at most `most` pieces of a set. For need 30, most 10 and
    // held 45, the rest 15 is below 20 and the answer is 1. With held 55 the rest is 25, and five
    // universal ones make it 2.
    if (rest < need - most)
        return whole;
    // The star of the composed result, not of the fragment, chooses which universal fragment fits.
    // An unknown result leaves 0, for which there is none.
    int star = 0;
    if (general)
    {
        GerTemplete* ger = ZR_GerManager::getInstance()->getGerTempleteByID(templete->getComposeItemID());
        star = ger ? ger->getGerStar() : 0;
    }
    else
    {
        ItemTemplete* result = getItemTempleteByID(templete->getComposeItemID());
        star = result ? result->getItemStar() : 0;
    }
    unsigned int universal = 0;
    // The universal ids for stars 3, 4 and 5 follow each other, so star 4 takes the first id plus
    // 1. Outside that range the supply stays 0 and only full sets count.
    if (star >= 3 && star <= 5)
        universal = getItemEntityCount((general ? kItemUniversalGer3 : kItemUniversalEquip3) + (star - 3));
    return (unsigned int)rest + universal >= (unsigned int)need ? whole + 1 : whole;
}

int ItemManager::getCanComposGerNumByType(ItemData* fragment)
{
    return composeCount(fragment, true);
}

int ItemManager::getCanComposItemNumByType(ItemData* fragment)
{
    return composeCount(fragment, false);
}

// Works on the type 20 list, so it is right only after updateSubArray has run since the last
// change.
int ItemManager::getCanComposGerNum()
{
    int sum = 0;
    for (unsigned int i = 0; i < m_pGerUnionArray->count(); ++i)
        sum += composeCount(itemAt(m_pGerUnionArray, i), true);
    return sum;
}

// The same sum over types 21 to 23.
int ItemManager::getCanComposItemNum()
{
    int sum = 0;
    for (unsigned int i = 0; i < m_pEquipUnionArray->count(); ++i)
        sum += composeCount(itemAt(m_pEquipUnionArray, i), false);
    return sum;
}

// Lists the treasures that may go into the slot: none that this general wears already, and none
// sharing an attribute type with his other two treasures. The returned array is a member refilled
// by each call, so a caller that wants to keep the result must copy it.
CCArray* ItemManager::getCanEquipTreaArray(unsigned long long gerID, unsigned char slot)
{
    m_pCanEquipTreaArray->removeAllObjects();
    // The kinds worn in the general's other two treasure slots; a general
    // outside the lineup wears no treasures.
    std::set<int> blocked;
    int position = lineupPositionOf(gerID);
    TeamDataStruct* member = position < 6 ? ZR_TeamData::getInstance()->getTeamMemberByIndex(position) : nullptr;
    if (member)
    {
        // Picks the two treasure slots other than the one being filled: slot 4 gives 5 and 6, slot
        // 5 gives 4 and 6, slot 6 gives 4 and 5.
        int others[2] = {5, 6};
        if (slot == 5)
            others[0] = 4;
        else if (slot != 4)
        {
            others[0] = 4;
            others[1] = 5;
        }
        for (int other : others)
        {
            // Slots count from 1, the array from 0, so slot 4 is item[3].
            ItemData* worn = member->item[other - 1];
            ItemTemplete* templete = worn ? getItemTempleteByID(worn->getItemID()) : nullptr;
            if (!templete)
                continue;
            for (const ItemTemplete::AttributeMap::value_type& attribute : *templete->getAtrributeMap())
                blocked.insert(attribute.first);
        }
    }
    for (unsigned int i = 0; i < m_pTreasureArray->count(); ++i)
    {
        ItemData* treasure = itemAt(m_pTreasureArray, i);
        // Only this general's own treasures are left out. Those worn by other generals stay in the
        // list.
        if (!treasure || treasure->getItemGerID() == gerID)
            continue;
        ItemTemplete* templete = getItemTempleteByID(treasure->getItemID());
        bool shares = false;
        if (templete)
        {
            // One common attribute type is enough to rule a treasure out, whatever the values are.
            // A treasure without a template shares none and is offered.
            for (const ItemTemplete::AttributeMap::value_type& attribute : *templete->getAtrributeMap())
                shares = shares || blocked.count(attribute.first) != 0;
        }
        if (!shares)
            m_pCanEquipTreaArray->addObject(treasure);
    }
    return m_pCanEquipTreaArray;
}

// Takes the item out of the main array only; the caller has to sort or rebuild afterwards, or the
// lists by kind still show it. Null is accepted, so a failed lookup can be passed straight in.
void ItemManager::removeRecord(ItemData* item)
{
    if (!item)
        return;
    // Removing drops the array's reference, which may be the last one. Retain the item first if it
    // is needed afterwards, as sc_item_up_rank2 does.
    unsigned int index = m_pItemDataArray->indexOfObject(item);
    if (index != CC_INVALID_INDEX)
        m_pItemDataArray->removeObjectAtIndex(index);
}

void ItemManager::removeItemByUID(unsigned long long uid)
{
    removeRecord(getItemDataByUID(uid));
    updateSubArray();
}

void ItemManager::removeItem(unsigned long long uid, unsigned char count)
{
    ItemData* item = getItemDataByUID(uid);
    if (item)
    {
        // With 5 in the stack, taking 3 leaves 2, and taking 5 or more removes the record, so the
        // number never runs below 0.
        if (count < item->getItemNumber())
            item->setItemNumber(item->getItemNumber() - count);
        else
            removeRecord(item);
    }
    updateSubArray();
}

void ItemManager::removeItemByTypeID(unsigned short typeID, unsigned int count)
{
    // Takes the count from as many stacks as needed. With stacks of 3 and 5 and a count of 6, the
    // first goes, 3 are left to take, and the second ends at 2. The index does not advance after a
    // removal, because the next item has moved into its place.
    for (unsigned int i = 0; i < m_pItemDataArray->count() && count > 0;)
    {
        ItemData* item = itemAt(m_pItemDataArray, i);
        if (!item || item->getItemID() != typeID)
        {
            ++i;
            continue;
        }
        if (count < item->getItemNumber())
        {
            item->setItemNumber((unsigned short)(item->getItemNumber() - count));
            count = 0;
        }
        else
        {
            count -= item->getItemNumber();
            m_pItemDataArray->removeObjectAtIndex(i);
        }
    }
    updateSubArray();
}

// Undoes the marks after a refused sale, so that those items do not join the next one.
void ItemManager::clearItemForSell()
{
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        if (ItemData* item = itemAt(m_pItemDataArray, i))
            item->setReadyForSell(false);
    }
}

void ItemManager::removeItemAfterSell()
{
    // Goes backwards, so a removal shifts only items that have been checked already.
    for (unsigned int i = m_pItemDataArray->count(); i > 0; --i)
    {
        ItemData* item = itemAt(m_pItemDataArray, i - 1);
        if (item && item->getReadyForSell())
            m_pItemDataArray->removeObjectAtIndex(i - 1);
    }
    updateSubArray();
}

void ItemManager::setSpriteFrame(CCSprite* sprite, std::string name)
{
    if (!sprite || name.empty())
        return;
    // The frames come from two sheets, which are loaded before the lookup. A name found in neither
    // leaves the sprite as it was.
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("pic_1.plist");
    cache->addSpriteFramesWithFile("pic_2.plist");
    if (CCSpriteFrame* frame = cache->spriteFrameByName(name.c_str()))
        sprite->setDisplayFrame(frame);
}

// Clears the item from the team, searching the lineup first and then the lieutenants; a general in
// neither place needs nothing done. The item's own wearer and slot are left alone, so the caller
// must reset them or drop the item.
void ItemManager::takeOffTeam(unsigned long long gerID, ItemData* item)
{
    if (gerID == 0 || !item)
        return;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    int position = lineupPositionOf(gerID);
    if (position < 6)
    {
        team->equipDownByItemUID((unsigned char)position, item->getItemUID());
        return;
    }
    int slot = lieutenantSlotOf(gerID);
    if (slot >= 0)
        team->equipDownLiByItemUID((unsigned char)slot, item);
}

// ---------------------------------------------------------------- requests

void ItemManager::cs_item_bag()
{
    // The request has no body. The bag comes back in pages, which readBagPage puts together.
    SocketRequest::sendEmpty(10601, 10602);
}

void ItemManager::cs_item_equip()
{
    // The reply is appended to the same array that the first bag page empties, so the equipment
    // has to arrive after that page or it is lost again.
    SocketRequest::sendEmpty(10604, 10605);
}

void ItemManager::cs_item_sell()
{
    // The marks stay set while the request is under way, because the reply names no items and
    // sc_item_sell finds the sold ones by them.
    std::vector<unsigned long long> marked;
    for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
    {
        ItemData* item = itemAt(m_pItemDataArray, i);
        if (item && item->getReadyForSell())
            marked.push_back(item->getItemUID());
    }
    // With nothing marked no request is sent, only a hint is shown.
    if (marked.empty())
    {
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage("未选择道具分解.");
        return;
    }
    // The count in front of the uids has 16 bits, so the list is cut to the most it can state.
    if (marked.size() > 0xFFFF)
        marked.resize(0xFFFF);
    ZR_SendRequest(10607, 10608, [&marked](SerBuffer* data) {
        data->WriteUINT16((unsigned short)marked.size());
        for (unsigned long long uid : marked)
            data->WriteUINT64(uid);
    });
}

void ItemManager::cs_item_up_equip(unsigned long long gerID, unsigned char pos, unsigned long long itemUID,
                                   unsigned long long wornBy)
{
    // The order of the writes is the layout of the message: general, slot, item, previous wearer.
    ZR_SendRequest(10611, 10612, [=](SerBuffer* data) {
        data->WriteUINT64(gerID);
        data->WriteUINT8(pos);
        data->WriteUINT64(itemUID);
        data->WriteUINT64(wornBy);
    });
    // Stays up while waiting; sc_item_up_equip takes it down when the reply is in.
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
}

void ItemManager::cs_item_reinforce(unsigned long long itemUID, unsigned long long gerID)
{
    ZR_SendRequest(10620, 10621, [=](SerBuffer* data) {
        data->WriteUINT64(itemUID);
        data->WriteUINT64(gerID);
    });
}

// Sends the same two ids as cs_item_reinforce, but its reply 10623 carries a list of levels and
// not a single one.
void ItemManager::cs_item_max_reinforce(unsigned long long itemUID, unsigned long long gerID)
{
    ZR_SendRequest(10622, 10623, [=](SerBuffer* data) {
        data->WriteUINT64(itemUID);
        data->WriteUINT64(gerID);
    });
}

void ItemManager::cs_item_up_rank(unsigned long long itemUID, unsigned long long materialUID,
                                  unsigned long long itemGerID, unsigned long long materialGerID)
{
    // Notes wearer and slot before sending. When 10627 brings the new item, the old record may be
    // gone already, and sc_item_up_rank2 then dresses the general from these notes. An unknown or
    // unworn item stores 0, which also clears older notes.
    ItemData* item = getItemDataByUID(itemUID);
    setItemForgeGerID(item ? item->getItemGerID() : 0);
    setItemForgePos(item ? item->getItemPos() : 0);
    ZR_SendRequest(10625, 10626, [=](SerBuffer* data) {
        data->WriteUINT64(itemUID);
        data->WriteUINT64(materialUID);
        data->WriteUINT64(itemGerID);
        data->WriteUINT64(materialGerID);
    });
}

void ItemManager::cs_item_eat(unsigned long long treasureUID, CCArray* foods)
{
    // The reply names only the refined treasure, so the food is kept here for sc_item_eat to
    // remove. Clearing first keeps the food of an earlier, refused request out. The array retains
    // the items until then.
    m_pRefineFoodArray->removeAllObjects();
    std::vector<unsigned long long> uids;
    for (unsigned int i = 0; foods && i < foods->count() && uids.size() < 0xFFFF; ++i)
    {
        ItemData* food = itemAt(foods, i);
        if (!food)
            continue;
        uids.push_back(food->getItemUID());
        m_pRefineFoodArray->addObject(food);
    }
    // The wearer is taken from the bag record, 0 if the treasure is unknown or not worn.
    ItemData* treasure = getTreasureByUID(treasureUID);
    unsigned long long gerID = treasure ? treasure->getItemGerID() : 0;
    ZR_SendRequest(10633, 10634, [&](SerBuffer* data) {
        data->WriteUINT64(treasureUID);
        data->WriteUINT64(gerID);
        data->WriteUINT16((unsigned short)uids.size());
        for (unsigned long long uid : uids)
            data->WriteUINT64(uid);
    });
}

void ItemManager::cs_item_treaUpRank(unsigned long long treasureUID, unsigned long long gerID,
                                     unsigned long long materialUID)
{
    // Like cs_item_up_rank, this notes where the treasure is worn, since the reply gives only the
    // uid of the new one.
    ItemData* treasure = getItemDataByUID(treasureUID);
    setTreaForgeGerID(treasure ? treasure->getItemGerID() : 0);
    setTreaForgePos(treasure ? treasure->getItemPos() : 0);
    ZR_SendRequest(10635, 10636, [=](SerBuffer* data) {
        data->WriteUINT64(treasureUID);
        data->WriteUINT64(gerID);
        data->WriteUINT64(materialUID);
    });
}

// ---------------------------------------------------------------- replies

bool ItemManager::readBagPage(SerBuffer* buffer)
{
    unsigned char pageCount = 0, page = 0;
    unsigned short count = 0;
    if (!buffer->ReadUINT8(&pageCount) || !buffer->ReadUINT8(&page) || !buffer->ReadUINT16(&count))
    {
        CCLog("zr_log_ ItemManager: bag page without its head");
        return false;
    }
    // A page number past the page count is refused before the array is touched.
    if (page > pageCount)
        return false;
    // The first page starts a new bag and drops everything held, including equipment. Later pages
    // only add, so a bag of three pages is complete after the third.
    if (page == 1)
        m_pItemDataArray->removeAllObjects();
    readRecords(buffer, count, readBagRecord, m_pItemDataArray, "bag page ends");
    // Sorted after every page, so the lists can be used while further pages are still on their
    // way.
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_bag(SerBuffer* buffer)
{
    return readBagPage(buffer);
}

bool ItemManager::sc_item_bag2(SerBuffer* buffer)
{
    // 14028 has the same page layout as 10602, and its first page replaces the bag in the same
    // way.
    return readBagPage(buffer);
}

bool ItemManager::sc_item_equip(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    // These records carry the wearer and slot, which bag records lack.
    readRecords(buffer, count, readEquipRecord, m_pItemDataArray, "equipment list ends");
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_new(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    // New items come as bag records, so they start unworn; a general gets them through a later
    // equip reply.
    readRecords(buffer, count, readBagRecord, m_pItemDataArray, "new items end");
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_update(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned long long uid = 0;
        unsigned short number = 0;
        if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT16(&number))
            break;
        // The number is the new total, not a difference. Unknown uids are skipped, and a total of
        // 0 does not remove the record: removals come with 10619.
        if (ItemData* item = getItemDataByUID(uid))
            item->setItemNumber(number);
    }
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_delete_notify(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned long long uid = 0;
        if (!buffer->ReadUINT64(&uid))
            break;
        // A uid that is no longer held gives null, which removeRecord ignores. If the reply ends
        // early, the removals made so far stay.
        removeRecord(getItemDataByUID(uid));
    }
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_use(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return false;
    // Only success is followed by a uid and a count. Any other code is explained with a text from
    // useitem_result.xml.
    if (result == 1)
    {
        unsigned long long uid = 0;
        unsigned char count = 0;
        if (buffer->ReadUINT64(&uid) && buffer->ReadUINT8(&count))
        {
            removeItem(uid, count);
            // Called after the bag has changed, and only for a complete success reply.
            callUi(10618, nullptr);
        }
    }
    else
        ZR_GameInfo::ShowWndTip("useitem_result.xml", result, ZR_TextMgr::getText("10000005"), nullptr);
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_sell(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        // Even a reply without a result ends the sale, so the marks are dropped here too.
        clearItemForSell();
        return false;
    }
    if (result == 1)
    {
        // Removes whatever is still marked, so the marks must not be changed between request and
        // reply.
        removeItemAfterSell();
        sortItemDataArray();
    }
    else
    {
        clearItemForSell();
        ZR_GameInfo::ShowWndTip("item_sell_result.xml", result, ZR_TextMgr::getText("10000005"), nullptr);
    }
    return true;
}

bool ItemManager::sc_item_down_equip(SerBuffer* buffer)
{
    unsigned char result = 0, pos = 0;
    unsigned long long gerID = 0;
    // The conditions run from left to right, so general and slot are read only after a result of
    // 1.
    if (buffer->ReadUINT8(&result) && result == 1 && buffer->ReadUINT64(&gerID) && buffer->ReadUINT8(&pos))
    {
        for (unsigned int i = 0; i < m_pItemDataArray->count(); ++i)
        {
            ItemData* item = itemAt(m_pItemDataArray, i);
            // The reply names the place, not the item, so it is found by general and slot
            // together. The first match is enough, as a slot holds one item.
            if (item && item->getItemGerID() == gerID && item->getItemPos() == pos)
            {
                item->setItemGerID(0);
                item->setItemPos(0);
                break;
            }
        }
    }
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_up_equip(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0, pos = 0;
    unsigned long long gerID = 0, itemUID = 0;
    if (buffer->ReadUINT8(&result) && result == 1 && buffer->ReadUINT64(&gerID) && buffer->ReadUINT8(&pos) &&
        buffer->ReadUINT64(&itemUID))
    {
        // One pass deals with two items: the one that held the slot before and the one moving in.
        // The flags end the loop once both are done, and each is handled only once.
        bool previousDone = false, itemDone = false;
        unsigned int count = m_pItemDataArray->count();
        for (unsigned int i = 0; i < count && !(previousDone && itemDone); ++i)
        {
            ItemData* item = itemAt(m_pItemDataArray, i);
            if (!item)
                continue;
            // The uid test keeps the arriving item from being undressed when it already stands in
            // this slot.
            if (!previousDone && item->getItemGerID() == gerID && item->getItemPos() == pos &&
                item->getItemUID() != itemUID)
            {
                item->setItemGerID(0);
                item->setItemPos(0);
                previousDone = true;
            }
            else if (!itemDone && item->getItemUID() == itemUID)
            {
                // Also from its own general's old slot, so a move between slots leaves no copy.
                if (item->getItemGerID() != 0)
                    takeOffTeam(item->getItemGerID(), item);
                // Set only after takeOffTeam, so that the team still sees the item with its old
                // wearer and slot while taking it off.
                item->setItemGerID(gerID);
                item->setItemPos(pos);
                itemDone = true;
            }
        }
        // The team is told only if the item was found, so it never gets a uid the bag does not
        // have.
        if (itemDone)
        {
            ZR_TeamData* team = ZR_TeamData::getInstance();
            int position = lineupPositionOf(gerID);
            if (position < 6)
                team->equipUpByItemUID((unsigned char)position, itemUID);
            else
            {
                int slot = lieutenantSlotOf(gerID);
                if (slot >= 0)
                    team->equipUpLiByItemUID((unsigned char)slot, itemUID);
            }
        }
    }
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_reinforce(SerBuffer* buffer)
{
    // Emptied first, so after a refusal or a short reply no steps of an earlier enhancement are
    // left.
    m_enhanceLevels.clear();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return false;
    if (result == 1)
    {
        ZR_TaskManager::getInstance()->addTime(12);
        unsigned long long uid = 0;
        unsigned short level = 0;
        if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT16(&level))
            return false;
        m_enhanceItemUID = uid;
        ItemData* item = getItemDataByUID(uid);
        // Stores the gain, not the level, and so has to run before the item is updated: going from
        // 10 to 12 gives 2. If the item is unknown, the whole level counts as the gain.
        m_enhanceLevels.push_back((unsigned short)(level - (item ? item->getItemLevel() : 0)));
        if (item)
            item->setItemLevel((unsigned char)level);
        sortItemDataArray();
        return true;
    }
    static const char* const kTexts[] = {"银两不足", "装备等级大于等于主公等级", "该装备不存在", "未知错误",
                                         "该装备不能强化"};
    // Codes 2 to 6 match the five texts, with code 2 at index 0. The range test keeps other codes
    // from reading outside the array; they show nothing.
    if (result >= 2 && result <= 6)
        showBox("强化失败", kTexts[result - 2]);
    return true;
}

bool ItemManager::sc_item_max_reinforce(SerBuffer* buffer)
{
    m_enhanceLevels.clear();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return false;
    if (result == 1)
    {
        ZR_TaskManager::getInstance()->addTime(12);
        unsigned long long uid = 0;
        unsigned short count = 0;
        if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT16(&count))
            return false;
        // The server sends the level reached after each step, and the code below turns these into
        // gains. For an item at level 10, levels 11, 13 and 14 become 1, 2 and 1.
        std::vector<unsigned short> levels;
        for (unsigned short i = 0; i < count; ++i)
        {
            unsigned short level = 0;
            if (!buffer->ReadUINT16(&level))
            {
                CCLog("zr_log_ ItemManager: enhance levels end after %d of %d", (int)i, (int)count);
                return false;  // a short list is not applied
            }
            levels.push_back(level);
        }
        m_enhanceItemUID = uid;
        ItemData* item = getItemDataByUID(uid);
        if (!levels.empty())
        {
            // Saved before the loop, which overwrites the final level with a gain.
            unsigned short last = levels.back();
            // Runs from the back, so each step still subtracts the untouched level before it. From
            // the front, the second subtraction would already use a gain.
            for (size_t i = levels.size() - 1; i > 0; --i)
                levels[i] = (unsigned short)(levels[i] - levels[i - 1]);
            // The first step has no level before it in the list, so it is measured from the level
            // still stored in the item.
            levels[0] = (unsigned short)(levels[0] - (item ? item->getItemLevel() : 0));
            if (item)
                item->setItemLevel((unsigned char)last);
        }
        m_enhanceLevels = levels;
        sortItemDataArray();
        return true;
    }
    static const char* const kTexts[] = {"银两不足", "装备等级大于等于主公等级", "该装备不存在", "未知错误",
                                         "该装备不能强化"};
    if (result >= 2 && result <= 6)
        showBox("强化失败", kTexts[result - 2]);
    return true;
}

bool ItemManager::sc_item_update_rank(SerBuffer* buffer)
{
    unsigned long long uid = 0;
    unsigned char rank = 0;
    unsigned int overTime = 0;
    if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT8(&rank) || !buffer->ReadUINT32(&overTime))
        return false;
    // Rank and the time it decays change together; a uid that is not held is ignored.
    if (ItemData* item = getItemDataByUID(uid))
    {
        item->setItemRank(rank);
        item->setItemRankOverTim(overTime);
    }
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_up_rank(SerBuffer* buffer)
{
    // Result of a god forge that is done (its new item came with 10627).
    const unsigned char kForgeDone = 12;
    unsigned char result = 0;
    unsigned long long itemUID = 0, materialUID = 0;
    if (!buffer->ReadUINT8(&result))
        return false;
    // Read for every result, because the text for code 2 needs the item too. The flag remembers
    // whether both uids came, and only success treats their absence as a short reply.
    bool uids = buffer->ReadUINT64(&itemUID) && buffer->ReadUINT64(&materialUID);
    if (result == 1)
    {
        unsigned char level = 0, rank = 0;
        if (!uids || !buffer->ReadUINT8(&level) || !buffer->ReadUINT8(&rank))
            return false;
        ItemData* item = getItemDataByUID(itemUID);
        if (item)
        {
            item->setItemLevel(level);
            item->setItemRank(rank);
        }
        // Guards against a material uid equal to the main item's, which would remove the item just
        // upgraded.
        ItemData* material = materialUID != itemUID ? getItemDataByUID(materialUID) : nullptr;
        if (material)
        {
            // The material may be worn. It leaves the team first, while its record still tells by
            // whom.
            takeOffTeam(material->getItemGerID(), material);
            removeRecord(material);
        }
        sortItemDataArray();
        return true;
    }
    std::string text;
    switch (result)
    {
    case 2:
        if (ItemData* item = uids ? getItemDataByUID(itemUID) : nullptr)
        {
            // The text names the limit for the partner's rank: for an item of rank 6 it asks for
            // one below 3. Above rank 8 there is no such partner, and the text says that the top
            // is reached. If the item is not found, no box appears.
            if (item->getItemRank() <= 8)
            {
                char line[128];
                snprintf(line, sizeof(line), "升品失败，请选择阶数小于%d的装备", 9 - item->getItemRank());
                text = line;
            }
            else
                text = "升品失败,装备已达到最高品阶.";
        }
        break;
    case 3: text = "升品失败,主道具不存在."; break;
    case 4: text = "升品失败,材料道具不存在."; break;
    case 5: text = "升品失败,不同道具不能吞噬."; break;
    case 6: text = "升品失败,银两不足."; break;
    case 7: text = "升品失败,非装备不能升品."; break;
    case kForgeDone: break;  // a god forge that succeeded: no failure box
    default: text = "升品失败,未知错误."; break;
    }
    // An empty text means there is nothing to tell, as after a finished god forge.
    if (!text.empty())
        showBox("", text.c_str());
    return true;
}

bool ItemManager::sc_item_up_rank2(SerBuffer* buffer)
{
    unsigned long long oldUID = 0, newUID = 0;
    if (!buffer->ReadUINT64(&oldUID) || !buffer->ReadUINT64(&newUID))
        return false;
    // The new item must already be in the bag; here it only takes over the place of the old one.
    // Without it the old record is still removed, but nobody is dressed.
    ItemData* successor = getItemDataByUID(newUID);
    // If both uids are the same there is no old record to remove, and the upgraded item must stay.
    ItemData* old = oldUID != newUID ? getItemDataByUID(oldUID) : nullptr;
    ZR_TeamData* team = ZR_TeamData::getInstance();
    if (old)
    {
        // Keeps the old item alive through the team calls and removeRecord, which may give up the
        // other references to it.
        old->retain();
        unsigned long long gerID = old->getItemGerID();
        if (gerID != 0 && successor)
        {
            // Wearer and slot move to the successor first, then the team exchanges the two. The
            // lineup is tried first; if the old item was not there, the lieutenants are searched.
            successor->setItemGerID(gerID);
            successor->setItemPos(old->getItemPos());
            int position = lineupPositionOf(gerID);
            if (position < 6 && team->equipDownByItemUID((unsigned char)position, oldUID))
                team->equipUpByItemUID((unsigned char)position, newUID);
            else
            {
                int slot = lieutenantSlotOf(gerID);
                if (slot >= 0)
                {
                    team->equipDownLiByItemUID((unsigned char)slot, old);
                    team->equipUpLiByItemUID((unsigned char)slot, newUID);
                }
            }
        }
        removeRecord(old);
        old->release();
    }
    else if (getItemForgeGerID() != 0 && successor)
    {
        // The old record is gone already, perhaps by a 10619 that came first, so wearer and slot
        // come from what cs_item_up_rank noted.
        unsigned long long gerID = getItemForgeGerID();
        unsigned char slotPos = getItemForgePos();
        successor->setItemGerID(gerID);
        successor->setItemPos(slotPos);
        int position = lineupPositionOf(gerID);
        if (position < 6)
            team->equipUpByItemUID((unsigned char)position, newUID);
        else
        {
            int slot = lieutenantSlotOf(gerID);
            if (slot >= 0)
            {
                LieutenantData* lieutenant = team->getLiMemberByIndex(slot);
                // Without the old record, the item to take off has to be found through the
                // lieutenant's slot. Only slots 1 to 3 are looked up; others leave it null and
                // nothing is taken off.
                ItemData* worn = nullptr;
                if (lieutenant)
                    worn = slotPos == 1 ? lieutenant->getEquip1() : slotPos == 2 ? lieutenant->getEquip2()
                         : slotPos == 3 ? lieutenant->getEquip3() : nullptr;
                if (worn)
                    team->equipDownLiByItemUID((unsigned char)slot, worn);
                team->equipUpLiByItemUID((unsigned char)slot, newUID);
            }
        }
    }
    sortItemDataArray();
    return true;
}

bool ItemManager::sc_item_compound(SerBuffer* buffer)
{
    unsigned char result = 0;
    unsigned short typeID = 0;
    // Tells a refusal from a reply without a result: only the refusal shows the text, and only the
    // missing result returns false.
    bool read = buffer->ReadUINT8(&result);
    if (!read || result != 1)
    {
        ZR_Message::removeALLMessage();
        if (read)
            ZR_Message::sharedZR_Message()->showMessage("材料不足");
        return read;
    }
    ItemData* fragment = nullptr;
    if (buffer->ReadUINT16(&typeID))
    {
        // The reply gives the template id and no uid, so the first stack of that kind in the
        // sorted bag is used.
        for (unsigned int i = 0; i < m_pItemDataArray->count() && !fragment; ++i)
        {
            ItemData* item = itemAt(m_pItemDataArray, i);
            if (item && item->getItemID() == typeID)
                fragment = item;
        }
    }
    ItemTemplete* templete = fragment ? getItemTempleteByID(fragment->getItemID()) : nullptr;
    if (fragment && templete)
    {
        // Mirrors the server's bookkeeping for one composed piece. With need 30, held 40 leaves
        // 10, held 30 uses up the stack, and held 24 uses it up and takes 6 universal fragments as
        // well.
        int need = templete->getComposeNum();
        int held = fragment->getItemNumber();
        if (held > need)
            fragment->setItemNumber((unsigned short)(held - need));
        else
        {
            removeRecord(fragment);
            sortItemDataArray();
            if (held < need)
            {
                // Takes the result's star as the fragment's star plus one, whereas composeCount
                // reads it from the result itself. The tables have to keep the two equal, or
                // counting and spending would use different universal fragments.
                int star = templete->getItemStar() + 1;
                unsigned char type = templete->getItemType();
                bool general = type == kItemTypeGerFragment;
                bool equipment = type >= kItemTypeEquipFragmentFirst && type <= kItemTypeEquipFragmentLast;
                if ((general || equipment) && star >= 3 && star <= 5)
                {
                    // The universal ids run on with the star, so star 5 is the first id plus 2.
                    // The range test above keeps the sum within the three ids.
                    unsigned short universal = (unsigned short)((general ? kItemUniversalGer3 : kItemUniversalEquip3) + (star - 3));
                    int spent = need - held;
                    removeItemByTypeID(universal, (unsigned int)spent);
                }
                else
                    ZR_Message::sharedZR_Message()->showMessage("材料不匹配");
            }
        }
    }
    ZR_Message::removeALLMessage();
    return true;
}

bool ItemManager::sc_item_eat(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return false;
    if (result == 1)
    {
        unsigned long long uid = 0;
        unsigned char rank = 0;
        unsigned short exp = 0;
        if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT8(&rank) || !buffer->ReadUINT16(&exp))
            return false;
        // Rank and experience are the new totals, not gains.
        if (ItemData* treasure = getTreasureByUID(uid))
        {
            treasure->setItemRank(rank);
            treasure->setExp(exp);
        }
        // The food kept by cs_item_eat is used up now. The treasure itself is spared should it be
        // among the food.
        for (unsigned int i = 0; i < m_pRefineFoodArray->count(); ++i)
        {
            ItemData* food = itemAt(m_pRefineFoodArray, i);
            if (food && food->getItemUID() != uid)
                removeRecord(food);
        }
        sortItemDataArray();
        return true;
    }
    // Codes 4 and 5 have their own texts; every other refusal gets the last one.
    const char* text = result == 4 ? "该宝物已满阶" : result == 5 ? "数据不存在" : "被精炼宝物中有已装备宝物";
    showBox("精炼失败", text);
    return true;
}

bool ItemManager::sc_item_treaUpRank(SerBuffer* buffer)
{
    unsigned char result = 0;
    unsigned long long newUID = 0;
    unsigned int amount = 0;
    // All three fields are read before the result is judged, so a short reply returns false even
    // for a refusal.
    if (!buffer->ReadUINT8(&result) || !buffer->ReadUINT64(&newUID) || !buffer->ReadUINT32(&amount))
        return false;
    if (result != 1)
        return true;
    // The new treasure has to be in the bag before this reply; if it is not, nothing changes.
    ItemData* treasure = getItemDataByUID(newUID);
    if (!treasure)
        return true;
    unsigned long long gerID = getTreaForgeGerID();
    // Dresses the general noted by cs_item_treaUpRank. If it was not worn, the wearer is 0, the
    // slot is set to 0 as well, and lineupPositionOf(0) gives 6, so the team is left alone.
    treasure->setItemGerID(gerID);
    treasure->setItemPos(gerID != 0 ? getTreaForgePos() : 0);
    int position = lineupPositionOf(gerID);
    if (position < 6)
        ZR_TeamData::getInstance()->equipUpByItemUID((unsigned char)position, newUID);
    sortItemDataArray();
    return true;
}

// ---------------------------------------------------------------- daily rewards

bool ItemManager::cs_daily_get_list()
{
    SocketRequest::sendEmpty(11001, 11002);
    return true;
}

bool ItemManager::cs_daily_draw(unsigned char kind)
{
    ZR_SendRequest(11005, 11006, [kind](SerBuffer* data) { data->WriteUINT8(kind); });
    return true;
}

bool ItemManager::sc_daily_get_list(SerBuffer* buffer)
{
    // Cleared before anything is read, so an empty or unreadable reply leaves an empty list and
    // not yesterday's states.
    m_pDailyRewardArray->removeAllObjects();
    unsigned short count = 0;
    if (!buffer || !buffer->ReadUINT16(&count) || count == 0)
        return false;
    if (count > kMaxDailyEntries)
    {
        CCLog("zr_log_ ItemManager: daily list of %d entries, %d kept", (int)count, (int)kMaxDailyEntries);
        count = kMaxDailyEntries;
    }
    for (unsigned short i = 0; i < count; ++i)
    {
        unsigned char type = 0, value = 0, isGet = 0;
        // An entry that ends early is dropped, and so are the ones after it.
        if (!buffer->ReadUINT8(&type) || !buffer->ReadUINT8(&value) || !buffer->ReadUINT8(&isGet))
        {
            CCLog("zr_log_ ItemManager: daily list ends early after %d entries", (int)i);
            break;
        }
        DailyRewardValue* entry = new DailyRewardValue();
        entry->setType(type);
        entry->setValue(value);
        entry->setIsGet(isGet);
        m_pDailyRewardArray->addObject(entry);
        entry->release();
    }
    // Once the daily states are in, a role whose level has reached the limit also asks
    // ZR_EventManager for its own data.
    ZR_RoleData* role = ZR_RoleData::getInstance();
    if (role->getLevel() >= role->getRoleLongBoardLimit())
        ZR_EventManager::getInstence()->cs_cbpo_info();
    return true;
}

bool ItemManager::sc_daily_draw(SerBuffer* buffer)
{
    unsigned char result = 0, type = 0, value = 0, isGet = 0;
    if (!buffer || !buffer->ReadUINT8(&result) || result != 1)
        return false;
    // Read completely before the list is touched, so a short reply keeps the old state of the
    // kind.
    if (!buffer->ReadUINT8(&type) || !buffer->ReadUINT8(&value) || !buffer->ReadUINT8(&isGet))
    {
        CCLog("zr_log_ ItemManager: daily draw reply ends inside its state");
        return false;
    }
    DailyRewardValue* entry = new DailyRewardValue();
    entry->setType(type);
    entry->setValue(value);
    entry->setIsGet(isGet);
    // Replaces the held entry of the same kind, which keeps one per kind. The new one goes to the
    // end, so look entries up by type and not by position.
    for (unsigned int i = 0; i < m_pDailyRewardArray->count(); ++i)
    {
        DailyRewardValue* held = dynamic_cast<DailyRewardValue*>(m_pDailyRewardArray->objectAtIndex(i));
        if (held && held->getType() == type)
        {
            m_pDailyRewardArray->removeObjectAtIndex(i);
            break;
        }
    }
    m_pDailyRewardArray->addObject(entry);
    entry->release();
    return true;
}

bool ItemManager::sc_daily_family(SerBuffer* buffer)
{
    // Reset first, so a reply without a state does not leave the values of an earlier one.
    m_dailyGuildState = 0;
    m_dailyGuildLv = 0;
    unsigned char state = 0;
    if (!buffer || !buffer->ReadUINT8(&state))
        return false;
    m_dailyGuildState = state;
    unsigned char level = 0;
    // The level may be missing: the state then still counts and the level stays 0.
    if (buffer->ReadUINT8(&level))
        m_dailyGuildLv = level;
    CCLog("m_dailyGuildState:%d  m_dailyGuildLv:%d ", (int)m_dailyGuildState, (int)m_dailyGuildLv);
    return true;
}

void ItemManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    // Gives the body and fills in the reply id that the switch needs; without a body there is
    // nothing to hand on.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // The handlers' results are not used here. Each one deals with its own short replies and
    // messages before it returns.
    switch (id)
    {
    case 10602: sc_item_bag(buffer); break;
    case 14028: sc_item_bag2(buffer); break;
    case 10605: sc_item_equip(buffer); break;
    case 10608: sc_item_sell(buffer); break;
    case 10610: sc_item_down_equip(buffer); break;
    case 10612: sc_item_up_equip(buffer); break;
    case 10613: sc_item_new(buffer); break;
    case 10614: sc_item_update(buffer); break;
    case 10618: sc_item_use(buffer); break;
    case 10619: sc_item_delete_notify(buffer); break;
    case 10621: sc_item_reinforce(buffer); break;
    case 10623: sc_item_max_reinforce(buffer); break;
    case 10624: sc_item_update_rank(buffer); break;
    case 10626: sc_item_up_rank(buffer); break;
    case 10627: sc_item_up_rank2(buffer); break;
    case 10632: sc_item_compound(buffer); break;
    case 10634: sc_item_eat(buffer); break;
    case 10636: sc_item_treaUpRank(buffer); break;
    case 11002: sc_daily_get_list(buffer); break;
    case 11004: sc_daily_family(buffer); break;
    case 11006: sc_daily_draw(buffer); break;
    default: break;
    }
    // The data bootstrap's replies say when they end early.
    if ((id == 10602 || id == 14028 || id == 10605) && buffer->ReadCutShort())
        zr_logCutReply(id);
}
