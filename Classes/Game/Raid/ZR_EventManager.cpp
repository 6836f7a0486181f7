#include "ZR_EventManager.h"

#include "SerBuffer.h"
#include "ZR_EventData.h"
#include "ZR_EventData2.h"
#include "cocoa/CCArray.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "platform/CCCommon.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kRaidOnLinePush = 12501;
const unsigned short kHulaoOpenTime = 11251;
const unsigned short kNanmOpenTime = 12451;
const unsigned short kHulaoOpen = 11202;
const unsigned short kNanmOpen = 12402;
const unsigned short kHronOpenTime = 11361;
const unsigned short kHronWait = 11302;
const unsigned short kHronStop = 11303;
const unsigned short kHronOn = 11305;
const unsigned short kReplies[] = {kHulaoOpen, kHulaoOpenTime, kNanmOpen, kHronWait, kHronStop, kHronOn,
                                   kHronOpenTime, kRaidOnLinePush, kNanmOpenTime};

}  // namespace

ZR_EventManager* ZR_EventManager::s_pInstance = nullptr;

ZR_EventManager* ZR_EventManager::getInstence()
{
    if (!s_pInstance)
        s_pInstance = new ZR_EventManager();
    return s_pInstance;
}

void ZR_EventManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_EventManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_EventManager::ZR_EventManager()
    : m_pEventList(new CCArray())
    , m_bIsHulaoOnLine(false)
    , m_bIsNanMOnLine(false)
    , m_HRClickIndex(0)
    , m_pCBDungeonList(CCArray::create())
    , m_CBGetPassReward(0)
    , m_CBTimes(0)
    , m_Is_Buff(0)
    , m_CBDungeonID(0)
    , m_CBBuffGold(0)
    , m_CBRank(0)
{
    m_pCBDungeonList->retain();
    m_pEventList->init();
    ZR_EventData* hulao = new ZR_EventData();
    m_pEventList->addObject(hulao);
    hulao->release();
    ZR_EventData2* huarong = new ZR_EventData2();
    m_pEventList->addObject(huarong);
    huarong->release();
    ZR_EventData* nanman = new ZR_EventData();
    m_pEventList->addObject(nanman);
    nanman->release();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_EventManager::onServerMsgRecv), this);
}

ZR_EventManager::~ZR_EventManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pEventList);
    CC_SAFE_RELEASE(m_pCBDungeonList);
}

void ZR_EventManager::cs_hron_open_time()
{
    SocketRequest::sendEmpty(11360, 11361);
}

void ZR_EventManager::cs_hula_open_time()
{
    SocketRequest::sendEmpty(11250, 11251);
}

void ZR_EventManager::cs_nanm_open_time()
{
    SocketRequest::sendEmpty(12450, 12451);
}

void ZR_EventManager::cs_cbpo_info()
{
    SocketRequest::sendEmpty(13403, 13404);
}

void ZR_EventManager::saveEvent()
{
    // No raid event records are held yet.
}

void ZR_EventManager::sc_raid_online(SerBuffer* buffer)
{
    unsigned char boss = 0;
    unsigned char running = 0;
    if (!buffer || !buffer->ReadUINT8(&boss))
        return;
    if (boss != kRaidOnLineHulao && boss != kRaidOnLineNanM)
        return;
    if (!buffer->ReadUINT8(&running))
    {
        CCLog("ZR_EventManager: raid on-line push %d without its state", (int)boss);
        return;
    }
    if (boss == kRaidOnLineHulao)
        m_bIsHulaoOnLine = running == 1;
    else
        m_bIsNanMOnLine = running == 1;
}

void ZR_EventManager::sc_boss_open_time(SerBuffer* buffer, unsigned int index)
{
    unsigned int begin = 0;
    if (!buffer->ReadUINT32(&begin))
        return;
    if (ZR_EventData* event = dynamic_cast<ZR_EventData*>(m_pEventList->objectAtIndex(index)))
        event->setBeginTime((int)begin);
}

