/*
 * Keeps the client's copy of the firecracker event in one singleton. The cs_ methods send
 * requests; replies come back through onServerMsgRecv, which picks the sc_ reader for the id. The
 * readers fill the members, and the phase and discount getters work from those members on each
 * call, the phase ones with the server's clock. Replies are read field by field, so the order of
 * the reads is the message format.
 */
#include "ZR_FireCrackerManager.h"

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"

#include "Game/Reward/ZR_RewardData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Used both to register and to unregister, so the two stay matched. A new reply id also needs a
// case in onServerMsgRecv.
const unsigned short kReplies[] = {13102, 13104, 13107, 13109, 13112};

// Frames request `id` with an optional one-byte payload, tagged `tag`, and sends it.
void sendRequest(unsigned short id, unsigned short tag, const unsigned char* kind = nullptr)
{
    // The body is a zero byte, the 16-bit id and the optional kind: setting off ten times writes
    // 0, 13106, 2. The tag is the id of the expected reply, or 0 where none comes.
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    if (kind)
        data->WriteUINT8(*kind);
    data->WriteEnd();
    request->setTag(tag);
    SocketClient::getInstance()->Send(request);
    request->release();
}

// Reads a string into `field` unless it arrives empty; false when the buffer ends.
bool readKeptString(SerBuffer* buffer, std::string& field)
{
    // ReadString returns false both for an empty string and for a buffer that ended, so
    // ReadCutShort tells them apart. An empty string is a success that leaves the field alone.
    std::string text;
    if (buffer->ReadString(text))
    {
        field = text;
        return true;
    }
    return !buffer->ReadCutShort();
}

// A server's icon name is kept only as a plain file name.
bool isPlainName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

unsigned int serverTime()
{
    return SocketClient::getInstance()->getServerTime();
}

}  // namespace

// --- p_discount

p_discount* p_discount::create(SerBuffer* buffer)
{
    p_discount* step = new p_discount();
    if (buffer && step->readFromBuff(buffer))
    {
        step->autorelease();
        return step;
    }
    step->release();
    return nullptr;
}

bool p_discount::readFromBuff(SerBuffer* buffer)
{
    // Both values go through locals, so a step cut after its threshold does not leave a new
    // threshold beside an old discount.
    unsigned int threshold = 0;
    unsigned char discount = 0;
    if (!buffer->ReadUINT32(&threshold) || !buffer->ReadUINT8(&discount))
        return false;
    m_Threshold = threshold;
    m_Discount = discount;
    return true;
}

// --- p_firecracker_rank

p_firecracker_rank::p_firecracker_rank() : m_Rank(0), m_Mark(0), m_pReward(nullptr) {}

p_firecracker_rank::~p_firecracker_rank()
{
    CC_SAFE_RELEASE(m_pReward);
}

bool p_firecracker_rank::readFromBuff(SerBuffer* buffer)
{
    unsigned char rank = 0;
    // Starts from the held name so that an empty string keeps it. Rank, name and mark are stored
    // only after the whole row has been read.
    std::string name = m_Name;
    unsigned int mark = 0;
    unsigned short hasReward = 0;
    if (!buffer->ReadUINT8(&rank) || !readKeptString(buffer, name) || !buffer->ReadUINT32(&mark) ||
        !buffer->ReadUINT16(&hasReward))
        return false;
    if (hasReward)
    {
        if (m_pReward)
        {
            if (!m_pReward->reset(buffer))
                return false;
        }
        else
        {
            ZR_RewardData* reward = ZR_RewardData::create(buffer);
            if (!reward)
                return false;
            // The row keeps its own reference to the bundle, given back in the destructor or when
            // a later read says there is no reward.
            reward->retain();
            m_pReward = reward;
        }
    }
    else
    {
        CC_SAFE_RELEASE_NULL(m_pReward);
    }
    m_Rank = rank;
    m_Name = name;
    m_Mark = mark;
    return true;
}

// --- ZR_FireCrackerManager

ZR_FireCrackerManager* ZR_FireCrackerManager::m_pThisInstance = nullptr;

ZR_FireCrackerManager* ZR_FireCrackerManager::getInstance()
{
    if (!m_pThisInstance)
        m_pThisInstance = new ZR_FireCrackerManager();
    return m_pThisInstance;
}

void ZR_FireCrackerManager::destroyInstance()
{
    if (m_pThisInstance)
    {
        ZR_FireCrackerManager* data = m_pThisInstance;
        // Cleared before the release, so hasInstance already answers false while the destructor
        // runs.
        m_pThisInstance = nullptr;
        data->release();
    }
}

