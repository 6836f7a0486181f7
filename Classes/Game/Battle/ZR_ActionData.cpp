/*
 * Loads two battle tables from XML: action templates found by id, and the pauses between
 * consecutive action kinds. Both loaders take rows from ZR_XmlReader, pick elements by name and
 * convert the attribute texts. The templates belong to the singleton and die with it, so callers
 * only borrow the pointers; the pause table is a plain value that does not depend on the
 * singleton.
 */
#include "ZR_ActionData.h"

#include <cstdlib>

#include "ZR_XmlReader.h"

ZR_ActionData* ZR_ActionData::s_pInstance = nullptr;

namespace {

// Names longer than their fields are cut to fit.
std::string limited(const std::string& text, size_t max)
{
    return text.size() > max ? text.substr(0, max) : text;
}

// Null means the attribute is absent, which differs from an empty text. The pointer leads into the
// row and is good only as long as the row.
const std::string* attribute(const ZR_XmlRow& row, const char* name)
{
    for (const auto& a : row.attributes)
        if (a.first == name)
            return &a.second;
    return nullptr;
}

// With `special` set, "ccbirate" lands in effectType as a percentage, and the start time and flip
// type keep their defaults of 0. Text that is not a number becomes 0.
void readEffect(const ZR_XmlRow& row, ZR_ActionEffect& e, bool special)
{
    for (const auto& a : row.attributes)
    {
        const std::string& key = a.first;
        const char* value = a.second.c_str();
        if (key == "effectName")
            e.effectName = limited(a.second, 99);
        else if (key == "effectTime")
            e.effectTime = (float)std::atof(value);
        else if (key == "sound")
            e.sound = limited(a.second, 79);
        else if (special && key == "ccbirate")
            e.effectType = std::atoi(value);
        else if (!special && key == "effectStartTime")
            e.effectStartTime = (float)std::atof(value);
        else if (!special && key == "effectType")
            e.effectType = std::atoi(value);
        else if (!special && key == "flipType")
            e.flipType = std::atoi(value);
    }
}

}  // namespace

// Pairs that the file does not name keep this pause of 0.
ZR_ActionTimeTable::ZR_ActionTimeTable()
{
    for (int i = 0; i < kKinds; ++i)
        for (int j = 0; j < kKinds; ++j)
            time[i][j] = 0.0f;
}

bool ZR_ActionTimeTable::load(const char* file)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(file, rows))
        return false;
    // A missing attribute keeps the value of the element before.
    int from = 0, to = 0;
    // For example, an element with kinds 3 and 5 and time 0.4, followed by one that only sets
    // actionType2 to 6, also writes 0.4 for 3 to 6.
    float seconds = 0.0f;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "actiontime")
            continue;
        if (const std::string* v = attribute(row, "actionType1"))
            from = std::atoi(v->c_str());
        if (const std::string* v = attribute(row, "actionType2"))
            to = std::atoi(v->c_str());
        if (const std::string* v = attribute(row, "time"))
            seconds = (float)std::atof(v->c_str());
        // An element outside the table is not stored, but its values still carry over to the next
        // one.
        if (from >= 0 && from < kKinds && to >= 0 && to < kKinds)
            time[from][to] = seconds;
    }
    return true;
}

// The order of the arguments matters: the pause from 2 to 7 is stored apart from the one from 7 to
// 2.
float ZR_ActionTimeTable::pause(int fromType, int toType) const
{
    if (fromType < 0 || fromType >= kKinds || toType < 0 || toType >= kKinds)
        return 0.0f;
    return time[fromType][toType];
}

// When the file cannot be read the instance stays, empty, and later calls do not try again until
// destroyInstance has run.
ZR_ActionData* ZR_ActionData::getInstance()
{
    if (!s_pInstance)
    {
        s_pInstance = new ZR_ActionData();
        s_pInstance->load();
    }
    return s_pInstance;
}

void ZR_ActionData::destroyInstance()
{
    if (s_pInstance)
        s_pInstance->release();
    s_pInstance = nullptr;
}

ZR_ActionData::ZR_ActionData()
{
}

// The map owns its templates, so pointers from getActionByID end here.
ZR_ActionData::~ZR_ActionData()
{
    for (auto& entry : m_actions)
        delete entry.second;
}

ZR_Action* ZR_ActionData::getActionByID(unsigned char id)
{
    std::map<unsigned char, ZR_Action*>::iterator it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void ZR_ActionData::load(const char* file)
{
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(file, rows))
        return;
    for (const ZR_XmlRow& row : rows)
    {
        if (row.name != "action")
            continue;
        // Built on the heap because the map takes it over; a template whose id is already present
        // is deleted at the end of the loop. Without an actionID it keeps id 0.
        ZR_Action* action = new ZR_Action();
        for (const auto& a : row.attributes)
        {
            const std::string& key = a.first;
            if (key == "actionID")
                action->actionID = (unsigned char)std::atoi(a.second.c_str());
            else if (key == "actionName")
                action->actionName = limited(a.second, 79);
            else if (key == "actionFlipName")
                action->actionFlipName = limited(a.second, 79);
            else if (key == "actionType")
                action->actionType = std::atoi(a.second.c_str());
            else if (key == "actionTime")
                action->actionTime = (float)std::atof(a.second.c_str());
        }
        for (const ZR_XmlRow& child : row.children)
        {
            if (child.name == "effect")
            {
                ZR_ActionEffect effect;
                readEffect(child, effect, false);
                action->effectList.push_back(effect);
            }
            else if (child.name == "speffect")
            {
                // A later special effect replaces an earlier one.
                action->spEffect = ZR_ActionEffect();
                readEffect(child, action->spEffect, true);
                action->hasSpEffect = true;
            }
        }
        // The first record of an id stays.
        if (!m_actions.insert(std::make_pair(action->actionID, action)).second)
            delete action;
    }
}
