/*
 * Creates a recipe with an empty material array and releases that array.
 */
#include "ItemForgeTemplete.h"

#include "cocoa/CCArray.h"

USING_NS_CC;

ItemForgeTemplete::ItemForgeTemplete()
    : m_ItemID(0)
    , m_pValueArray(new CCArray())
{
}

ItemForgeTemplete::~ItemForgeTemplete()
{
    CC_SAFE_RELEASE(m_pValueArray);
}
