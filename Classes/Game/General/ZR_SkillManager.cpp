/*
 * Keeps the skill table in memory, keyed by id, and loads it when the single instance is first
 * asked for. The map holds one reference to each record, and lookups hand out plain pointers
 * without retaining them. Loading again releases the old records, so callers should look a skill
 * up anew instead of keeping the pointer.
 */
#include "ZR_SkillManager.h"

#include <cstdlib>
#include <vector>

#include "ZR_SkillData.h"
#include "ZR_XmlReader.h"

ZR_SkillManager* ZR_SkillManager::m_pSharedSkillManager = nullptr;

ZR_SkillManager* ZR_SkillManager::getInstance()
{
    if (!m_pSharedSkillManager)
        m_pSharedSkillManager = new ZR_SkillManager();
    return m_pSharedSkillManager;
}

ZR_SkillManager::ZR_SkillManager()
{
    initSkillData();
}

ZR_SkillManager::~ZR_SkillManager()
{
    clear();
}

void ZR_SkillManager::clear()
{
    for (std::map<unsigned int, ZR_SkillData*>::iterator it = m_skills.begin(); it != m_skills.end(); ++it)
        it->second->release();
    m_skills.clear();
}

ZR_SkillData* ZR_SkillManager::getSkillDataByID(int skillID)
{
    // Loading converts the id in the same way, so even a negative id is found under its unsigned
    // key.
    std::map<unsigned int, ZR_SkillData*>::const_iterator it = m_skills.find((unsigned int)skillID);
    return it != m_skills.end() ? it->second : nullptr;
}

bool ZR_SkillManager::initSkillData(const char* path)
{
    clear();
    std::vector<ZR_XmlRow> rows;
    // The old table is already gone here, so a failed read leaves it empty and lookups return
    // null.
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (rows[i].name != "skill")
            continue;
        ZR_SkillData* skill = new ZR_SkillData();
        for (size_t a = 0; a < rows[i].attributes.size(); ++a)
        {
            const std::string& name = rows[i].attributes[a].first;
            const std::string& value = rows[i].attributes[a].second;
            if (name == "skillID")
                skill->setSkillID(atoi(value.c_str()));
            else if (name == "skillName")
                skill->setSkillName(value.c_str());
            else if (name == "skillIcon")
                skill->setSkillIcon(value.c_str());
            else if (name == "skillDescription")
                skill->setSkillDescription(value.c_str());
        }
        // A row without a skillID gets key 0, the record's default.
        unsigned int key = (unsigned int)skill->getSkillID();
        if (m_skills.find(key) == m_skills.end())
            m_skills[key] = skill;
        else
            skill->release(); // the first row of an id stays
    }
    return true;
}
