/*
 * Reads the title rows of an XML file into a map keyed by title id, when the singleton is first
 * asked for. The map owns its entries: each keeps the reference it was created with until the
 * destructor releases it, so pointers handed out are borrowed and last until destroyInstance
 * unless the caller retains them.
 */
#include "ZR_TitleManager.h"

#include "ZR_TitleTemplete.h"

#include "ZR_XmlReader.h"

#include <cstdlib>
#include <vector>

ZR_TitleManager* ZR_TitleManager::s_pInstance = nullptr;

ZR_TitleManager* ZR_TitleManager::getInstance()
{
    if (!s_pInstance)
    {
        s_pInstance = new ZR_TitleManager();
        // A failed read leaves an empty table, which getInstance does not read again until
        // destroyInstance has run.
        s_pInstance->initTitleData();
    }
    return s_pInstance;
}

void ZR_TitleManager::destroyInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

ZR_TitleManager::ZR_TitleManager() {}

ZR_TitleManager::~ZR_TitleManager()
{
    for (auto& entry : m_Titles)
        entry.second->release();
}

void ZR_TitleManager::initTitleData()
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows("xml/title.xml", rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "title")
            continue;
        ZR_TitleTemplete* title = new ZR_TitleTemplete();
        for (const auto& attr : row.attributes)
        {
            const std::string& name = attr.first;
            const char* value = attr.second.c_str();
            if (name == "titleName") title->setTitleName(value);
            else if (name == "mface") title->setMFaceFrame(value);
            else if (name == "fface") title->setFFaceFrame(value);
            else if (name == "mcard") title->setMCardFrame(value);
            else if (name == "fcard") title->setFCardFrame(value);
            else if (name == "level_need") title->setLeveLNeed(atoi(value));
            else if (name == "rank_need") title->setRankNeed(atoi(value));
            else if (name == "titleId") title->setTitleID((unsigned char)atoi(value));
        }
        // A repeated id drops its new object here, as nothing else holds it.
        if (m_Titles.count(title->getTitleID()))
            title->release();
        else
            m_Titles[title->getTitleID()] = title;
    }
}

ZR_TitleTemplete* ZR_TitleManager::getTitleByID(unsigned char id) const
{
    std::map<unsigned char, ZR_TitleTemplete*>::const_iterator it = m_Titles.find(id);
    return it == m_Titles.end() ? nullptr : it->second;
}