void ZR_EventManager::sc_boss_open(SerBuffer* buffer, unsigned int index)
{
    unsigned char open = 0;
    unsigned int maxHp = 0;
    unsigned short level = 0;
    unsigned char buffed = 0;
    unsigned short buff = 0;
    unsigned char offline = 0;
    unsigned int begin = 0;
    if (!buffer->ReadUINT8(&open) || !buffer->ReadUINT32(&maxHp) || !buffer->ReadUINT16(&level) ||
        !buffer->ReadUINT8(&buffed) || !buffer->ReadUINT16(&buff) || !buffer->ReadUINT8(&offline) ||
        !buffer->ReadUINT32(&begin))
    {
        CCLog("ZR_EventManager: world boss open state cut short");
        return;
    }
    if (ZR_EventData* event = dynamic_cast<ZR_EventData*>(m_pEventList->objectAtIndex(index)))
    {
        event->setIsOpen(open == 1);
        event->setBeginTime((int)begin);
    }
}

void ZR_EventManager::sc_hron_open_time(SerBuffer* buffer)
{
    unsigned int begin = 0;
    unsigned char star = 0;
    if (!buffer->ReadUINT32(&begin) || !buffer->ReadUINT8(&star))
    {
        CCLog("ZR_EventManager: HuaRong open time cut short");
        return;
    }
    if (ZR_EventData2* huarong = dynamic_cast<ZR_EventData2*>(m_pEventList->objectAtIndex(kRaidEventHuaRong)))
        huarong->setBeginTime((int)begin);
}

void ZR_EventManager::sc_hron_info_wait(SerBuffer* buffer)
{
    unsigned char tries = 0;
    unsigned short best = 0;
    unsigned char star = 0;
    if (!buffer->ReadUINT8(&tries) || !buffer->ReadUINT16(&best) || !buffer->ReadUINT8(&star))
    {
        CCLog("ZR_EventManager: HuaRong state cut short");
        return;
    }
    if (ZR_EventData2* huarong = dynamic_cast<ZR_EventData2*>(m_pEventList->objectAtIndex(kRaidEventHuaRong)))
        huarong->setBeginTime(0);
}

void ZR_EventManager::sc_hron_info_stop(SerBuffer* buffer)
{
    unsigned int begin = 0;
    if (!buffer->ReadUINT32(&begin))
    {
        CCLog("ZR_EventManager: HuaRong state cut short");
        return;
    }
    if (ZR_EventData2* huarong = dynamic_cast<ZR_EventData2*>(m_pEventList->objectAtIndex(kRaidEventHuaRong)))
        huarong->setBeginTime((int)begin);
}

void ZR_EventManager::sc_hron_info_on(SerBuffer* buffer)
{
    // Stage, attack bonus, HP bonus, morale, three offered stages, then the fields kept here.
    unsigned short skip16 = 0;
    unsigned int skip32 = 0;
    unsigned short reward = 0;
    unsigned char tries = 0;
    unsigned char result = 0;
    bool ok = buffer->ReadUINT16(&skip16) && buffer->ReadUINT16(&skip16) && buffer->ReadUINT16(&skip16) &&
              buffer->ReadUINT32(&skip32) && buffer->ReadUINT16(&skip16) && buffer->ReadUINT16(&skip16) &&
              buffer->ReadUINT16(&skip16) && buffer->ReadUINT16(&reward) && buffer->ReadUINT8(&tries) &&
              buffer->ReadUINT8(&result);
    if (!ok)
    {
        CCLog("ZR_EventManager: HuaRong run state cut short");
        return;
    }
    if (ZR_EventData2* huarong = dynamic_cast<ZR_EventData2*>(m_pEventList->objectAtIndex(kRaidEventHuaRong)))
    {
        huarong->setIsHaveSyccReward(reward);
        huarong->setLastFightResult(result);
    }
}


ZR_EventData* ZR_EventManager::getBossEvent(unsigned int index)
{
    if (index >= m_pEventList->count())
        return nullptr;
    return dynamic_cast<ZR_EventData*>(m_pEventList->objectAtIndex(index));
}

ZR_EventData2* ZR_EventManager::getHuaRongEvent()
{
    return dynamic_cast<ZR_EventData2*>(m_pEventList->objectAtIndex(kRaidEventHuaRong));
}

