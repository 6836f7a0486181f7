#include "ZR_RewardData.h"

#include "Game/Item/RewardTempleteValue.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"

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
    bool ok = buffer->ReadUINT32(&m_nCoin) && buffer->ReadUINT32(&m_nRoleExp) && buffer->ReadUINT32(&m_nGerExp) &&
              buffer->ReadUINT32(&m_nGold) && buffer->ReadUINT32(&m_nReputation);
    unsigned short count = 0;
    ok = ok && buffer->ReadUINT16(&count);
    for (unsigned short i = 0; ok && i < count; ++i)
    {
        p_item_view_ item;
        ok = buffer->ReadUINT16(&item.itemTypeID) && buffer->ReadUINT8(&item.level) && buffer->ReadUINT8(&item.rank) &&
             buffer->ReadUINT16(&item.count);
        if (ok)
            m_items.push_back(item);
    }
    count = 0;
    ok = ok && buffer->ReadUINT16(&count);
    for (unsigned short i = 0; ok && i < count; ++i)
    {
        p_ger_view_ ger;
        ok = buffer->ReadUINT16(&ger.quality) && buffer->ReadUINT16(&ger.level) && buffer->ReadUINT16(&ger.gerTypeID);
        if (ok)
            m_gers.push_back(ger);
    }
    return ok;
}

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
    for (const auto& a : amounts)
        if (a.amount > 0)
            array->addObject(RewardTempleteValue::create(kRewardTypeItem, a.item, a.amount));
    for (const p_item_view_& item : m_items)
        array->addObject(RewardTempleteValue::create(kRewardTypeItem, item.itemTypeID, item.count));
    for (const p_ger_view_& ger : m_gers)
        array->addObject(RewardTempleteValue::create(kRewardTypeGeneral, ger.gerTypeID, 1));
}
