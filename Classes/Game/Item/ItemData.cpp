/*
 * Gives a new item zero in every field, so it starts unworn and untyped.
 */
#include "ItemData.h"

ItemData::ItemData()
    : m_ItemUID(0)
    , m_ItemID(0)
    , m_ItemLevel(0)
    , m_ItemRank(0)
    , m_ItemNumber(0)
    , m_ItemGerID(0)
    , m_ItemPos(0)
    , m_ItemRankOverTim(0)
    , m_ReadyForSell(false)
    , m_ItemType(0)
    , m_Exp(0)
{
}
