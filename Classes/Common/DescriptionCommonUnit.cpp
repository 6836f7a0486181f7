/*
 * Keeps a row's columns in a map and reads them in two steps: queryValue copies a column's text
 * into the row, then toInt or toString returns that copy. The row has one such copy, so read it
 * before the next queryValue.
 */
#include "DescriptionCommonUnit.h"

#include <climits>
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
    // Saturates: atoi is undefined out of the int range.
    long long v = strtoll(m_currentValue.c_str(), nullptr, 10);
    // Text that does not start with a number gives 0, as does a missing column.
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : (int)v);
}

std::string DescriptionCommonUnit::toString()
{
    return m_currentValue;
}
