/*
 * Reads a reward bundle from a server buffer and turns it into reward entries, display rows, bare
 * previews or a pop-up. The five amounts are plain numbers until they are output, where the first
 * two forms map each non-zero one to its currency item. Reading appends to the two lists, so an
 * object that is used again has to be emptied first, as reset does. The pop-up is built from the
 * same entries as convert2TemplateValueArray, and their number decides which kind is shown.
 */
#include "ZR_RewardData.h"

#include "CCDirector.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Item/RewardTempleteValue.h"
#include "Game/Startup/ZR_SceneMain.h"
#include "Game/Window/ZR_LayerRewardMore.h"
#include "Game/Window/ZR_LayerRewardOne.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;

namespace {

// Currency items of the five amounts.
const unsigned short kCoinItem = 21100;
const unsigned short kGoldItem = 21101;
const unsigned short kReputationItem = 21102;
const unsigned short kRoleExpItem = 21103;
const unsigned short kGerExpItem = 21104;

}  // namespace

ZR_RewardData::ZR_RewardData()
    : m_nCoin(0)
    , m_nRoleExp(0)
    , m_nGerExp(0)
    , m_nGold(0)
    , m_nReputation(0)
{
}

// The CCObject base is built fresh, so the copy starts with its own reference count and not with
// that of the source.
ZR_RewardData::ZR_RewardData(const ZR_RewardData& other)
    : CCObject()
    , m_nCoin(other.m_nCoin)
    , m_nRoleExp(other.m_nRoleExp)
    , m_nGerExp(other.m_nGerExp)
    , m_nGold(other.m_nGold)
    , m_nReputation(other.m_nReputation)
    , m_items(other.m_items)
    , m_gers(other.m_gers)
{
}

// The base is left out on purpose of the member list: the target keeps its own reference count,
// whoever holds it.
ZR_RewardData& ZR_RewardData::operator=(const ZR_RewardData& other)
{
    m_nCoin = other.m_nCoin;
    m_nRoleExp = other.m_nRoleExp;
    m_nGerExp = other.m_nGerExp;
    m_nGold = other.m_nGold;
    m_nReputation = other.m_nReputation;
    m_items = other.m_items;
    m_gers = other.m_gers;
    return *this;
}

// The new object is handed to the autorelease pool, so a caller that keeps it must retain it.
// After a cut read nothing else holds the object yet, so it is deleted directly, along with
// whatever was read.
ZR_RewardData* ZR_RewardData::create(SerBuffer* buffer)
{
    ZR_RewardData* data = new ZR_RewardData();
    if (data->init(buffer))
    {
        data->autorelease();
        return data;
    }
    delete data;
    return nullptr;
}

bool ZR_RewardData::init(SerBuffer* buffer)
{
    if (!buffer)
        return false;
    // The && chain stops at the first short read, and ok then keeps every later step from running.
    // The order here is the wire order: 20 bytes for the five amounts.
    bool ok = buffer->ReadUINT32(&m_nCoin) && buffer->ReadUINT32(&m_nRoleExp) && buffer->ReadUINT32(&m_nGerExp) &&
              buffer->ReadUINT32(&m_nGold) && buffer->ReadUINT32(&m_nReputation);
    unsigned short count = 0;
    ok = ok && buffer->ReadUINT16(&count);
    for (unsigned short i = 0; ok && i < count; ++i)
    {
        p_item_view_ item;
        ok = buffer->ReadUINT16(&item.itemTypeID) && buffer->ReadUINT8(&item.level) && buffer->ReadUINT8(&item.rank) &&
             buffer->ReadUINT16(&item.count);
        // An entry is 6 bytes on the wire (2 + 1 + 1 + 2). One that is cut in the middle is not
        // added, so the list holds whole entries only.
        if (ok)
            m_items.push_back(item);
    }
    count = 0;
    ok = ok && buffer->ReadUINT16(&count);
    for (unsigned short i = 0; ok && i < count; ++i)
    {
        p_ger_view_ ger;
        // The type id comes last here, unlike in an item, where it comes first.
        ok = buffer->ReadUINT16(&ger.quality) && buffer->ReadUINT16(&ger.level) && buffer->ReadUINT16(&ger.gerTypeID);
        if (ok)
            m_gers.push_back(ger);
    }
    return ok;
}

// init only appends to the lists, so without cleanUp the old items and generals would stay beside
// the new ones. After a failed read the old bundle is gone and the part that was read remains.
bool ZR_RewardData::reset(SerBuffer* buffer)
{
    cleanUp();
    return init(buffer);
}

void ZR_RewardData::cleanUp()
{
    m_nCoin = m_nRoleExp = m_nGerExp = m_nGold = m_nReputation = 0;
    m_items.clear();
    m_gers.clear();
}

