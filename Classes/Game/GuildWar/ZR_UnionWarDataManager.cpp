#include "ZR_UnionWarDataManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"

#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kInfoReply = 13502;

}  // namespace

ZR_UnionWarDataManager* ZR_UnionWarDataManager::s_pInstance = nullptr;

ZR_UnionWarDataManager* ZR_UnionWarDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionWarDataManager();
    return s_pInstance;
}

void ZR_UnionWarDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_UnionWarDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionWarDataManager::ZR_UnionWarDataManager()
    : m_PreBeginTime(0)
    , m_PreEndTime(0)
    , m_RandomEndTime(0)
    , m_BattleTime(0)
    , m_ResultTime(0)
    , m_IsSign(false)
{
    SocketClient::getInstance()->registerResponseObject(
        kInfoReply, callfuncND_selector(ZR_UnionWarDataManager::onServerMsgRecv), this);
}

ZR_UnionWarDataManager::~ZR_UnionWarDataManager()
{
    if (SocketClient::isAlive())
        SocketClient::getInstance()->unregisterResponseObject(kInfoReply, this);
}

void ZR_UnionWarDataManager::cs_family_fight_info()
{
    SocketRequest::sendEmpty(13501, kInfoReply);
}

void ZR_UnionWarDataManager::cs_family_fighter_info()
{
    SocketRequest::sendEmpty(13508, 13509);
}

void ZR_UnionWarDataManager::cs_family_fight_result()
{
    SocketRequest::sendEmpty(13512, 13513);
}

void ZR_UnionWarDataManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (buffer && id == kInfoReply)
        sc_family_fight_info(buffer);
}

void ZR_UnionWarDataManager::sc_family_fight_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    if (result == 2 || result == 3 || result == 4)
    {
        static const char* const kTexts[] = {"50000012", "50000013", "50000105"};
        ZR_Message::removeALLMessage();
        ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(kTexts[result - 2]).c_str());
        return;
    }
    if (result != 1)
        return;
    unsigned short skipped = 0, signNeed = 0, period = 0;
    unsigned char state = 0, sign = 0;
    unsigned int times[5] = {0, 0, 0, 0, 0};
    unsigned int score = 0;
    bool read = buffer->ReadUINT16(&skipped) && buffer->ReadUINT8(&state) && buffer->ReadUINT8(&sign) &&
                buffer->ReadUINT16(&signNeed) && buffer->ReadUINT16(&period);
    for (unsigned int& t : times)
        read = read && buffer->ReadUINT32(&t);
    read = read && buffer->ReadUINT32(&score);
    if (!read)
    {
        zr_logCutReply(kInfoReply);
        return;
    }
    // The rest (stars, attack and defence counts, rank, scores) belongs to the war's own screens.
    m_IsSign = sign == 1;
    m_PreBeginTime = (int)times[0];
    m_PreEndTime = (int)times[1];
    m_RandomEndTime = (int)times[2];
    m_BattleTime = (int)times[3];
    m_ResultTime = (int)times[4];
    ZR_GuildDataManager::getInstance()->setGuildWarScore(score);
}
