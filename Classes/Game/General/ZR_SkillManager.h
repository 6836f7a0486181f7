#ifndef __ZR_SKILLMANAGER_H__
#define __ZR_SKILLMANAGER_H__

#include <map>

class ZR_SkillData;

// The skill table, read on first use and kept until the process ends.
class ZR_SkillManager
{
public:
    static ZR_SkillManager* getInstance();

    // The skill of an id, or null.
    ZR_SkillData* getSkillDataByID(int skillID);
    // Replaces the table with the file's "skill" rows (the first row of an id
    // stays); false and an empty table when the file cannot be read.
    bool initSkillData(const char* path = "xml/skill/skill.xml");

    static ZR_SkillManager* m_pSharedSkillManager;

private:
    ZR_SkillManager();
    ~ZR_SkillManager();
    void clear();

    std::map<unsigned int, ZR_SkillData*> m_skills;
};

#endif
