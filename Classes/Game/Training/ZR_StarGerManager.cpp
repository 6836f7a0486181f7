/*
 * Keeps the star-slot templates read from two XML tables and the slot records last sent by the
 * server. Each `cs_` method sends a request whose reply id is one higher; `onServerMsgRecv` passes
 * that reply to the matching `sc_` method. Replies with records go through `readRecords` and then
 * `replaceStars`, so the single shared list describes whatever the latest successful reply was
 * about. A reply is read to its end before any state changes, so a cut or refused one leaves the
 * earlier data in place.
 */
#include "ZR_StarGerManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "Util.h"
#include "ZR_ReplyHead.h"
#include "ZR_TextMgr.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"

#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Drives both registration and removal. A new reply id needs an entry here and a case in
// `onServerMsgRecv`, or it is never handled.
const unsigned short kReplies[] = {13802, 13805, 13807, 13809, 13811};

// Failure notices: the language text of this base plus the result.
const unsigned int kFailText = 50000050;
// Refresh results from 6 on count from the next text.
const unsigned int kRefreshFailText = 50000051;
const unsigned char kRefreshSecondRange = 6;

}  // namespace

ZR_GerStarDelTemplete::~ZR_GerStarDelTemplete()
{
    for (std::map<int, ZR_GerstarAttri*>::iterator it = m_attris.begin(); it != m_attris.end(); ++it)
        it->second->release();
}

// The first bonus at a position wins; a null or a repeat is ignored. The template takes its own
// reference, which its destructor drops, so the caller still has to release the one it holds.
void ZR_GerStarDelTemplete::addAttri(int pos, ZR_GerstarAttri* attri)
{
    if (!attri || m_attris.count(pos))
        return;
    attri->retain();
    m_attris[pos] = attri;
}

ZR_GerstarAttri* ZR_GerStarDelTemplete::getAttriByPos(int pos) const
{
    std::map<int, ZR_GerstarAttri*>::const_iterator it = m_attris.find(pos);
    return it == m_attris.end() ? nullptr : it->second;
}

ZR_GerStarDel::ZR_GerStarDel()
    : m_OpenID(0), m_OpenCostCoin(0), m_OpenCostRepu(0), m_OpenNeedItem(0), m_OpenNeedItemNum(0), m_IsActive(0),
      m_StarPos(0), m_AddAttack(0), m_AddHp(0)
{
    memset(m_attris, 0, sizeof(m_attris));
}

ZR_StarGerManager* ZR_StarGerManager::m_pShareGerManager = nullptr;

ZR_StarGerManager* ZR_StarGerManager::getInstance()
{
    if (!m_pShareGerManager)
        m_pShareGerManager = new ZR_StarGerManager();
    return m_pShareGerManager;
}

void ZR_StarGerManager::destroyInstance()
{
    if (m_pShareGerManager)
    {
        ZR_StarGerManager* data = m_pShareGerManager;
        // Cleared before the release, so that nothing run by the destructor can get the dying
        // object from `getInstance`.
        m_pShareGerManager = nullptr;
        data->release();
    }
}

ZR_StarGerManager::ZR_StarGerManager() : m_OpenNum(0), m_GerRank(0), m_CostRepu(0), m_pStarArray(new CCArray())
{
    m_pStarArray->init();
    // The order decides duplicates, since the first template of an id stays: an id 5 in both
    // tables keeps the bonuses from the first file. Both are loaded before the reply handlers are
    // registered.
    initTemplete();
    initTemplete2();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_StarGerManager::onServerMsgRecv), this);
}

ZR_StarGerManager::~ZR_StarGerManager()
{
    // The registrations name this object as their target and must go before it is freed, but only
    // if the socket client still exists.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (std::map<unsigned int, ZR_GerStarDelTemplete*>::iterator it = m_templetes.begin(); it != m_templetes.end();
         ++it)
        delete it->second;
    m_templetes.clear();
    m_pStarArray->release();
}

void ZR_StarGerManager::initTemplete()
{
    readTable("xml/ger_superstar.xml");
}

void ZR_StarGerManager::initTemplete2()
{
    readTable("xml/ger_superstar2.xml");
}

