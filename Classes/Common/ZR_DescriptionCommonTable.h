#ifndef __ZR_DESCRIPTIONCOMMONTABLE_H__
#define __ZR_DESCRIPTIONCOMMONTABLE_H__

#include <map>
#include <string>

#include "cocoa/CCObject.h"

class ZR_DescriptionCommon;
class DescriptionCommonUnit;

// Registry of every description table listed in "xml/description/config.xml".
class ZR_DescriptionCommonTable : public cocos2d::CCObject
{
public:
    // Built on first use; building loads the config file and every table.
    static ZR_DescriptionCommonTable* getInstance();

    // An empty registry; getInstance's one loads the config file.
    ZR_DescriptionCommonTable();
    virtual ~ZR_DescriptionCommonTable();

    void loadConfig(std::string path);
    // Loads "xml/description/" + name under `name`; a name already
    // registered keeps its first table.
    void loadDesCommon(std::string name);
    // The row, or null when the table or the id is unknown.
    DescriptionCommonUnit* getDesCommon(std::string name, unsigned short id);

private:
    std::map<std::string, ZR_DescriptionCommon*> m_tables;
};

#endif
