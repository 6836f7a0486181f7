#include "ZR_RoleData.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kRoleDataReplies[] = {10102, 11802, 13302, 10125, 10129, 12702};

}  // namespace

ZR_RoleData* ZR_RoleData::s_pInstance = nullptr;

ZR_RoleData* ZR_RoleData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_RoleData();
    return s_pInstance;
}

void ZR_RoleData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_RoleData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_RoleData::ZR_RoleData()
    : m_Level(0)
    , m_UID(0)
    , m_Energy(0)
    , m_NextEnergyTime(0)
    , m_DiscoveryTimes(0)
    , m_NextDscvTime(0)
    , m_EnergyMax(0)
    , m_DiscoveryTimesMax(0)
    , m_CurPayID(0)
    , m_isPushNightMute(false)
    , m_RoleHulaoLimit(0)
    , m_RoleNanMLimit(0)
    , m_pPayArray(nullptr)
    , m_bIsInputInviteCode(false)
    , m_WillShowLayer(kSceneTipNone)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kRoleDataReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_RoleData::onServerMsgRecv), this);
}

ZR_RoleData::~ZR_RoleData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kRoleDataReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    if (m_pPayArray) m_pPayArray->release();
}

void ZR_RoleData::setPayArray(cocos2d::CCArray* offers)
{
    if (offers) offers->retain();
    if (m_pPayArray) m_pPayArray->release();
    m_pPayArray = offers;
}

bool ZR_RoleData::cs_role_pay_ios(const char* receipt, const char* text)
{
    std::string receiptText = receipt ? receipt : "";
    std::string second = text ? text : "";
    char* mac = SocketClient::getMacAddress();
    std::string macText = mac ? mac : "";
    delete[] mac;
    // A frame holds at most 65535 bytes; a receipt that cannot fit is not sent
    // cut short.
    size_t total = 2 + 1 + 2 + (2 + receiptText.size()) + 4 + (2 + second.size()) + (2 + macText.size());
    if (total > 65535) {
        cocos2d::CCLog("zr_log_ store receipt of %u bytes does not fit a frame", (unsigned)receiptText.size());
        return true;
    }
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10190);
    data->Write(receiptText.data(), (unsigned int)receiptText.size());
    data->WriteUINT32(1001);
    data->Write(second.data(), (unsigned int)second.size());
    data->Write(macText.data(), (unsigned int)macText.size());
    data->WriteEnd();
    request->setTag(10191);
    SocketClient::getInstance()->Send(request);
    request->release();
    return true;
}

unsigned short ZR_RoleData::getLevel()
{
    return m_Level;
}

void ZR_RoleData::setLevel(unsigned short level)
{
    m_Level = level;
}

void ZR_RoleData::cs_role_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10101);
    data->WriteEnd();
    request->setTag(10102);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_invite_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11801);
    data->WriteEnd();
    request->setTag(11802);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_monthVIP_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(13301);
    data->WriteEnd();
    request->setTag(13302);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_role_setting()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10124);
    data->WriteEnd();
    request->setTag(10125);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_role_buy_coin_value()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10128);
    data->WriteEnd();
    request->setTag(10129);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::cs_role_challengegod_info()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(12701);
    data->WriteEnd();
    request->setTag(12702);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_RoleData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
