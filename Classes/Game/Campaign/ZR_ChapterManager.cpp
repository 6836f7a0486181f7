#include "ZR_ChapterManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ZR_ChapterData.h"
#include "ZR_DungeonData.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const char* const kChapterColumns[] = {
    "id", "number", "name", "description", "icon", "dialog", "type", "closetime",
    "activeneedlevel", "activeneedpass", "coin", "goldbonus", "reputation", "pos",
};
enum { kChapterId = 0, kChapterName = 2 };
const int kChapterColumnCount = (int)(sizeof(kChapterColumns) / sizeof(kChapterColumns[0]));

const char* const kDungeonColumns[] = {
    "ID", "Number", "Name", "activeneedpass", "costenergy", "maxtimes",
    "general01", "general02", "general03", "general04", "general05", "general06",
    "coin", "exprole", "expgeneral", "dropitem1", "dropitem2", "boss_postion",
    "addMorale", "dungeon_icon", "dungeon_level",
};
enum { kDungeonId = 0, kDungeonName = 2 };
const int kDungeonColumnCount = (int)(sizeof(kDungeonColumns) / sizeof(kDungeonColumns[0]));

const unsigned short kChapterManagerReplies[] = {10202};

}  // namespace

ZR_ChapterManager* ZR_ChapterManager::s_pInstance = nullptr;

ZR_ChapterManager* ZR_ChapterManager::getInstance()
{
    if (!s_pInstance)
    {
        s_pInstance = new ZR_ChapterManager();
        s_pInstance->initChapterTemplete();
    }
    return s_pInstance;
}

void ZR_ChapterManager::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_ChapterManager* manager = s_pInstance;
        s_pInstance = nullptr;
        manager->release();
    }
}

ZR_ChapterManager::ZR_ChapterManager()
    : m_pChapterArray(new CCArray())
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kChapterManagerReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_ChapterManager::onServerMsgRecv), this);
}

ZR_ChapterManager::~ZR_ChapterManager()
{
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kChapterManagerReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (std::map<unsigned short, CCArray*>::iterator it = m_dungeonMap.begin(); it != m_dungeonMap.end(); ++it)
        it->second->release();
    m_dungeonMap.clear();
    CC_SAFE_RELEASE(m_pChapterArray);
}

bool ZR_ChapterManager::initChapterTemplete()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows("xml/chapter/chapterlist.xml", rows))
    {
        CCLog("ZR_ChapterManager: can't read xml/chapter/chapterlist.xml");
        return false;
    }
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "chapter" || rows[i].attributes.empty())
            continue;
        ZR_ChapterData* chapter = new ZR_ChapterData();
        rows[i].readColumns(kChapterColumns, kChapterColumnCount, [chapter](int column, const std::string& value) {
            if (column == kChapterId)
                chapter->setID((unsigned short)atoi(value.c_str()));
            else if (column == kChapterName)
                chapter->setName(value.c_str());
        });
        m_pChapterArray->addObject(chapter);
        chapter->release();
    }
    return true;
}

ZR_ChapterData* ZR_ChapterManager::getChapterDataByID(unsigned short chapterId)
{
    CCObject* object = nullptr;
    CCARRAY_FOREACH(m_pChapterArray, object)
    {
        ZR_ChapterData* chapter = static_cast<ZR_ChapterData*>(object);
        if (chapter->getID() == chapterId)
            return chapter;
    }
    return nullptr;
}

bool ZR_ChapterManager::initDungeonsByChapterID(unsigned short chapterId)
{
    if (m_dungeonMap.find(chapterId) != m_dungeonMap.end())
        return true;
    char name[64];
    snprintf(name, sizeof(name), "xml/chapter/chapter_%d.xml", (int)chapterId);
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(name, rows))
    {
        CCLog("ZR_ChapterManager: can't read %s", name);
        return false;
    }
    CCArray* dungeons = new CCArray();
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "Dungeon" || rows[i].attributes.empty())
            continue;
        ZR_DungeonData* dungeon = new ZR_DungeonData();
        rows[i].readColumns(kDungeonColumns, kDungeonColumnCount, [dungeon](int column, const std::string& value) {
            if (column == kDungeonId)
                dungeon->setID((unsigned short)atoi(value.c_str()));
            else if (column == kDungeonName)
                dungeon->setName(value.c_str());
        });
        dungeons->addObject(dungeon);
        dungeon->release();
    }
    m_dungeonMap[chapterId] = dungeons;
    return true;
}

CCArray* ZR_ChapterManager::getDungeonArrayByChapterID(unsigned short chapterId)
{
    if (!initDungeonsByChapterID(chapterId))
        return nullptr;
    return m_dungeonMap[chapterId];
}

void ZR_ChapterManager::cs_battle_progress()
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(10201);
    data->WriteEnd();
    request->setTag(10202);
    SocketClient::getInstance()->Send(request);
    request->release();
}

void ZR_ChapterManager::onServerMsgRecv(cocos2d::CCNode*, void*)
{
    // The replies are not decoded yet.
}
