#include "ZR_WorldWarData.h"

#include "CCDirector.h"
#include "Game/Team/ZR_DataTeamCompare.h"
#include "Game/Team/ZR_SceneTeamCompare.h"
#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "layers_scenes_transitions_nodes/CCScene.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kReplies[] = {14602, 14614, 14638};

}  // namespace

ZR_WorldWarData* ZR_WorldWarData::s_pInstance = nullptr;

ZR_WorldWarData* ZR_WorldWarData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_WorldWarData();
    return s_pInstance;
}

void ZR_WorldWarData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_WorldWarData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_WorldWarData::ZR_WorldWarData()
    : m_RegisterState(0)
    , m_WarState(0)
    , m_WorldWarCountDown(0)
    , m_GroupID(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_WorldWarData::onServerMsgRecv), this);
}

ZR_WorldWarData::~ZR_WorldWarData()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
}

void ZR_WorldWarData::cs_alien_info()
{
    SocketRequest::sendEmpty(14601, 14602);
}

void ZR_WorldWarData::cs_alien_guess_info()
{
    SocketRequest::sendEmpty(14613, 14614);
}

void ZR_WorldWarData::cs_alien_first_five(unsigned short groupID)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14604);
    data->WriteUINT16(groupID);
    data->WriteEnd();
    request->setTag(14605);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_kill_num_rank(unsigned char start, unsigned char count)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14607);
    data->WriteUINT8(start);
    data->WriteUINT8(count);
    data->WriteEnd();
    request->setTag(14608);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_self_record(unsigned char start, unsigned char count)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14623);
    data->WriteUINT8(start);
    data->WriteUINT8(count);
    data->WriteEnd();
    request->setTag(14624);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_record(unsigned char start, unsigned char count)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14625);
    data->WriteUINT8(start);
    data->WriteUINT8(count);
    data->WriteEnd();
    request->setTag(14626);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_view_other(unsigned int roleId)
{
    ZR_Message::sharedZR_Message()->showMessage("", 15.0f);
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14637);
    data->WriteUINT32(roleId);
    data->WriteEnd();
    request->setTag(14638);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_view_other_dtl(unsigned int roleId)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14639);
    data->WriteUINT32(roleId);
    data->WriteEnd();
    request->setTag(10443);
    SocketClient::getInstance()->Send(request);
    request->release();
}

bool ZR_WorldWarData::sc_alien_view_other(SerBuffer* b)
{
    ZR_Message::removeALLMessage();
    ZR_DataTeamCompare* viewed = ZR_DataTeamCompare::create();
    ZR_DataTeamCompare* own = ZR_DataTeamCompare::create();
    if (!viewed->readSummary(b) || !own->readSummary(b))
    {
        CCLog("zr_log_ sc_alien_view_other: reply cut short");
        return false;
    }
    if (CCScene* scene = ZR_SceneTeamCompare::scene(viewed, own))
        CCDirector::sharedDirector()->pushScene(scene);
    return true;
}

void ZR_WorldWarData::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* b = zr_replyBody(data, &id);
    if (!b)
        return;
    if (id == 14638)
        sc_alien_view_other(b);
}

void ZR_WorldWarData::cs_alien_self_fight_replay(unsigned long long id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14630);
    data->WriteUINT64(id);
    data->WriteEnd();
    request->setTag(14631);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_WorldWarData::cs_alien_fight_replay(unsigned long long id)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(14632);
    data->WriteUINT64(id);
    data->WriteEnd();
    request->setTag(14633);
    SocketClient::getInstance()->Send(request);
    request->release();
}
