#include "ZR_CallGeneralData.h"

namespace {
const unsigned int kCoinItemId = 21100;
const unsigned int kGoldItemId = 21101;
const unsigned int kReputationItemId = 21102;
}

ZR_CallGeneralData* ZR_CallGeneralData::s_pInstance = nullptr;

ZR_CallGeneralData* ZR_CallGeneralData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_CallGeneralData();
    return s_pInstance;
}

void ZR_CallGeneralData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_CallGeneralData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_CallGeneralData::ZR_CallGeneralData()
{
}

ZR_CallGeneralData::~ZR_CallGeneralData()
{
}

void ZR_CallGeneralData::convertDataToCard(sCallGeneralCard* card, vqCardType kind, unsigned int value)
{
    if (!card)
        return;
    switch (kind)
    {
    case kCardTypeGeneral:
    case kCardTypeItem:
        card->setType(kind);
        card->setNum(1);
        card->setID(value);
        break;
    case kCardTypeGold:
        card->setType(kCardTypeItem);
        card->setNum(value);
        card->setID(kGoldItemId);
        break;
    case kCardTypeCoin:
        card->setType(kCardTypeItem);
        card->setNum(value);
        card->setID(kCoinItemId);
        break;
    case kCardTypeReputation:
        card->setType(kCardTypeItem);
        card->setNum(value);
        card->setID(kReputationItemId);
        break;
    default:
        break;
    }
}
