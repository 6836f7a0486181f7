/*
 * Keeps the chapters and dungeons of the three campaign tiers and the player's progress through
 * them. Chapter lists are read once, when the single instance is made, while a chapter's dungeon
 * list is read on first need and held per tier until the manager is destroyed. Requests go out
 * without waiting; their replies come back through onServerMsgRecv, whose handlers write the
 * server's numbers onto the loaded records. An info reply depends on the request before it, which
 * notes the tier and loads the dungeons that the reply fills in.
 */
#include "ZR_ChapterManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Game/Window/ZR_Message.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "SocketResponse.h"
#include "ZR_ChapterData.h"
#include "ZR_DungeonData.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"
#include "platform/CCCommon.h"
#include "ZR_ReplyHead.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// A column's position here is the case number in fillChapter, so the two must change together:
// "id" is 0, "closetime" 7 and "pos" 13.
const char* const kChapterColumns[] = {
    "id", "number", "name", "description", "icon", "dialog", "type", "closetime",
    "activeneedlevel", "activeneedpass", "coin", "goldbonus", "reputation", "pos",
};
const int kChapterColumnCount = (int)(sizeof(kChapterColumns) / sizeof(kChapterColumns[0]));

const unsigned short kProgressReply = 10202;
const unsigned short kPerfectReply = 10209;
const unsigned short kInfoReply = 10204;
const unsigned short kChapterManagerReplies[] = {kProgressReply, kPerfectReply, kInfoReply};

// Reads leading decimal digits: "12" gives 12, and empty or non-numeric text gives 0. Callers then
// narrow the result to the field's type without a range check.
long number(const std::string& value)
{
    return strtol(value.c_str(), nullptr, 10);
}

void fillChapter(ZR_ChapterData* c, int column, const std::string& v)
{
    switch (column)
    {
    case 0: c->setID((unsigned short)number(v)); break;
    case 1: c->setNumber((short)number(v)); break;
    case 2: c->setName(v.c_str()); break;
    case 3: c->setDescription(v.c_str()); break;
    case 4: c->setIcon(v.c_str()); break;
    case 5: c->setDialog((short)number(v)); break;
    case 6: c->setType((unsigned char)number(v)); break;
    case 7: break;  // closetime: recognised, not kept
    case 8: c->setNeedLevel((short)number(v)); break;
    case 9: c->setNeedPass((short)number(v)); break;
    case 10: c->setCoin((int)number(v)); break;
    case 11: c->setGoldBonus((int)number(v)); break;
    case 12: c->setReputation((short)number(v)); break;
    case 13: c->setPos((int)number(v)); break;
    default: break;
    }
}

// Shared by the info and perfect-reward requests, which differ only in their ids. The body is a
// zero byte, the request id and the chapter id, in that order. The result is true whatever happens
// to the sending; the outcome arrives later as a reply.
bool sendChapterRequest(unsigned short id, unsigned short reply, unsigned short chapterId)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    data->WriteUINT16(chapterId);
    data->WriteEnd();
    // The tag carries the id of the expected reply, the same id the constructor registers a
    // handler for.
    request->setTag(reply);
    SocketClient::getInstance()->Send(request);
    // Drops the reference that new gave this function.
    request->release();
    return true;
}

}  // namespace

ZR_ChapterManager* ZR_ChapterManager::s_pInstance = nullptr;

// The first call reads all three chapter lists before returning, so callers find them filled. A
// list whose file can't be read stays empty, since the results of the init calls are not checked
// here.
ZR_ChapterManager* ZR_ChapterManager::getInstance()
{
    if (!s_pInstance)
    {
        s_pInstance = new ZR_ChapterManager();
        s_pInstance->initChapterTemplete();
        s_pInstance->initChapterTemplete2();
        s_pInstance->initChapterTempleteUltra();
    }
    return s_pInstance;
}

void ZR_ChapterManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ChapterManager* manager = s_pInstance;
        // Cleared before the release, so a getInstance call made while the old manager is going
        // away can't return the dying object.
        s_pInstance = nullptr;
        manager->release();
    }
}

// The three chapter arrays are owned from here on through the reference that new gives. Every
// reply id registered here must be unregistered in the destructor, which is why both loop over the
// same table.
ZR_ChapterManager::ZR_ChapterManager()
    : m_NowDungeon(0), m_NowChaper(0), m_NowDungeon2(0), m_NowChaper2(0), m_NowDungeonUltra(0),
      m_NowChapterUltra(0), m_bIssuccess(false), m_pChapterArray(new CCArray()), m_pChapterArray2(new CCArray()),
      m_pChapterArrayUltra(new CCArray()), m_lastInfoChapterType(kCampaignTierNormal)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kChapterManagerReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ChapterManager::onServerMsgRecv), this);
}

