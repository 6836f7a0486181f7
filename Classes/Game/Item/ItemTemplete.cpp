#include "ItemTemplete.h"

ItemTemplete::ItemTemplete()
    : m_ItemID(0)
    , m_ItemType(0)
    , m_ItemStack(false)
    , m_ItemCost(0)
    , m_ItemStar(0)
    , m_ItemRankMax(0)
    , m_ComposeItemID(0)
    , m_ComposeNum(0)
    , m_ComposeCommonMaxNum(0)
    , m_NewItemID(0)
    , m_BreakThroughID(0)
{
}