void ZR_StarGerManager::readTable(const char* path)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "star_del")
            continue;
        ZR_GerStarDelTemplete* templete = new ZR_GerStarDelTemplete();
        // Only the first attribute names the id.
        if (!row.attributes.empty() && row.attributes[0].first == "openid")
            templete->setOpenID((unsigned int)atoi(row.attributes[0].second.c_str()));
        for (const ZR_XmlRow& child : row.children)
        {
            if (child.name != "attri")
                continue;
            ZR_GerstarAttri* attri = new ZR_GerstarAttri();
            for (const std::pair<std::string, std::string>& a : child.attributes)
            {
                if (a.first == "pos")
                    attri->setPos(atoi(a.second.c_str()));
                else if (a.first == "type")
                    attri->setType(atoi(a.second.c_str()));
                else if (a.first == "value")
                    attri->setValue(atoi(a.second.c_str()));
            }
            // Added only after the attribute loop, because the position is the key and may come in
            // any place among the attributes. The count goes from 1 to 2 here and back to 1 on the
            // release below; for a repeated position the release frees the bonus.
            templete->addAttri(attri->getPos(), attri);
            attri->release();
        }
        if (m_templetes.count(templete->getOpenID()))
            delete templete;  // the first template of an id stays
        else
            m_templetes[templete->getOpenID()] = templete;
    }
}

// The template stays owned by the map, so callers must not delete it, and they must expect null
// for an unknown id.
ZR_GerStarDelTemplete* ZR_StarGerManager::getGerStarDelTempleteByOpenID(unsigned int id)
{
    std::map<unsigned int, ZR_GerStarDelTemplete*>::const_iterator it = m_templetes.find(id);
    if (it != m_templetes.end())
        return it->second;
    CCLog("zr_log_ not find opneid %u", id);
    return nullptr;
}

namespace {

// The slot requests: slot number, then the general.
void sendSlotRequest(unsigned short id, unsigned short reply, unsigned char slot, unsigned long long gerID)
{
    SocketRequest* request = SocketRequest::begin(id);
    request->getRequestData()->WriteUINT8(slot);
    request->getRequestData()->WriteUINT64(gerID);
    SocketRequest::send(request, reply);
}

}  // namespace

void ZR_StarGerManager::cs_gerstar_info(unsigned long long gerID)
{
    CCLog("zr_log_ info gerid %llu ", gerID);
    SocketRequest* request = SocketRequest::begin(13801);
    request->getRequestData()->WriteUINT64(gerID);
    SocketRequest::send(request, 13802);
}

// The request has no body. Its reply sets only the rank and the reputation cost and leaves the
// slot records alone.
void ZR_StarGerManager::cs_gerstar_openneed()
{
    SocketRequest::send(SocketRequest::begin(13804), 13805);
}

void ZR_StarGerManager::cs_gerstar_openone(unsigned char slot, unsigned long long gerID)
{
    CCLog("zr_log_ openone gerid %llu ", gerID);
    sendSlotRequest(13806, 13807, slot, gerID);
}

// Writes its own body because the open id follows the slot and the general, which
// `sendSlotRequest` does not provide for.
void ZR_StarGerManager::cs_gerstar_refresh_once(unsigned char slot, unsigned long long gerID, unsigned int openID)
{
    SocketRequest* request = SocketRequest::begin(13808);
    request->getRequestData()->WriteUINT8(slot);
    request->getRequestData()->WriteUINT64(gerID);
    request->getRequestData()->WriteUINT32(openID);
    SocketRequest::send(request, 13809);
}

void ZR_StarGerManager::cs_gerstar_active(unsigned char slot, unsigned long long gerID)
{
    sendSlotRequest(13810, 13811, slot, gerID);
}

void ZR_StarGerManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 13802: sc_gerstar_info(buffer); break;
    case 13805: sc_gerstar_openneed(buffer); break;
    case 13807: sc_gerstar_openone(buffer); break;
    case 13809: sc_gerstar_refresh_once(buffer); break;
    case 13811: sc_gerstar_active(buffer); break;
    default: break;
    }
}