void ZR_RewardData::convert2TemplateValueArray(CCArray* array)
{
    if (!array)
        return;
    const struct
    {
        unsigned int amount;
        unsigned short item;
    } amounts[] = {{m_nCoin, kCoinItem},
                   {m_nRoleExp, kRoleExpItem},
                   {m_nGerExp, kGerExpItem},
                   {m_nGold, kGoldItem},
                   {m_nReputation, kReputationItem}};
    // With 500 coins and the other amounts at 0, this adds a single entry: item 21100, number 500.
    for (const auto& a : amounts)
        if (a.amount > 0)
            array->addObject(RewardTempleteValue::create(kRewardTypeItem, a.item, a.amount));
    for (const p_item_view_& item : m_items)
        array->addObject(RewardTempleteValue::create(kRewardTypeItem, item.itemTypeID, item.count));
    // Level and quality of a general are not carried over. Two generals of the same id give two
    // entries of one each.
    for (const p_ger_view_& ger : m_gers)
        array->addObject(RewardTempleteValue::create(kRewardTypeGeneral, ger.gerTypeID, 1));
}

bool ZR_RewardData::getAllItemsDetail(std::vector<p_items>& rows)
{
    ItemManager* items = ItemManager::getInstance();
    // The names of the amounts are fixed here; just the icon comes from the currency item's
    // template.
    const struct
    {
        unsigned int amount;
        unsigned short item;
        const char* name;
    } amounts[] = {{m_nCoin, kCoinItem, "银两"},
                   {m_nGerExp, kGerExpItem, "武将经验"},
                   {m_nRoleExp, kRoleExpItem, "主公经验"},
                   {m_nReputation, kReputationItem, "声望"},
                   {m_nGold, kGoldItem, "元宝"}};
    for (const auto& a : amounts)
    {
        if (a.amount == 0)
            continue;
        ItemTemplete* currency = items->getItemTempleteByID(a.item);
        if (!currency)
            continue;
        p_items row;
        row.icon = currency->getItemIcon();
        row.name = a.name;
        row.count = a.amount;
        rows.push_back(row);
    }
    for (const p_item_view_& item : m_items)
    {
        ItemTemplete* templete = items->getItemTempleteByID(item.itemTypeID);
        if (!templete)
            continue;
        p_items row;
        row.icon = templete->getItemIcon();
        row.name = templete->getItemName();
        row.count = item.count;
        const unsigned char type = templete->getItemType();
        // The test takes in both ends, so it relies on the fragment types being numbered without
        // other types between them.
        row.isFragment = type >= kItemTypeGerFragment && type <= kItemTypeEquipFragmentLast;
        rows.push_back(row);
    }
    ZR_GerManager* gers = ZR_GerManager::getInstance();
    for (const p_ger_view_& ger : m_gers)
    {
        GerTemplete* templete = gers->getGerTempleteByID(ger.gerTypeID);
        if (!templete)
            continue;
        p_items row;
        row.icon = templete->getGerFace();
        row.name = templete->getGerName();
        row.count = 1;
        rows.push_back(row);
    }
    return !rows.empty();
}

// The five amounts are left out, so a bundle of nothing but coins adds no preview. A preview has
// no field that tells a general from an item.
bool ZR_RewardData::getAllItemsPropInfo(std::vector<PropInfo>& previews)
{
    for (const p_ger_view_& ger : m_gers)
        previews.push_back(PropInfo(ger.gerTypeID, 1));
    for (const p_item_view_& item : m_items)
        previews.push_back(PropInfo(item.itemTypeID, item.count));
    return !previews.empty();
}

bool ZR_RewardData::showReward(int fontSize)
{
    CCArray* entries = CCArray::create();
    convert2TemplateValueArray(entries);
    if (entries->count() == 0)
        return false;
    ZR_LayerWindow* popup = nullptr;
    if (entries->count() == 1)
    {
        // The array holds plain CCObject pointers; the cast is right because
        // convert2TemplateValueArray adds nothing but RewardTempleteValue.
        RewardTempleteValue* entry = static_cast<RewardTempleteValue*>(entries->objectAtIndex(0));
        if (entry->getType() == kRewardTypeGeneral)
            popup = ZR_LayerRewardOne::createGer(kRewardTypeGeneral, entry->getValueID(), 1);
        else
            popup = ZR_LayerRewardOne::create(kRewardTypeItem, entry->getValueID(), entry->getNumber());
    }
    else
    {
        ZR_LayerRewardMore* more = ZR_LayerRewardMore::create(entries);
        if (more && fontSize > 0)
            more->setLabelFontSize(fontSize);
        popup = more;
    }
    // The result tells that the bundle holds something, not that a pop-up appeared:
    // pushRewardLayer drops it when there is no window to take it.
    pushRewardLayer(popup);
    return true;
}

void ZR_RewardData::pushRewardLayer(ZR_LayerWindow* window)
{
    if (!window)
        return;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // The dynamic_cast gives null when the child with this tag is of another class, and the pop-up
    // is then not pushed.
    ZR_SceneMain* hub = scene ? dynamic_cast<ZR_SceneMain*>(scene->getChildByTag(kZRSceneMainTag)) : nullptr;
    ZR_LayerWindow* open = hub ? hub->getSubLayer() : nullptr;
    if (open)
        open->pushLayer(window, false);
}
