#include "ZR_TeamData.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Role/ZR_RoleData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"

USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {10412, 10451, 10460, 10470, 10473};

}  // namespace

ZR_TeamData* ZR_TeamData::s_pInstance = nullptr;

ZR_TeamData* ZR_TeamData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_TeamData();
    return s_pInstance;
}

void ZR_TeamData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_TeamData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_TeamData::ZR_TeamData()
    : m_CurIndex(-1)
{
    for (TeamDataStruct& member : m_members)
    {
        member.ger = nullptr;
        for (ItemData*& item : member.item)
            item = nullptr;
    }
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_TeamData::onServerMsgRecv), this);
}

ZR_TeamData::~ZR_TeamData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (TeamDataStruct& member : m_members)
    {
        CC_SAFE_RELEASE(member.ger);
        for (ItemData*& item : member.item)
            CC_SAFE_RELEASE(item);
    }
}

TeamDataStruct* ZR_TeamData::getTeamMemberByIndex(int index)
{
    if (index < 0 || index >= 6)
        return nullptr;
    return &m_members[index];
}

bool ZR_TeamData::gerUpByGerID(unsigned char pos, unsigned long long gerId)
{
    if (pos < 1 || pos > 6)
        return false;
    TeamDataStruct& member = m_members[pos - 1];
    CC_SAFE_RELEASE_NULL(member.ger);
    member.ger = ZR_GerManager::getInstance()->getGerDataByUID(gerId);
    CC_SAFE_RETAIN(member.ger);
    for (int slot = 0; slot < 6; ++slot)
    {
        if (member.item[slot])
            member.item[slot]->setItemGerID(gerId);
    }
    cs_ger_move_pos(pos, pos);
    return true;
}

int ZR_TeamData::getLimitGerByLevel(int level)
{
    if (level > 24)
        return 6;
    if (level > 14)
        return 5;
    if (level < 5)
        return 3;
    return 4;
}

int ZR_TeamData::getLimitGer()
{
    return getLimitGerByLevel(ZR_RoleData::getInstance()->getLevel());
}

int ZR_TeamData::getLimitLevelByIndex(int index)
{
    switch (index)
    {
    case 0:
    case 1:
    case 2: return 1;
    case 3: return 5;
    case 4: return 15;
    case 5: return 25;
    default: return 99;
    }
}

void ZR_TeamData::cs_ger_move_pos(unsigned char from, unsigned char to)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10409);
    data->WriteUINT8(from);
    data->WriteUINT8(to);
    data->WriteEnd();
    request->setTag(10410);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_TeamData::cs_ger_pos_list()
{
    SocketRequest::sendEmpty(10411, 10412);
}

void ZR_TeamData::cs_ger_lieu_pos_list()
{
    SocketRequest::sendEmpty(10450, 10451);
}

void ZR_TeamData::cs_ger_lieu_info_list()
{
    SocketRequest::sendEmpty(10459, 10460);
}

void ZR_TeamData::cs_ger_lieu_tie_info()
{
    SocketRequest::sendEmpty(10469, 10470);
}

void ZR_TeamData::cs_ger_lieu_refresh_freetimes()
{
    SocketRequest::sendEmpty(10472, 10473);
}

void ZR_TeamData::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