// Returns an autoreleased array, or null when the reply ends early. Zero records give an empty
// array, not null, so the callers then clear their list. If the third of three records is cut, the
// two already read go away with the temporary array.
CCArray* ZR_StarGerManager::readRecords(SerBuffer* buffer, unsigned int n)
{
    // Records are kept only once all are read, so a cut reply allocates no more than it carries.
    CCArray* stars = CCArray::create();
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned int openID = 0, coin = 0, repu = 0;
        unsigned short item = 0, itemNum = 0;
        unsigned char active = 0, pos = 0;
        // The `&&` chain fixes the reading order and stops at the first failure. These fields take
        // 18 bytes: three of 4, two of 2 and two of 1.
        if (!(buffer->ReadUINT32(&openID) && buffer->ReadUINT32(&coin) && buffer->ReadUINT32(&repu) &&
              buffer->ReadUINT16(&item) && buffer->ReadUINT16(&itemNum) && buffer->ReadUINT8(&active) &&
              buffer->ReadUINT8(&pos)))
            return nullptr;
        ZR_GerStarDel* star = new ZR_GerStarDel();
        unsigned int added[2] = {0, 0};
        Util::read_p_add_attr(buffer, star->getAttris(), added);
        // The bonus reader's call yields no result here, so a cut inside the bonus list shows only
        // in the buffer's own flag.
        if (buffer->ReadCutShort())
        {
            star->release();
            return nullptr;
        }
        star->setOpenID(openID);
        star->setOpenCostCoin(coin);
        star->setOpenCostRepu(repu);
        star->setOpenNeedItem(item);
        star->setOpenNeedItemNum(itemNum);
        star->setIsActive(active);
        star->setStarPos(pos);
        star->setAddAttack(added[0]);
        star->setAddHp(added[1]);
        stars->addObject(star);
        star->release();
    }
    return stars;
}

// Swaps the contents and keeps the array object. The permanent array retains the new records, so
// the temporary one may expire; an old record held elsewhere without a retain may be freed here.
void ZR_StarGerManager::replaceStars(CCArray* stars)
{
    m_pStarArray->removeAllObjects();
    m_pStarArray->addObjectsFromArray(stars);
}

void ZR_StarGerManager::showFailure(unsigned int key)
{
    // The longest unsigned 32-bit value has ten digits, so 16 characters leave room for the
    // terminator.
    char text[16];
    snprintf(text, sizeof(text), "%u", key);
    ZR_Message::sharedZR_Message()->showMessage(ZR_TextMgr::getText(text).c_str());
}

void ZR_StarGerManager::sc_gerstar_info(SerBuffer* buffer)
{
    unsigned char openNum = 0;
    unsigned short n = 0;
    CCArray* stars = nullptr;
    if (!buffer->ReadUINT8(&openNum) || !buffer->ReadUINT16(&n) || !(stars = readRecords(buffer, n)))
        return zr_logCutReply(13802);
    // Set only once the records are read, so the open count and the list come from the same reply.
    m_OpenNum = openNum;
    replaceStars(stars);
}

void ZR_StarGerManager::sc_gerstar_openneed(SerBuffer* buffer)
{
    unsigned char rank = 0;
    unsigned int repu = 0;
    if (!buffer->ReadUINT8(&rank) || !buffer->ReadUINT32(&repu))
        return zr_logCutReply(13805);
    m_GerRank = rank;
    m_CostRepu = repu;
}

void ZR_StarGerManager::sc_gerstar_openone(SerBuffer* buffer)
{
    // Comes before every early return, so that a failed or cut reply also clears the messages, and
    // before `showFailure`, whose notice it would otherwise remove.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13807);
    // Any result but 1 is a refusal: 2 shows text 50000052, and the records stay as they were.
    if (result != 1)
        return showFailure(kFailText + result);
    unsigned char openNum = 0;
    unsigned short n = 0;
    CCArray* stars = nullptr;
    if (!buffer->ReadUINT8(&openNum) || !buffer->ReadUINT16(&n) || !(stars = readRecords(buffer, n)))
        return zr_logCutReply(13807);
    m_OpenNum = openNum;
    replaceStars(stars);
}

void ZR_StarGerManager::sc_gerstar_refresh_once(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13809);
    // The two bases leave a gap in the texts: result 5 gives 50000055, while 6 gives 50000051 + 6
    // = 50000057, so 50000056 is not used here.
    if (result != 1)
        return showFailure((result < kRefreshSecondRange ? kFailText : kRefreshFailText) + result);
    // This reply has no count field and carries exactly one record, which becomes the whole list.
    CCArray* stars = readRecords(buffer, 1);
    if (!stars)
        return zr_logCutReply(13809);
    replaceStars(stars);
}

void ZR_StarGerManager::sc_gerstar_active(SerBuffer* buffer)
{
    // The activation ends the page's wait as the open and refresh replies do, failed or not.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return zr_logCutReply(13811);
    if (result != 1)
        return showFailure(kFailText + result);
    unsigned short n = 0;
    CCArray* stars = nullptr;
    // Unlike the open reply, this one carries no open count, so m_OpenNum keeps its value.
    if (!buffer->ReadUINT16(&n) || !(stars = readRecords(buffer, n)))
        return zr_logCutReply(13811);
    replaceStars(stars);
}
