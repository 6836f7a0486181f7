/*
 * Gives each row its own value array, released along with it.
 */
#include "RewardTemplete.h"

#include "cocoa/CCArray.h"

USING_NS_CC;

RewardTemplete::RewardTemplete()
    : m_ID(0)
    , m_pValueArray(new CCArray())
{
}

RewardTemplete::~RewardTemplete()
{
    CC_SAFE_RELEASE(m_pValueArray);
}
