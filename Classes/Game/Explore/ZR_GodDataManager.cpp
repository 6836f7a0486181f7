/*
 * Loads a table of dungeon rows from XML into one shared object and turns server replies into
 * fight and reward structures. The table is read once, when the singleton is built, and lookups
 * then scan it by id. The decoders are static and keep no state: each reads its buffer strictly in
 * order, so a read that fails ends the decoding there. What they allocate passes to the caller,
 * who frees ten-times records through freeResults.
 */
#include "ZR_GodDataManager.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <libxml/tree.h>

#include "SerBuffer.h"
#include "ZR_GodData.h"
#include "ZR_ReplyHead.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

namespace {

const char* const kTableFile = "xml/chapter/chapter_10000.xml";

// Text with no leading digits gives 0, and a larger number keeps only its low 16 bits: "65537"
// becomes 1.
unsigned short decimal16(const std::string& text)
{
    return (unsigned short)strtol(text.c_str(), nullptr, 10);
}

// Frees both linked lists but not the reward itself, which sits inside a record. The heads are
// nulled at the end, so a second call finds nothing to free.
void freeLists(p_reward* reward)
{
    for (p_ger_exp* e = reward->gerExpList; e;)
    {
        // The link is read before the node is freed, as it lies inside that node.
        p_ger_exp* next = e->next;
        free(e);
        e = next;
    }
    for (p_drop* d = reward->dropList; d;)
    {
        p_drop* next = d->next;
        free(d);
        d = next;
    }
    reward->gerExpList = nullptr;
    reward->dropList = nullptr;
}

}  // namespace

ZR_GodDataManager* ZR_GodDataManager::s_pInstance = nullptr;

ZR_GodDataManager* ZR_GodDataManager::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_GodDataManager();
    return s_pInstance;
}