ZR_ChapterManager::~ZR_ChapterManager()
{
    // Asked first because getInstance is only of use here while the socket client still exists.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kChapterManagerReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    DungeonMap* maps[] = {&dungeonMap, &dungeonMap2, &dungeonMapUltra};
    for (DungeonMap* map : maps)
    {
        // Each map entry holds the one reference loadDungeons got from new. Releasing the list
        // also releases its hold on the dungeons in it.
        for (DungeonMap::iterator it = map->begin(); it != map->end(); ++it)
            it->second->release();
        map->clear();
    }
    CC_SAFE_RELEASE(m_pChapterArray);
    CC_SAFE_RELEASE(m_pChapterArray2);
    CC_SAFE_RELEASE(m_pChapterArrayUltra);
}

// Appends one record per "chapter" row that has attributes and skips other rows. A negative
// forcedType keeps the type read from the file; any other value replaces it. Returns false, with
// the array untouched, when the file can't be read.
bool ZR_ChapterManager::readChapterList(const char* file, CCArray* chapters, int forcedType)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(file, rows))
    {
        CCLog("zr_log_ZR_ChapterManager: can't read %s", file);
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "chapter" || rows[i].attributes.empty())
            continue;
        ZR_ChapterData* chapter = new ZR_ChapterData();
        rows[i].readColumns(kChapterColumns, kChapterColumnCount,
                            [chapter](int column, const std::string& value) { fillChapter(chapter, column, value); });
        // Done after the columns are read, so that the file's own "type" can't override the tier.
        if (forcedType >= 0)
            chapter->setType((unsigned char)forcedType);
        chapters->addObject(chapter);
        // The array retains what it is given, so the reference from new is dropped and the array
        // is left as the owner.
        chapter->release();
    }
    return true;
}

bool ZR_ChapterManager::initChapterTemplete()
{
    return readChapterList("xml/chapter/chapterlist.xml", m_pChapterArray, -1);
}

bool ZR_ChapterManager::initChapterTemplete2()
{
    return readChapterList("xml/chapter/chapterlist2.xml", m_pChapterArray2, kCampaignTierAdvance);
}

bool ZR_ChapterManager::initChapterTempleteUltra()
{
    return readChapterList("xml/chapter/chapterlist3.xml", m_pChapterArrayUltra, kCampaignTierHard);
}

// Linear search by id; null when no chapter has it. The array keeps ownership of the result.
ZR_ChapterData* ZR_ChapterManager::findChapter(CCArray* chapters, unsigned short chapterId)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(chapters, object)
    {
        ZR_ChapterData* chapter = static_cast<ZR_ChapterData*>(object);
        if (chapter->getID() == chapterId)
            return chapter;
    }
    return nullptr;
}

ZR_ChapterData* ZR_ChapterManager::getChapterDataByID(unsigned short chapterId)
{
    return findChapter(m_pChapterArray, chapterId);
}

ZR_ChapterData* ZR_ChapterManager::getChapterDataByID2(unsigned short chapterId)
{
    return findChapter(m_pChapterArray2, chapterId);
}

ZR_ChapterData* ZR_ChapterManager::getChapterDataByIDUltra(unsigned short chapterId)
{
    return findChapter(m_pChapterArrayUltra, chapterId);
}

// Makes sure the chapter's dungeons are in the given tier's map. A chapter already there returns
// at once, which keeps the progress written on its dungeons. A failed read stores nothing, so the
// next call tries the file again. The file name depends on the id alone, for example
// chapter_12.xml for 12, whichever tier's map is being filled.
bool ZR_ChapterManager::loadDungeons(DungeonMap& map, unsigned short chapterId)
{
    if (map.find(chapterId) != map.end())
        return true;
    char name[64];
    snprintf(name, sizeof(name), "xml/chapter/chapter_%d.xml", (int)chapterId);
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(name, rows))
    {
        CCLog("zr_log_ZR_ChapterManager: can't read %s", name);
        return false;
    }
    CCArray* list = new CCArray();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "Dungeon" || rows[i].attributes.empty())
            continue;
        ZR_DungeonData* dungeon = new ZR_DungeonData();
        rows[i].readColumns(ZR_DungeonData::kTableColumns, ZR_DungeonData::kTableColumnCount,
                            [dungeon](int column, const std::string& value) { dungeon->setTableColumn(column, value); });
        // Until the server reports on the dungeon, it counts as having all its tries left and no
        // stars.
        dungeon->setLeftTime(dungeon->getMaxTimes());
        dungeon->setBestScore(0);
        list->addObject(dungeon);
        dungeon->release();
    }
    // The map takes over the reference from new, without a further retain.
    map[chapterId] = list;
    return true;
}

