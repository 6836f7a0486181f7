#include "DescriptionCommonUnit.h"

#include <cstdlib>

DescriptionCommonUnit::DescriptionCommonUnit()
{
}

void DescriptionCommonUnit::insertPair(std::string key, std::string value)
{
    m_columns.insert(std::make_pair(key, value));
}

bool DescriptionCommonUnit::contains(std::string key)
{
    return m_columns.find(key) != m_columns.end();
}

DescriptionCommonUnit* DescriptionCommonUnit::queryValue(std::string key)
{
    std::map<std::string, std::string>::const_iterator it = m_columns.find(key);
    m_currentValue = it != m_columns.end() ? it->second : std::string();
    return this;
}

int DescriptionCommonUnit::toInt()
{
    return atoi(m_currentValue.c_str());
}

std::string DescriptionCommonUnit::toString()
{
    return m_currentValue;
}
