#ifndef __DESCRIPTIONCOMMONUNIT_H__
#define __DESCRIPTIONCOMMONUNIT_H__

#include <map>
#include <string>

// One row of a description table: named text columns.
class DescriptionCommonUnit
{
public:
    DescriptionCommonUnit();

    // Adds a column unless one of that name exists (the first value stays).
    void insertPair(std::string key, std::string value);
    bool contains(std::string key);
    // Makes the column's text (or "" when missing) the current value; returns
    // this row so that calls chain.
    DescriptionCommonUnit* queryValue(std::string key);
    int toInt();
    std::string toString();

private:
    std::string m_currentValue;
    std::map<std::string, std::string> m_columns;
};

#endif