ZR_FireCrackerManager::ZR_FireCrackerManager()
    : m_StartTime(0)
    , m_RewardTime(0)
    , m_CloseTime(0)
    , m_ServerSetoffNumber(0)
    , m_MarkedPrice(0)
    , m_SetOffNumber(0)
    , m_Rank(0)
    , m_CurrentTradedPrice(0)
    , m_ReturnGold(0)
    , m_bHasGotReward(false)
    , m_bCouldGetReward(false)
    , m_Status(0)
    , m_pDiscountList(CCArray::create())
    , m_pRankList(CCArray::create())
{
    // create returns autoreleased arrays; without these retains they would be gone after the
    // current frame.
    m_pDiscountList->retain();
    m_pRankList->retain();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_FireCrackerManager::onServerMsgRecv), this);
}

ZR_FireCrackerManager::~ZR_FireCrackerManager()
{
    // Unregistering stops later replies from reaching a destroyed object; once the socket client
    // is gone there is nothing to unregister from.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_pDiscountList->release();
    m_pRankList->release();
}

void ZR_FireCrackerManager::cs_onLoading_scene()
{
    cs_firecracker_open();
}

void ZR_FireCrackerManager::cs_firecracker_open()
{
    sendRequest(13101, 13102);
}

void ZR_FireCrackerManager::cs_firecracker_close()
{
    if (SocketClient::isAlive())
        sendRequest(13105, 0);
}

void ZR_FireCrackerManager::cs_firecracker_setoff(unsigned char kind)
{
    sendRequest(13106, 13107, &kind);
}

void ZR_FireCrackerManager::cs_firecracker_rank()
{
    sendRequest(13108, 13109);
}

void ZR_FireCrackerManager::cs_firecracker_get_reward()
{
    sendRequest(13111, 13112);
}

void ZR_FireCrackerManager::setIsOpen(bool open)
{
    // The status is set first because getIsOpen reads it. If the known times already cover the
    // present they are kept. Otherwise start 0 and close 0xFFFFFFFF open the window, and a reward
    // time of 0xFFFFFFFF keeps getIsRewardTime false.
    setStatus(open);
    if (open && !getIsOpen())
    {
        m_StartTime = 0;
        m_RewardTime = 0xFFFFFFFFu;
        m_CloseTime = 0xFFFFFFFFu;
    }
}

bool ZR_FireCrackerManager::getIsOpen() const
{
    const unsigned int now = serverTime();
    // Both ends are excluded: with start 100 and close 200 the event is open from 101 to 199. At
    // exactly 200 getIsClose is still false too, as it needs a later time.
    return (m_Status & 1) && m_StartTime < now && now < m_CloseTime;
}

bool ZR_FireCrackerManager::getIsRewardTime() const
{
    // Unlike getIsOpen and getIsClose, this does not look at the status bit.
    const unsigned int now = serverTime();
    return m_RewardTime < now && now < m_CloseTime;
}

bool ZR_FireCrackerManager::getIsClose() const
{
    return (m_Status & 1) && serverTime() > m_CloseTime;
}

int ZR_FireCrackerManager::getNowDiscount() const
{
    // Searching from the back finds the highest step reached, provided the server sends thresholds
    // in rising order. With 100, 500 and 1000, a count of 600 gives index 1 and a count of 50
    // gives -1.
    for (int i = (int)m_pDiscountList->count() - 1; i >= 0; --i)
    {
        p_discount* step = static_cast<p_discount*>(m_pDiscountList->objectAtIndex(i));
        if (step->getThreshold() <= m_ServerSetoffNumber)
            return i;
    }
    return -1;
}

p_discount* ZR_FireCrackerManager::getCurrentDiscount() const
{
    const int now = getNowDiscount();
    // The list owns the step. The next full opening reply empties the list, so a caller that keeps
    // the pointer longer must retain it.
    return now < 0 ? nullptr : static_cast<p_discount*>(m_pDiscountList->objectAtIndex(now));
}

p_discount* ZR_FireCrackerManager::getNextDiscount() const
{
    const unsigned int count = m_pDiscountList->count();
    if (count == 0)
        return nullptr;
    // With three steps, -1 becomes 0, the first step, and index 2 becomes 3, which is clamped back
    // to 2.
    const unsigned int next = (unsigned int)(getNowDiscount() + 1);
    return static_cast<p_discount*>(m_pDiscountList->objectAtIndex(next < count ? next : count - 1));
}

bool ZR_FireCrackerManager::getDiscountList(CCArray* out) const
{
    if (!out || m_pDiscountList->count() == 0)
        return false;
    // The caller's array gets the same step objects, not copies.
    out->addObjectsFromArray(m_pDiscountList);
    return true;
}

