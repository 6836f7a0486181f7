/*
 * Parses rebate activities, their tiers and the amounts a claim paid, and turns those amounts into
 * reward entries. An activity reads its own fields and then has each tier read itself from the
 * same buffer, so the order of the reads is the message layout. The three readers work on locals
 * and store only after the last read succeeded, so a cut message leaves the object as it was.
 */
#include "ZR_RebateData.h"

#include "Game/Item/RewardTempleteValue.h"
#include "SerBuffer.h"

USING_NS_CC;

namespace {

// Tiers kept per activity; a larger count from the server is read no further.
const unsigned short kMaxTiers = 64;

// A string field: an empty or unreadable one keeps `field` as it was. False
// only when the buffer ended inside the field.
bool readText(SerBuffer* b, std::string& field)
{
    std::string text;
    if (!b->ReadString(text))
        return !b->ReadCutShort();
    field = text;
    return true;
}

}  // namespace

ZR_DataRebateInfo::ZR_DataRebateInfo() : m_Type(0), m_Ratio(0), m_Amount(0) {}

// The division drops the fraction: ratio 15 of amount 250 is 3750 / 100, which gives 37.
unsigned int ZR_DataRebateInfo::getRebate() const
{
    return (unsigned int)((unsigned long long)m_Ratio * m_Amount / 100);
}

bool ZR_DataRebateInfo::readFromSerBuffer(SerBuffer* b)
{
    unsigned char type = 0, ratio = 0;
    unsigned int amount = 0;
    if (!b || !b->ReadUINT8(&type) || !b->ReadUINT8(&ratio) || !b->ReadUINT32(&amount))
        return false;
    m_Type = type;
    m_Ratio = ratio;
    m_Amount = amount;
    return true;
}

ZR_DataRebateItem::ZR_DataRebateItem()
    : m_RebateID(0), m_Status(0), m_StartTim(0), m_CloseTime(0), m_RewardTime(0), m_pInfos(new CCArray())
{
    m_pInfos->init();
}

ZR_DataRebateItem::~ZR_DataRebateItem()
{
    m_pInfos->release();
}

ZR_DataRebateInfo* ZR_DataRebateItem::getRebateInfoByIndex(unsigned char index)
{
    if (index >= m_pInfos->count())
        return nullptr;
    return dynamic_cast<ZR_DataRebateInfo*>(m_pInfos->objectAtIndex(index));
}

bool ZR_DataRebateItem::readFromSerBuffer(SerBuffer* b)
{
    unsigned char id = 0, status = 0;
    unsigned int start = 0, close = 0, reward = 0;
    unsigned short count = 0;
    // Starts from the present name, because readText leaves its argument alone when the field is
    // empty.
    std::string name = m_Name;
    if (!b || !b->ReadUINT8(&id) || !readText(b, name) || !b->ReadUINT8(&status) || !b->ReadUINT32(&start) ||
        !b->ReadUINT32(&close) || !b->ReadUINT32(&reward) || !b->ReadUINT16(&count))
        return false;
    CCArray* infos = CCArray::create();
    for (unsigned short i = 0; i < count; ++i)
    {
        ZR_DataRebateInfo* info = new ZR_DataRebateInfo();
        const bool read = info->readFromSerBuffer(b);
        // Tiers past kMaxTiers are still read, so that the buffer ends up behind this activity,
        // but they are not kept.
        if (read && infos->count() < kMaxTiers)
            infos->addObject(info);
        // Drops the reference from new; a kept tier lives on through the array, any other is freed
        // here.
        info->release();
        if (!read)
            return false;
    }
    m_RebateID = id;
    m_Name = name;
    m_Status = status;
    m_StartTim = start;
    m_CloseTime = close;
    m_RewardTime = reward;
    // The array object itself stays the same, so a pointer from getRebateInfoList remains good
    // while the tiers in it are replaced.
    m_pInfos->removeAllObjects();
    m_pInfos->addObjectsFromArray(infos);
    return true;
}

ZR_DataRebateReward::ZR_DataRebateReward() : m_Coin(0), m_Gold(0), m_Reputation(0) {}

bool ZR_DataRebateReward::readFromSerBuffer(SerBuffer* b)
{
    unsigned int coin = 0, gold = 0, reputation = 0;
    if (!b || !b->ReadUINT32(&coin) || !b->ReadUINT32(&gold) || !b->ReadUINT32(&reputation))
        return false;
    m_Coin = coin;
    m_Gold = gold;
    m_Reputation = reputation;
    return true;
}

// Appends without clearing, so entries already in the array stay. Coin 500, gold 0 and reputation
// 20 add two entries: 21100 with 500, then 21102 with 20.
void ZR_DataRebateReward::getRewardTemplateValueArray(CCArray* out) const
{
    if (!out)
        return;
    const struct
    {
        unsigned short id;
        unsigned int amount;
    } amounts[] = {{21100, m_Coin}, {21101, m_Gold}, {21102, m_Reputation}};
    for (const auto& a : amounts)
    {
        if (a.amount == 0)
            continue;
        RewardTempleteValue* entry = new RewardTempleteValue();
        entry->setType(1);
        entry->setValueID(a.id);
        entry->setNumber(a.amount);
        out->addObject(entry);
        entry->release();
    }
}