void ZR_EventManager::cs_hula_close() {}
void ZR_EventManager::cs_nanm_close() {}
void ZR_EventManager::cs_hron_last_rank_list(unsigned char) {}
void ZR_EventManager::cs_hron_cur_rank_list(unsigned char) {}
void ZR_EventManager::cs_hron_buy(unsigned char) {}
void ZR_EventManager::cs_hron_succ_reward() {}
void ZR_EventManager::cs_cbpo_buybuff() {}
void ZR_EventManager::cs_get_pass_reward() {}
ZR_CBDungeonData* ZR_EventManager::getCBDDungeonByID(unsigned short) { return nullptr; }
bool ZR_EventManager::initCBDungeon() { return false; }
void ZR_EventManager::sc_hula_open_time(SerBuffer*) {}
void ZR_EventManager::sc_nanm_open_time(SerBuffer*) {}
void ZR_EventManager::sc_hula_open(SerBuffer*) {}
void ZR_EventManager::sc_nanm_open(SerBuffer*) {}
void ZR_EventManager::sc_hula_init_state(SerBuffer*) {}
void ZR_EventManager::sc_nanm_init_state(SerBuffer*) {}
void ZR_EventManager::sc_hula_buff(SerBuffer*) {}
void ZR_EventManager::sc_nanm_buff(SerBuffer*) {}
void ZR_EventManager::sc_hula_last_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_nanm_last_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_hula_last_info_win(SerBuffer*) {}
void ZR_EventManager::sc_nanm_last_info_win(SerBuffer*) {}
void ZR_EventManager::sc_hula_last_info_fail(SerBuffer*) {}
void ZR_EventManager::sc_nanm_last_info_fail(SerBuffer*) {}
void ZR_EventManager::sc_hula_cur_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_nanm_cur_info_ignore(SerBuffer*) {}
void ZR_EventManager::sc_hula_cur_info(SerBuffer*) {}
void ZR_EventManager::sc_nanm_cur_info(SerBuffer*) {}
void ZR_EventManager::sc_hula_hp_sync(SerBuffer*) {}
void ZR_EventManager::sc_nanm_hp_sync(SerBuffer*) {}
void ZR_EventManager::sc_hula_harm_broadcast(SerBuffer*) {}
void ZR_EventManager::sc_nanm_harm_broadcast(SerBuffer*) {}
void ZR_EventManager::sc_hula_buff_sync(SerBuffer*) {}
void ZR_EventManager::sc_nanm_buff_sync(SerBuffer*) {}
void ZR_EventManager::sc_hula_rank_sync(SerBuffer*) {}
void ZR_EventManager::sc_nanm_rank_sync(SerBuffer*) {}
void ZR_EventManager::sc_hula_reborn(SerBuffer*) {}
void ZR_EventManager::sc_nanm_reborn(SerBuffer*) {}
void ZR_EventManager::sc_hula_offline_play(SerBuffer*) {}
void ZR_EventManager::sc_nanm_offline_play(SerBuffer*) {}
void ZR_EventManager::sc_hron_last_rank_list(SerBuffer*) {}
void ZR_EventManager::sc_hron_cur_rank_list(SerBuffer*) {}
void ZR_EventManager::sc_hron_buy(SerBuffer*) {}
void ZR_EventManager::sc_hron_stop(SerBuffer*) {}
void ZR_EventManager::sc_hron_succ_reward(SerBuffer*) {}
void ZR_EventManager::sc_cbpo_info(SerBuffer*) {}
void ZR_EventManager::sc_cbpo_buybuff(SerBuffer*) {}

void ZR_EventManager::onServerMsgRecv(cocos2d::CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kRaidOnLinePush:
        sc_raid_online(buffer);
        break;
    case kHulaoOpenTime:
        sc_boss_open_time(buffer, kRaidEventHulao);
        break;
    case kNanmOpenTime:
        sc_boss_open_time(buffer, kRaidEventNanMan);
        break;
    case kHulaoOpen:
        sc_boss_open(buffer, kRaidEventHulao);
        break;
    case kNanmOpen:
        sc_boss_open(buffer, kRaidEventNanMan);
        break;
    case kHronOpenTime:
        sc_hron_open_time(buffer);
        break;
    case kHronWait:
        sc_hron_info_wait(buffer);
        break;
    case kHronStop:
        sc_hron_info_stop(buffer);
        break;
    case kHronOn:
        sc_hron_info_on(buffer);
        break;
    default:
        break;
    }
}