p_firecracker_rank* ZR_FireCrackerManager::getRankArrayItem(unsigned short index) const
{
    return index < m_pRankList->count() ? static_cast<p_firecracker_rank*>(m_pRankList->objectAtIndex(index))
                                        : nullptr;
}

unsigned short ZR_FireCrackerManager::getRankCount() const
{
    // The cast loses nothing, since the list is filled from a 16-bit count.
    return (unsigned short)m_pRankList->count();
}

void ZR_FireCrackerManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 13102: sc_firecracker_open(buffer); break;
    case 13104: sc_firecracker_info_sync(buffer); break;
    case 13107: sc_firecracker_setoff(buffer); break;
    case 13109: sc_firecracker_rank(buffer); break;
    case 13112: sc_firecracker_get_reward(buffer); break;
    default: break;
    }
}

void ZR_FireCrackerManager::sc_firecracker_open(SerBuffer* buffer)
{
    unsigned char flag = 0;
    if (!buffer->ReadUINT8(&flag))
        return zr_logCutReply(13102);
    // Stored before anything else is read. With bit 0 clear the method stops here, and the names,
    // times and steps keep their earlier values.
    m_Status = flag;
    if (!(flag & 1))
        return;
    std::string icon = m_ActivityIcon;
    if (!readKeptString(buffer, m_ActivityName) || !readKeptString(buffer, m_ActivityDescription) ||
        !readKeptString(buffer, icon))
        return zr_logCutReply(13102);
    // An empty name in the reply leaves icon equal to the member, so a name given through
    // setActivityIcon survives. A changed name is checked: a.png is stored, while ui/a.png becomes
    // an empty string.
    if (icon != m_ActivityIcon)
        m_ActivityIcon = isPlainName(icon) ? icon : std::string();
    unsigned short count = 0;
    if (!buffer->ReadUINT32(&m_StartTime) || !buffer->ReadUINT32(&m_RewardTime) || !buffer->ReadUINT32(&m_CloseTime) ||
        !buffer->ReadUINT32(&m_ServerSetoffNumber) || !buffer->ReadUINT8(&m_MarkedPrice) ||
        !buffer->ReadUINT8(&m_CurrentTradedPrice) || !buffer->ReadUINT32(&m_SetOffNumber) ||
        !buffer->ReadUINT8(&m_Rank))
        return zr_logCutReply(13102);
    unsigned char could = 0;
    if (!buffer->ReadUINT8(&could))
        return zr_logCutReply(13102);
    m_bCouldGetReward = could != 0;
    if (!buffer->ReadUINT16(&m_ReturnGold) || !buffer->ReadUINT16(&count))
        return zr_logCutReply(13102);
    // The old steps are dropped only once all fields before them have arrived. If the reply ends
    // inside a step, the complete steps before it stay in the list.
    m_pDiscountList->removeAllObjects();
    for (unsigned int i = 0; i < count; ++i)
    {
        p_discount* step = p_discount::create(buffer);
        if (!step)
            return zr_logCutReply(13102);
        m_pDiscountList->addObject(step);
    }
}

void ZR_FireCrackerManager::sc_firecracker_info_sync(SerBuffer* buffer)
{
    // The new count can move the current discount step, as getNowDiscount compares against it on
    // each call.
    if (!buffer->ReadUINT32(&m_ServerSetoffNumber) || !buffer->ReadUINT8(&m_CurrentTradedPrice))
        zr_logCutReply(13104);
}

void ZR_FireCrackerManager::sc_firecracker_setoff(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13107);
    // Any result but 1 leaves the player's counters as they were.
    if (result != 1)
        return;
    unsigned char could = 0;
    if (!buffer->ReadUINT32(&m_SetOffNumber) || !buffer->ReadUINT16(&m_ReturnGold) || !buffer->ReadUINT8(&could))
        return zr_logCutReply(13107);
    m_bCouldGetReward = could != 0;
}

void ZR_FireCrackerManager::sc_firecracker_rank(SerBuffer* buffer)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return zr_logCutReply(13109);
    m_pRankList->removeAllObjects();
    for (unsigned int i = 0; i < count; ++i)
    {
        p_firecracker_rank* row = new p_firecracker_rank();
        const bool whole = row->readFromBuff(buffer);
        if (whole)
            m_pRankList->addObject(row);
        // The array holds its own reference to a complete row, so this drops only the creator's;
        // for a cut row it is the last one and frees the row.
        row->release();
        if (!whole)
            return zr_logCutReply(13109);
    }
}

void ZR_FireCrackerManager::sc_firecracker_get_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13112);
    m_bHasGotReward = result == 1;
    // A successful claim clears the flag and a failed one leaves it set. Without the test, a
    // failed claim would turn on a flag that was off.
    if (m_bCouldGetReward)
        m_bCouldGetReward = !m_bHasGotReward;
}
