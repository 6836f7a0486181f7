/*
 * Keeps one lieutenant slot's general and equipment by reference and judges them with the help of
 * ZR_TeamData. Equipment slots and columns count from 1 to 3; a number outside that range reads as
 * empty and is ignored on writing.
 */
#include "LieutenantData.h"

#include "Game/General/GerData.h"
#include "Game/Item/ItemData.h"
#include "LiBoxTemlete.h"
#include "ZR_TeamData.h"

LieutenantData::LieutenantData()
    : m_SpecialID(0)
    , m_AtkID(0)
    , m_HP(0)
    , m_Lock1(0)
    , m_Lock2(0)
    , m_Lock3(0)
    , m_IsUlock(0)
    , m_Reputation(0)
    , m_LockLevel(0)
    , m_pGer(nullptr)
{
    // setEquip releases what it replaces, so the pointers must be null before the first call.
    for (int i = 0; i < 3; ++i)
        m_pEquip[i] = nullptr;
}

LieutenantData::~LieutenantData()
{
    CC_SAFE_RELEASE(m_pGer);
    for (int i = 0; i < 3; ++i)
        CC_SAFE_RELEASE(m_pEquip[i]);
}

void LieutenantData::setGer(GerData* ger)
{
    // Retaining the new general before releasing the old one keeps it alive when both are the same
    // object with one reference left.
    CC_SAFE_RETAIN(ger);
    CC_SAFE_RELEASE(m_pGer);
    m_pGer = ger;
}

ItemData* LieutenantData::getEquip(int slot)
{
    if (slot < 1 || slot > 3)
        return nullptr;
    return m_pEquip[slot - 1];
}

void LieutenantData::setEquip(int slot, ItemData* item)
{
    if (slot < 1 || slot > 3)
        return;
    CC_SAFE_RETAIN(item);
    CC_SAFE_RELEASE(m_pEquip[slot - 1]);
    m_pEquip[slot - 1] = item;
}

unsigned char LieutenantData::getLockOfColumn(int column)
{
    switch (column)
    {
    case 1: return getLock1();
    case 2: return getLock2();
    case 3: return getLock3();
    default: return 0;
    }
}

void LieutenantData::setLockOfColumn(int column, unsigned char lock)
{
    switch (column)
    {
    case 1: setLock1(lock); break;
    case 2: setLock2(lock); break;
    case 3: setLock3(lock); break;
    default: break;
    }
}

bool LieutenantData::isActive()
{
    if (!m_pGer)
        return false;
    // A template whose value is 1203 makes the slot active for a general of type 1203; when no
    // template is found the slot is inactive.
    LiBoxTemlete* special = ZR_TeamData::getInstance()->getLiBoxTemleteByID(getSpecialID());
    return special && special->getValue() == m_pGer->getGerTypeID();
}

int LieutenantData::getFighterChange()
{
    if (!m_pGer)
        return 0;
    return ZR_TeamData::getInstance()->getFightPowerToAddByFightPower((unsigned int)m_pGer->getGerFightPower());
}
