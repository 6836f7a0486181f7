/*
 * Manages the memory behind the activity records: each unit owns a hand-linked item list, while
 * costs and units sit in retained cocos arrays.
 */
#include "ZR_MoneyEevntData.h"

#include "cocoa/CCArray.h"

USING_NS_CC;

void zr_freeItemList(p_item_view* list)
{
    while (list)
    {
        // Read before the delete, since the node's memory is gone afterwards.
        p_item_view* next = list->next;
        delete list;
        list = next;
    }
}

ZR_MoneyEevntUnit::ZR_MoneyEevntUnit()
    : m_DrawID(0), m_MaxDrawTimes(0), m_CanDrawTimes(0), m_AlreadyDrawTimes(0), m_Coin(0), m_RoleExp(0),
      m_GerExp(0), m_Gold(0), m_Reputation(0), m_pItemList(nullptr), m_pReward(CCArray::create())
{
    // CCArray::create returns an autoreleased array; this reference keeps it until the destructor
    // releases it.
    m_pReward->retain();
}

ZR_MoneyEevntUnit::~ZR_MoneyEevntUnit()
{
    zr_freeItemList(m_pItemList);
    m_pReward->release();
}

void ZR_MoneyEevntUnit::setIemList(p_item_view* list)
{
    // Without this check, setting the current list again would free it and then keep a dangling
    // pointer.
    if (list == m_pItemList)
        return;
    zr_freeItemList(m_pItemList);
    m_pItemList = list;
}

ZR_MoneyEevntData::ZR_MoneyEevntData()
    : m_ActivityID(0), m_Type(0), m_StartTime(0), m_StopTime(0), m_TypeValue(0), m_pUnitList(CCArray::create())
{
    m_pUnitList->retain();
}

ZR_MoneyEevntData::~ZR_MoneyEevntData()
{
    m_pUnitList->release();
}

ZR_MoneyEevntUnit* ZR_MoneyEevntData::getUnitByID(unsigned short drawID) const
{
    for (unsigned int i = 0; i < m_pUnitList->count(); ++i)
    {
        ZR_MoneyEevntUnit* unit = static_cast<ZR_MoneyEevntUnit*>(m_pUnitList->objectAtIndex(i));
        if (unit->getDrawID() == drawID)
            return unit;
    }
    return nullptr;
}
