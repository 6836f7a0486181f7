#include "ZR_ChapterManager.h"

#include <libxml/tree.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZR_ChapterData.h"
#include "ZR_DungeonData.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

namespace {

const char* const kChapterColumns[] = {
    "id", "number", "name", "description", "icon", "dialog", "type", "closetime",
    "activeneedlevel", "activeneedpass", "coin", "goldbonus", "reputation", "pos",
};
enum { kChapterId = 0, kChapterName = 2 };

const char* const kDungeonColumns[] = {
    "ID", "Number", "Name", "activeneedpass", "costenergy", "maxtimes",
    "general01", "general02", "general03", "general04", "general05", "general06",
    "coin", "exprole", "expgeneral", "dropitem1", "dropitem2", "boss_postion",
    "addMorale", "dungeon_icon", "dungeon_level",
};
enum { kDungeonId = 0, kDungeonName = 2 };

// Walks a row's attributes once against the fixed column list: a column whose
// name the current attribute has takes its value; any other column is passed
// over. Attributes therefore count only in the listed order.
template <size_t N, typename F>
void readRow(xmlDocPtr doc, xmlNodePtr row, const char* const (&columns)[N], F take)
{
    xmlAttrPtr attr = row->properties;
    for (size_t i = 0; i < N && attr; ++i)
    {
        if (!xmlStrEqual(attr->name, BAD_CAST columns[i]))
            continue;
        xmlChar* value = xmlNodeListGetString(doc, attr->children, 1);
        take(i, value ? (const char*)value : "");
        if (value)
            xmlFree(value);
        attr = attr->next;
    }
}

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
}

ZR_ChapterManager::~ZR_ChapterManager()
{
    for (std::map<unsigned short, CCArray*>::iterator it = m_dungeonMap.begin(); it != m_dungeonMap.end(); ++it)
        it->second->release();
    m_dungeonMap.clear();
    CC_SAFE_RELEASE(m_pChapterArray);
}

bool ZR_ChapterManager::initChapterTemplete()
{
    xmlDocPtr doc = ZR_XmlReader::readXml("xml/chapter/chapterlist.xml");
    if (!doc)
    {
        CCLog("ZR_ChapterManager: can't read xml/chapter/chapterlist.xml");
        return false;
    }
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr row = root ? root->children : nullptr; row; row = row->next)
    {
        if (row->type != XML_ELEMENT_NODE || !xmlStrEqual(row->name, BAD_CAST "chapter") || !row->properties)
            continue;
        ZR_ChapterData* chapter = new ZR_ChapterData();
        readRow(doc, row, kChapterColumns, [chapter](size_t column, const char* value) {
            if (column == kChapterId)
                chapter->setID((unsigned short)atoi(value));
            else if (column == kChapterName)
                chapter->setName(value);
        });
        m_pChapterArray->addObject(chapter);
        chapter->release();
    }
    xmlFreeDoc(doc);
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
    xmlDocPtr doc = ZR_XmlReader::readXml(name);
    if (!doc)
    {
        CCLog("ZR_ChapterManager: can't read %s", name);
        return false;
    }
    CCArray* dungeons = new CCArray();
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr row = root ? root->children : nullptr; row; row = row->next)
    {
        if (row->type != XML_ELEMENT_NODE || !xmlStrEqual(row->name, BAD_CAST "Dungeon") || !row->properties)
            continue;
        ZR_DungeonData* dungeon = new ZR_DungeonData();
        readRow(doc, row, kDungeonColumns, [dungeon](size_t column, const char* value) {
            if (column == kDungeonId)
                dungeon->setID((unsigned short)atoi(value));
            else if (column == kDungeonName)
                dungeon->setName(value);
        });
        dungeons->addObject(dungeon);
        dungeon->release();
    }
    m_dungeonMap[chapterId] = dungeons;
    xmlFreeDoc(doc);
    return true;
}

CCArray* ZR_ChapterManager::getDungeonArrayByChapterID(unsigned short chapterId)
{
    if (!initDungeonsByChapterID(chapterId))
        return nullptr;
    return m_dungeonMap[chapterId];
}
