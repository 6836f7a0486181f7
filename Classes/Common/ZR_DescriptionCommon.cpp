/*
 * Loads one XML table into a map from 16-bit id to row and answers lookups from it. The table owns
 * its rows and deletes them in its destructor, so pointers from getDesCommon are valid only as
 * long as the table.
 */
#include "ZR_DescriptionCommon.h"

#include <cstdlib>

#include "DescriptionCommonUnit.h"
#include "ZR_XmlReader.h"

ZR_DescriptionCommon::ZR_DescriptionCommon()
    : m_loaded(false)
{
}

ZR_DescriptionCommon::~ZR_DescriptionCommon()
{
    for (std::map<unsigned short, DescriptionCommonUnit*>::iterator it = m_rows.begin(); it != m_rows.end(); ++it)
        delete it->second;
    m_rows.clear();
}

void ZR_DescriptionCommon::load(std::string path)
{
    if (m_loaded)
        return;
    // Set before reading, so a file that could not be read is not tried again.
    m_loaded = true;
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path.c_str(), rows))
        return;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const std::vector<std::pair<std::string, std::string> >& attributes = rows[i].attributes;
        if (attributes.empty())
            continue;
        // The first attribute is the id, whatever its name. Text without a leading number gives 0,
        // and the cast keeps the low 16 bits: "65537" becomes 1.
        unsigned short id = (unsigned short)strtoll(attributes[0].second.c_str(), nullptr, 10);
        if (m_rows.find(id) != m_rows.end())
            continue; // the first row with an id stays
        DescriptionCommonUnit* row = new DescriptionCommonUnit();
        // Starts at 1 because attribute 0 was used as the key.
        for (size_t a = 1; a < attributes.size(); ++a)
            row->insertPair(attributes[a].first, attributes[a].second);
        m_rows[id] = row;
    }
}

DescriptionCommonUnit* ZR_DescriptionCommon::getDesCommon(unsigned short id)
{
    std::map<unsigned short, DescriptionCommonUnit*>::const_iterator it = m_rows.find(id);
    return it != m_rows.end() ? it->second : nullptr;
}

bool ZR_DescriptionCommon::contains(unsigned short id)
{
    return m_rows.find(id) != m_rows.end();
}
