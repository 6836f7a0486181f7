/*
 * Keeps ten lists of picture ids: eight filled from XML tables while the singleton is built, and
 * two filled by server messages with what the role has collected. Both paths append through the
 * same helper, which leaves the list as owner of the entry. The constructor makes the lists before
 * it reads the tables, and registers for replies last. A reply is routed by its id, and the kind
 * byte in it then picks the collected list to replace or extend.
 */
#include "ZR_DataShowPic.h"

#include <cstdlib>
#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const unsigned short kGatherList = 11602;
const unsigned short kGatherNew = 11603;
const unsigned short kReplies[] = {kGatherList, kGatherNew};

ZR_DataShowPic* s_pDataShowPic = nullptr;

// The list retains the entry, so the release gives up the reference from new and the list alone
// keeps it alive.
void appendEntry(CCArray* list, unsigned short id)
{
    ZR_PicShow* entry = new ZR_PicShow();
    entry->setID(id);
    list->addObject(entry);
    entry->release();
}

// CCArray::create() returns an autoreleased array; the retain keeps it past the current pool and
// is matched by the release in the destructor.
CCArray* newList()
{
    CCArray* list = CCArray::create();
    list->retain();
    return list;
}

}  // namespace

ZR_DataShowPic* ZR_DataShowPic::getInstance()
{
    if (!s_pDataShowPic)
        s_pDataShowPic = new ZR_DataShowPic();
    return s_pDataShowPic;
}

void ZR_DataShowPic::destroyInstance()
{
    if (s_pDataShowPic)
    {
        // The static pointer is cleared before the release, so it no longer refers to the object
        // while the destructor runs.
        ZR_DataShowPic* data = s_pDataShowPic;
        s_pDataShowPic = nullptr;
        data->release();
    }
}

ZR_DataShowPic::ZR_DataShowPic()
    : m_pGerWei(newList())
    , m_pGerShu(newList())
    , m_pGerWu(newList())
    , m_pGerQun(newList())
    , m_pEquipWeapon(newList())
    , m_pEquipDefence(newList())
    , m_pEquipHorse(newList())
    , m_pEquipTreasure(newList())
    , m_pGerData(newList())
    , m_pEquipData(newList())
{
    // The results are not checked: a table that can't be read is logged by readTable and its list
    // stays empty.
    initGerWeiTemplete();
    initGerShuTemplete();
    initGerWuTemplete();
    initGerQunTemplete();
    initEquipWeaponTemplete();
    initEquipDefenceTemplete();
    initEquipHorseTemplete();
    initEquipTreasureTemplete();
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_DataShowPic::onServerMsgRecv), this);
}

ZR_DataShowPic::~ZR_DataShowPic()
{
    // Registrations are taken back before the lists are released, so no later reply can call into
    // a destroyed object. The step is skipped once the client is gone.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    CC_SAFE_RELEASE(m_pGerWei);
    CC_SAFE_RELEASE(m_pGerShu);
    CC_SAFE_RELEASE(m_pGerWu);
    CC_SAFE_RELEASE(m_pGerQun);
    CC_SAFE_RELEASE(m_pEquipWeapon);
    CC_SAFE_RELEASE(m_pEquipDefence);
    CC_SAFE_RELEASE(m_pEquipHorse);
    CC_SAFE_RELEASE(m_pEquipTreasure);
    CC_SAFE_RELEASE(m_pGerData);
    CC_SAFE_RELEASE(m_pEquipData);
}

// Appends without clearing, so each list should be read once; a second read would repeat its
// entries.
bool ZR_DataShowPic::readTable(const char* path, CCArray* list)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
    {
        CCLog("zr_log_ ZR_DataShowPic: can't read the table '%s'", path);
        return false;
    }
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "pic" || row.attributes.empty())
            continue;
        // A "pic" row whose first attribute is not "id" still adds an entry, with id 0, so the
        // rows after it keep their place in the grid.
        unsigned short id = 0;
        if (row.attributes[0].first == "id")
            id = (unsigned short)atoi(row.attributes[0].second.c_str());
        appendEntry(list, id);
    }
    return true;
}

bool ZR_DataShowPic::initGerWeiTemplete() { return readTable("xml/pic/ger_wei.xml", m_pGerWei); }
bool ZR_DataShowPic::initGerShuTemplete() { return readTable("xml/pic/ger_shu.xml", m_pGerShu); }
bool ZR_DataShowPic::initGerWuTemplete() { return readTable("xml/pic/ger_wu.xml", m_pGerWu); }
bool ZR_DataShowPic::initGerQunTemplete() { return readTable("xml/pic/ger_qun.xml", m_pGerQun); }
bool ZR_DataShowPic::initEquipWeaponTemplete() { return readTable("xml/pic/equip_weapon.xml", m_pEquipWeapon); }
bool ZR_DataShowPic::initEquipDefenceTemplete() { return readTable("xml/pic/equip_defence.xml", m_pEquipDefence); }
bool ZR_DataShowPic::initEquipHorseTemplete() { return readTable("xml/pic/equip_horse.xml", m_pEquipHorse); }
bool ZR_DataShowPic::initEquipTreasureTemplete() { return readTable("xml/pic/equip_treasure.xml", m_pEquipTreasure); }

bool ZR_DataShowPic::cs_gather_get_list(unsigned char kind)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(11601);
    data->WriteUINT8(kind);
    data->WriteEnd();
    // The tag is the id of the awaited reply, 11602, not that of the request written above.
    request->setTag(kGatherList);
    SocketClient::getInstance()->Send(request);
    request->release();
    return true;
}

CCArray* ZR_DataShowPic::collectedList(unsigned char kind)
{
    if (kind == 1)
        return m_pGerData;
    if (kind == 2)
        return m_pEquipData;
    return nullptr;
}

// Shared by both replies; `replace` is the sole difference. It returns true even for an unknown
// kind or a message cut short, so the result doesn't tell whether anything was stored.
bool ZR_DataShowPic::readGatherList(SerBuffer* buffer, bool replace)
{
    unsigned char kind = 0;
    // A missing kind becomes 0, for which collectedList has no list, so the message changes
    // nothing.
    if (!buffer->ReadUINT8(&kind))
        kind = 0;
    CCArray* list = collectedList(kind);
    if (!list)
        return true;
    // The old ids go before the count is read: a count of 0 leaves an empty list.
    if (replace)
        list->removeAllObjects();
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return true;
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short id = 0;
        if (!buffer->ReadUINT16(&id))
        {
            // Ids read before the cut stay in the list. With a count of 5 and three whole ids,
            // three entries are kept and the log names index 3.
            CCLog("zr_log_ ZR_DataShowPic: collected list of %u ids cut short at %u", (unsigned)count, i);
            break;
        }
        appendEntry(list, id);
    }
    return true;
}

bool ZR_DataShowPic::sc_gather_get_list(SerBuffer* buffer)
{
    return readGatherList(buffer, true);
}

bool ZR_DataShowPic::sc_gather_new(SerBuffer* buffer)
{
    return readGatherList(buffer, false);
}

void ZR_DataShowPic::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    if (id == kGatherNew)
        sc_gather_new(buffer);
    else if (id == kGatherList)
        sc_gather_get_list(buffer);
}
