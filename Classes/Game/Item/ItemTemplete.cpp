/*
 * Keeps the base attribute values of one item kind and grows them on request. Both lookups take
 * the base from the map and end in the same level-and-rank formula, so the stored values stay
 * unchanged.
 */
#include "ItemTemplete.h"

#include <cmath>

#include "ItemData.h"

ItemTemplete::ItemTemplete()
    : m_ItemID(0)
    , m_ItemType(0)
    , m_ItemStack(false)
    , m_ItemCost(0)
    , m_ItemStar(0)
    , m_ItemRankMax(0)
    , m_ComposeItemID(0)
    , m_ComposeNum(0)
    , m_NewItemID(0)
    , m_BreakThroughID(0)
    , m_ComposeCommonMaxNum(0)
{
}

void ItemTemplete::setAttribute(int type, int value)
{
    m_attributes[type] = value;
}

// Tells a stored 0 from a missing kind; getAtrribute returns 0 for both.
bool ItemTemplete::containsAtrribute(int type) const
{
    return m_attributes.find(type) != m_attributes.end();
}

float ItemTemplete::getAtrribute(int type, ItemData* item)
{
    AttributeMap::const_iterator it = m_attributes.find(type);
    return calculateAttribute(type, item, it != m_attributes.end() ? (float)it->second : 0.0f);
}

float ItemTemplete::getAtrribute(int type, unsigned char level, unsigned char rank)
{
    AttributeMap::const_iterator it = m_attributes.find(type);
    return calculateAttribute(type, level, rank, it != m_attributes.end() ? (float)it->second : 0.0f);
}

float ItemTemplete::calculateAttribute(int type, ItemData* item, float value)
{
    // Without an item the base comes back, the same as level 1, rank 0.
    if (!item)
        return value;
    return calculateAttribute(type, item->getItemLevel(), item->getItemRank(), value);
}

float ItemTemplete::calculateAttribute(int type, unsigned char level, unsigned char rank, float value)
{
    if (type != kItemAttrAttack && type != kItemAttrHp)
        return value;
    // Base 100 at level 11, rank 5: 100 * 2.0 * 4^0.5 = 400. Level 0 would give 0.9 of the base.
    double grown = (double)value * (1.0 + 0.1 * ((double)level - 1.0)) * std::pow(4.0, 0.1 * (double)rank);
    return (float)grown;
}