CCArray* ZR_ChapterManager::dungeons(DungeonMap& map, unsigned short chapterId)
{
    // Returning here keeps the map's operator[] below from adding a null entry, which a later load
    // would take for a loaded chapter.
    if (!loadDungeons(map, chapterId))
        return nullptr;
    return map[chapterId];
}

bool ZR_ChapterManager::initDungeonsByChapterID(unsigned short chapterId)
{
    return loadDungeons(dungeonMap, chapterId);
}

bool ZR_ChapterManager::initDungeonsByChapterID2(unsigned short chapterId)
{
    return loadDungeons(dungeonMap2, chapterId);
}

bool ZR_ChapterManager::initDungeonsByChapterIDUltra(unsigned short chapterId)
{
    return loadDungeons(dungeonMapUltra, chapterId);
}

CCArray* ZR_ChapterManager::getDungeonArrayByChapterID(unsigned short chapterId)
{
    return dungeons(dungeonMap, chapterId);
}

CCArray* ZR_ChapterManager::getDungeonArrayByChapterID2(unsigned short chapterId)
{
    return dungeons(dungeonMap2, chapterId);
}

CCArray* ZR_ChapterManager::getDungeonArrayByChapterIDUltra(unsigned short chapterId)
{
    return dungeons(dungeonMapUltra, chapterId);
}

// Marks chapters by comparing ids with the current one: with 5 current, chapter 3 becomes passed
// (1), 5 becomes current (2) and 7 keeps its value. Dungeon scores and remaining tries go back to
// their starting values, so details from an earlier info reply are lost and have to be requested
// again.
void ZR_ChapterManager::resetTier(CCArray* chapters, unsigned short nowChapter, DungeonMap& map)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(chapters, object)
    {
        ZR_ChapterData* chapter = static_cast<ZR_ChapterData*>(object);
        if (chapter->getID() < nowChapter)
            chapter->setIsPassed(1);
        else if (chapter->getID() == nowChapter)
            chapter->setIsPassed(2);
        // Loads the dungeon file if needed, so the first reset reads the files of every listed
        // chapter. An unreadable one gives null, which the loop macro accepts as empty.
        CCArray* list = dungeons(map, chapter->getID());
        CCObject* item = nullptr;
        CCARRAY_FOREACH(list, item)
        {
            ZR_DungeonData* dungeon = static_cast<ZR_DungeonData*>(item);
            dungeon->setBestScore(0);
            dungeon->setLeftTime(dungeon->getMaxTimes());
        }
    }
}

void ZR_ChapterManager::initChapterPassStatus()
{
    resetTier(m_pChapterArray, m_NowChaper, dungeonMap);
    resetTier(m_pChapterArray2, m_NowChaper2, dungeonMap2);
    resetTier(m_pChapterArrayUltra, m_NowChapterUltra, dungeonMapUltra);
}

bool ZR_ChapterManager::cs_battle_progress()
{
    SocketRequest::sendEmpty(10201, kProgressReply);
    return true;
}

// Loads the chapter's dungeons before asking, because sc_battle_info refuses a chapter that is not
// in the map. The request is sent even if that load fails.
bool ZR_ChapterManager::cs_battle_info(unsigned short chapterId, unsigned char tier)
{
    // The reply names the chapter but not its tier, so the handler takes the tier of the latest
    // request from here.
    m_lastInfoChapterType = tier;
    if (tier == kCampaignTierNormal)
        initDungeonsByChapterID(chapterId);
    else if (tier == kCampaignTierHard)
        initDungeonsByChapterIDUltra(chapterId);
    else
        initDungeonsByChapterID2(chapterId);
    return sendChapterRequest(10203, kInfoReply, chapterId);
}

bool ZR_ChapterManager::cs_battle_perfect_reward(unsigned short chapterId)
{
    return sendChapterRequest(10208, kPerfectReply, chapterId);
}

