#include "ZR_CallGeneralData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {
const unsigned int kCoinItemId = 21100;
const unsigned int kGoldItemId = 21101;
const unsigned int kReputationItemId = 21102;
const unsigned short kCallGeneralDataReplies[] = {11102};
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
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kCallGeneralDataReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_CallGeneralData::onServerMsgRecv), this);
}

ZR_CallGeneralData::~ZR_CallGeneralData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kCallGeneralDataReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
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

void ZR_CallGeneralData::cs_card_get_list()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11101);
    data->WriteEnd();
    request->setTag(11102);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_CallGeneralData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
