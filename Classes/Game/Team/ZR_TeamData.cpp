#include "ZR_TeamData.h"

#include "Game/General/GerData.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemData.h"
#include "Game/Item/ItemManager.h"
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

LieutenantData::LieutenantData()
    : m_pGer(nullptr)
{
    for (ItemData*& item : m_pEquip)
        item = nullptr;
}

LieutenantData::~LieutenantData()
{
    CC_SAFE_RELEASE(m_pGer);
    for (ItemData*& item : m_pEquip)
        CC_SAFE_RELEASE(item);
}

void LieutenantData::setGer(GerData* ger)
{
    CC_SAFE_RETAIN(ger);
    CC_SAFE_RELEASE(m_pGer);
    m_pGer = ger;
}

void LieutenantData::setEquip(int slot, ItemData* item)
{
    if (slot < 1 || slot > 3)
        return;
    CC_SAFE_RETAIN(item);
    CC_SAFE_RELEASE(m_pEquip[slot - 1]);
    m_pEquip[slot - 1] = item;
}

ZR_TeamData::ZR_TeamData()
    : m_CurIndex(-1)
{
    for (LieutenantData*& lieutenant : m_lieutenants)
        lieutenant = new LieutenantData();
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
    for (LieutenantData*& lieutenant : m_lieutenants)
        CC_SAFE_RELEASE(lieutenant);
}

LieutenantData* ZR_TeamData::getLiMemberByIndex(int index)
{
    if (index < 0 || index >= 6)
        return nullptr;
    return m_lieutenants[index];
}

int ZR_TeamData::getGerPosByGerID(unsigned long long gerID)
{
    for (int position = 0; position < 6; ++position)
    {
        if (m_members[position].ger && m_members[position].ger->getGerID() == gerID)
            return position;
    }
    return 6;
}

bool ZR_TeamData::equipUpByItemUID(unsigned char position, unsigned long long itemUID)
{
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(itemUID);
    if (!item || position >= 6 || item->getItemPos() < 1 || item->getItemPos() > 6)
        return false;
    ItemData*& slot = m_members[position].item[item->getItemPos() - 1];
    item->retain();
    CC_SAFE_RELEASE(slot);
    slot = item;
    return true;
}

bool ZR_TeamData::equipDownByItemUID(unsigned char position, unsigned long long itemUID)
{
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(itemUID);
    if (!item || position >= 6 || item->getItemPos() < 1 || item->getItemPos() > 6)
        return false;
    CC_SAFE_RELEASE_NULL(m_members[position].item[item->getItemPos() - 1]);
    return true;
}

bool ZR_TeamData::equipUpLiByItemUID(unsigned char index, unsigned long long itemUID)
{
    ItemData* item = ItemManager::getInstance()->getItemDataByUID(itemUID);
    if (!item || index >= 6 || item->getItemPos() < 1 || item->getItemPos() > 3)
        return false;
    m_lieutenants[index]->setEquip(item->getItemPos(), item);
    return true;
}

bool ZR_TeamData::equipDownLiByItemUID(unsigned char index, ItemData* item)
{
    if (!item || index >= 6 || item->getItemPos() < 1 || item->getItemPos() > 3)
        return false;
    m_lieutenants[index]->setEquip(item->getItemPos(), nullptr);
    return true;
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