// The normal tier's dungeon and chapter are required; without both, nothing is changed. The other
// tiers' numbers and the list of finished chapters may be absent.
bool ZR_ChapterManager::sc_battle_progress(SerBuffer* buffer)
{
    unsigned short dungeon = 0, chapter = 0;
    if (!buffer || !buffer->ReadUINT16(&dungeon) || !buffer->ReadUINT16(&chapter))
    {
        CCLog("zr_log_ZR_ChapterManager: progress reply cut short");
        return false;
    }
    m_NowDungeon = dungeon;
    m_NowChaper = chapter;
    // A field missing at the end of a short reply keeps its value.
    unsigned short values[4] = {m_NowDungeon2, m_NowChaper2, m_NowDungeonUltra, m_NowChapterUltra};
    for (int i = 0; i < 4; ++i)
        buffer->ReadUINT16(&values[i]);
    m_NowDungeon2 = values[0];
    m_NowChaper2 = values[1];
    m_NowDungeonUltra = values[2];
    m_NowChapterUltra = values[3];
    unsigned short count = 0;
    buffer->ReadUINT16(&count);

    // Has to follow the assignments above, since it marks the chapters from the new current
    // numbers.
    initChapterPassStatus();

    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short id = 0;
        if (!buffer->ReadUINT16(&id))
            break;
        // The id comes without a tier, so the lists are searched in the order normal, advance,
        // hard and the first match is marked. An id found in none is ignored.
        ZR_ChapterData* found = getChapterDataByID(id);
        if (!found)
            found = getChapterDataByID2(id);
        if (!found)
            found = getChapterDataByIDUltra(id);
        if (found)
            found->setIsNicePass(true);
    }
    return true;
}

// Applies one chapter's reward state, remaining tries and stars. Fields are written as they are
// read, so a reply that ends early returns false but leaves the earlier rows applied.
bool ZR_ChapterManager::sc_battle_info(SerBuffer* buffer)
{
    unsigned short chapterId = 0;
    if (!buffer || !buffer->ReadUINT16(&chapterId))
        return false;
    DungeonMap* map = &dungeonMap2;
    CCArray* chapters = m_pChapterArray2;
    if (m_lastInfoChapterType == kCampaignTierNormal)
    {
        map = &dungeonMap;
        chapters = m_pChapterArray;
    }
    else if (m_lastInfoChapterType == kCampaignTierHard)
    {
        map = &dungeonMapUltra;
        chapters = m_pChapterArrayUltra;
    }
    DungeonMap::iterator held = map->find(chapterId);
    if (held == map->end())
    {
        CCLog("zr_log_ZR_ChapterManager: info for chapter %d whose dungeons are not loaded", (int)chapterId);
        return false;
    }
    CCArray* list = held->second;

    unsigned char rewarded = 0;
    if (!buffer->ReadUINT8(&rewarded))
        return false;
    ZR_ChapterData* chapter = findChapter(chapters, chapterId);
    // The chapter record may be missing from its list; the dungeon rows are still applied then.
    if (chapter)
    {
        if (rewarded == 1)
        {
            // A claimed reward also shows the chapter as done. The other branch clears only the
            // claimed flag and leaves the done mark alone.
            chapter->setPerfectRewarded(true);
            chapter->setIsNicePass(true);
        }
        else
        {
            chapter->setPerfectRewarded(false);
        }
    }

    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    unsigned int stars = 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short id = 0, left = 0;
        unsigned char score = 0;
        if (!buffer->ReadUINT16(&id) || !buffer->ReadUINT16(&left) || !buffer->ReadUINT8(&score))
            return false;
        stars += score;
        // Rows are matched by position, so one beyond the loaded list has no dungeon to go to and
        // ends the reading.
        if (i >= list->count())
            return false;
        ZR_DungeonData* dungeon = static_cast<ZR_DungeonData*>(list->objectAtIndex(i));
        // The id confirms that row and dungeon agree; a row with another id changes no dungeon.
        if (dungeon->getID() == id)
        {
            dungeon->setLeftTime(left);
            dungeon->setBestScore(score);
        }
    }
    // Three stars per dungeon are needed: a chapter of 5 dungeons is perfect at a sum of 15, not
    // at 14.
    if (chapter && stars == 3u * list->count())
    {
        chapter->setIsPerfectPass(true);
        chapter->setIsNicePass(true);
    }
    return true;
}

// Closes the messages on screen, then reports a refusal in a new one. Result 1 is success and
// shows nothing, 2 means already claimed, and any other value, including the 0 left by an
// unreadable reply, is shown as not perfectly cleared.
bool ZR_ChapterManager::sc_battle_perfect_reward(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (buffer)
        buffer->ReadUINT8(&result);
    if (result == 1)
        return true;
    if (result == 2)
        ZR_Message::sharedZR_Message()->showMessage("失败", "不能重复领取！", "确定");
    else
        ZR_Message::sharedZR_Message()->showMessage("失败", "未完美通关！", "确定");
    return false;
}

// Entry point for the three registered replies. A reply without a readable body is dropped, and
// the handlers' results are not used.
void ZR_ChapterManager::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kPerfectReply: sc_battle_perfect_reward(buffer); break;
    case kInfoReply: sc_battle_info(buffer); break;
    case kProgressReply: sc_battle_progress(buffer); break;
    default: break;
    }
}