void ZR_GodDataManager::destroyInstance()
{
    if (s_pInstance)
    {
        // The static pointer is cleared before the release, so it does not point at a dying object
        // while the destructor runs.
        ZR_GodDataManager* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_GodDataManager::ZR_GodDataManager() : m_pGodDatas(CCArray::create())
{
    // create() returns an autoreleased array; without this retain it would be gone once the pool
    // drains.
    m_pGodDatas->retain();
    readFromFile(kTableFile);
}

ZR_GodDataManager::~ZR_GodDataManager()
{
    CC_SAFE_RELEASE(m_pGodDatas);
}

// Rows are added to those already held, so reading the same file twice doubles them. The result is
// true even when the file could not be read, so it tells nothing about success.
bool ZR_GodDataManager::readFromFile(const char* file)
{
    xmlDocPtr doc = ZR_XmlReader::readXml(file);
    if (!doc)
        return true;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr row = root ? root->children : nullptr; row; row = row->next)
    {
        // The whitespace between elements shows up as text nodes, which this test passes over.
        if (row->type != XML_ELEMENT_NODE || !row->name || strcmp((const char*)row->name, "Dungeon") != 0)
            continue;
        ZR_GodData* god = new ZR_GodData();
        for (xmlAttrPtr attr = row->properties; attr; attr = attr->next)
        {
            if (!attr->name)
                continue;
            std::string value;
            // libxml2 returns an allocated copy that must go back through xmlFree. For an empty
            // attribute it may return null; the value then stays empty and a number field becomes
            // 0.
            if (xmlChar* text = xmlNodeListGetString(doc, attr->children, 1))
            {
                value = (const char*)text;
                xmlFree(text);
            }
            const char* name = (const char*)attr->name;
            if (strcmp(name, "ID") == 0)
                god->setDungeonID(decimal16(value));
            else if (strcmp(name, "Name") == 0)
                god->setName(value.c_str());
            else if (strcmp(name, "dropitem1") == 0)
                god->setDropItem1(decimal16(value));
            else if (strcmp(name, "dropitem2") == 0)
                god->setDropItem2(decimal16(value));
            else if (strcmp(name, "dungeon_icon") == 0)
                god->setDungeonIcon(decimal16(value));
            else if (strcmp(name, "boss_postion") == 0)
                god->setBossPostion(value.c_str());
        }
        m_pGodDatas->addObject(god);
        // The array has retained the row, so dropping the reference from new leaves the array as
        // its owner.
        god->release();
    }
    xmlFreeDoc(doc);
    return true;
}

ZR_GodData* ZR_GodDataManager::getGodDataByDungeonID(unsigned short id)
{
    for (unsigned int i = 0; m_pGodDatas && i < m_pGodDatas->count(); ++i)
    {
        ZR_GodData* god = static_cast<ZR_GodData*>(m_pGodDatas->objectAtIndex(i));
        if (god->getDungeonID() == id)
            return god;
    }
    return nullptr;
}

bool ZR_GodDataManager::decodeSelectGer(SerBuffer* buffer)
{
    unsigned char result = 0;
    return buffer && buffer->ReadUINT8(&result) && result == 2;
}

bool ZR_GodDataManager::decodeChallengeOnce(SerBuffer* buffer, const ZR_GodSnapshot& snapshot, ZR_GodFight* out)
{
    // The outputs are cleared first, so a caller sees null pointers on each failing path.
    out->fight = nullptr;
    out->reward = nullptr;
    out->result = 0;
    if (!buffer || !buffer->ReadUINT8(&out->result))
    {
        zr_logCutReply(12706);
        return false;
    }
    if (out->result != 1)
        return false;
    // These two bytes are read only to move the buffer on to the fight; their value is not used.
    unsigned short spare = 0;
    if (!buffer->ReadUINT16(&spare))
    {
        zr_logCutReply(12706);
        return false;
    }
    ZR_NetStructFight net(snapshot.level, (long long)snapshot.exp, nullptr, snapshot.energy, snapshot.discovery,
                          snapshot.skip, 0);
    sc_fight* fight = net.sc_fight_request(buffer);
    if (!fight)
    {
        zr_logCutReply(12706);
        return false;
    }
    // The reward follows the fight in the buffer, so it can be read only after it. If it fails,
    // the decoded fight is freed here, since the caller gets neither.
    p_reward* reward = net.sc_fight_sore(buffer, net.sc_fight_reward(buffer));
    if (!reward)
    {
        ZR_NetStructFight::freeFight(fight);
        return false;
    }
    reward->score = 0;
    reward->bestScoreBefore = snapshot.skip;
    // Only a fight with result 1 gets the real earlier level, energy and discovery. Otherwise the
    // level is -1 and the other two are 0, while the experience is copied in both cases.
    if (fight->result == 1)
    {
        reward->levelBefore = (short)snapshot.level;
        reward->expBefore = (long long)snapshot.exp;
        reward->energyBefore = snapshot.energy;
        reward->discoveryBefore = snapshot.discovery;
    }
    else
    {
        reward->levelBefore = -1;
        reward->expBefore = (long long)snapshot.exp;
        reward->energyBefore = 0;
        reward->discoveryBefore = 0;
    }
    fight->fightKind = 1;
    out->fight = fight;
    out->reward = reward;
    return true;
}

// True means that the result code was 1, not that every announced record arrived: with a count of
// 10 and a cut in the fourth record, `out` gains three. Use the size of the list, not the server's
// count.
bool ZR_GodDataManager::decodeTenTimes(SerBuffer* buffer, unsigned char* result, std::vector<p_challenge_result>* out)
{
    *result = 0;
    if (!buffer || !buffer->ReadUINT8(result))
    {
        zr_logCutReply(12709);
        return false;
    }
    if (*result != 1)
        return false;
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
    {
        zr_logCutReply(12709);
        return true;
    }
    // The count only bounds the loop: a record is kept once it was read whole.
    for (unsigned int i = 0; i < count; ++i)
    {
        p_challenge_result record;
        memset(&record, 0, sizeof(record));
        // A record dropped here is not freed, so rewardResolver must leave its lists empty when it
        // fails.
        if (!buffer->ReadUINT8(&record.result) || !rewardResolver(buffer, &record.reward))
        {
            zr_logCutReply(12709);
            break;
        }
        // The copy in the vector takes over the list pointers, so the local record must not free
        // them.
        out->push_back(record);
    }
    return true;
}

bool ZR_GodDataManager::rewardResolver(SerBuffer* buffer, p_reward* reward)
{
    if (!reward)
        return false;
    reward->gerExpList = nullptr;
    reward->dropList = nullptr;
    return ZR_NetStructFight::sc_sweep_reward(buffer, reward);
}

// The lists are freed before the clear, because the records have no destructor to do it.
void ZR_GodDataManager::freeResults(std::vector<p_challenge_result>* results)
{
    for (p_challenge_result& r : *results)
        freeLists(&r.reward);
    results->clear();
}

// The texts for 2, 3 and 4 say too few ingots, a wrong DungeonID and no attempts left. They are
// literals, so the caller must not free them.
const char* ZR_GodDataManager::resultText(unsigned char code)
{
    switch (code)
    {
    case 1: return "";
    case 2: return "元宝不足";
    case 3: return "DungeonID错误";
    case 4: return "次数不足";
    default: return "未知错误";
    }
}
