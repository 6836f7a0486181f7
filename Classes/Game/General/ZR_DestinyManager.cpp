/*
 * Loads the destiny table from XML into a map by id and answers look-ups from it. Building the
 * singleton loads the table, so a look-up through getInstance() finds it filled if the file could
 * be read. Bonus names come from a second document, which is open during the load and is searched
 * by bonus type. The map holds one reference to each destiny, and look-ups lend the pointer
 * without adding another.
 */
#include "ZR_DestinyManager.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include <libxml/tree.h>

#include "ZR_DestinyAttribute.h"
#include "ZR_DestinyData.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCArray.h"

ZR_DestinyManager* ZR_DestinyManager::m_pSharedDestinyManager = nullptr;

namespace {

// libxml2 keeps an attribute's value in a child text node, so an attribute without a value has no
// child; that case and a null attribute give "".
std::string propText(xmlAttrPtr attribute)
{
    std::string text;
    if (attribute && attribute->children && attribute->children->content)
        text = (const char*)attribute->children->content;
    return text;
}

// Names not listed here are ignored, so extra attributes in a row do no harm.
void setNeed(ZR_DestinyData* destiny, const std::string& name, int value)
{
    if (name == "destinyID") destiny->setDestinyID(value);
    else if (name == "destinyType") destiny->setDestinyType(value);
    else if (name == "destinyNeed1") destiny->setDestinyNeed1(value);
    else if (name == "destinyNeed2") destiny->setDestinyNeed2(value);
    else if (name == "destinyNeed3") destiny->setDestinyNeed3(value);
    else if (name == "destinyNeed4") destiny->setDestinyNeed4(value);
    else if (name == "destinyNeedlist1") destiny->setdestinyNeedlist1(value);
    else if (name == "destinyNeedlist2") destiny->setdestinyNeedlist2(value);
    else if (name == "destinyNeedlist3") destiny->setdestinyNeedlist3(value);
    else if (name == "destinyNeedlist4") destiny->setdestinyNeedlist4(value);
}

}  // namespace

ZR_DestinyManager* ZR_DestinyManager::getInstance()
{
    if (!m_pSharedDestinyManager)
        m_pSharedDestinyManager = new ZR_DestinyManager();
    return m_pSharedDestinyManager;
}

ZR_DestinyManager::ZR_DestinyManager()
{
    initDestinyData();
}

ZR_DestinyManager::~ZR_DestinyManager()
{
    clear();
}

// Gives back the references the map took over from new. Destinies lent out earlier must not be
// used after this unless the holder retained them.
void ZR_DestinyManager::clear()
{
    for (std::map<unsigned int, ZR_DestinyData*>::iterator it = m_destinies.begin(); it != m_destinies.end(); ++it)
        it->second->release();
    m_destinies.clear();
}

ZR_DestinyData* ZR_DestinyManager::getDestinyDataByID(int destinyID)
{
    // The cast matches the one used for the key when loading, so a negative id is still found
    // under the same unsigned value.
    std::map<unsigned int, ZR_DestinyData*>::const_iterator it = m_destinies.find((unsigned int)destinyID);
    return it != m_destinies.end() ? it->second : nullptr;
}

// The comparison happens at "Type" and the name is taken at "Name", so the order of the two within
// a row matters. For type 3 and rows of types 1, 2 and 3, the first two rows are left at "Type"
// and the third goes on to its "Name".
void ZR_DestinyManager::getDestinyAttribute(ZR_DestinyAttribute* attribute, xmlDoc* doc)
{
    if (!attribute || !doc)
        return;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    for (xmlNodePtr node = root ? root->children : nullptr; node; node = node->next)
    {
        if (node->type != XML_ELEMENT_NODE || strcmp((const char*)node->name, "Attribute") != 0)
            continue;
        for (xmlAttrPtr prop = node->properties; prop; prop = prop->next)
        {
            const char* name = (const char*)prop->name;
            if (strcmp(name, "Type") == 0)
            {
                // Leaves the loop over this row's attributes, not the one over the rows, so the
                // search goes on with the next row.
                if (atoi(propText(prop).c_str()) != attribute->getType())
                    break;
            }
            else if (strcmp(name, "Name") == 0)
            {
                attribute->setName(propText(prop).c_str());
                return;
            }
        }
    }
}

bool ZR_DestinyManager::initDestinyData(const char* path, const char* namesPath)
{
    // Clearing comes before the read, which is why a failed read ends with an empty table instead
    // of the old one.
    clear();
    std::vector<ZR_XmlRow> rows;
    if (!ZR_XmlReader::readRows(path, rows))
        return false;
    // May be null when the name file can't be read; the destinies are then loaded all the same,
    // with unnamed bonuses.
    xmlDocPtr names = ZR_XmlReader::readXml(namesPath);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const ZR_XmlRow& row = rows[i];
        if (row.name != "destiny")
            continue;
        ZR_DestinyData* destiny = new ZR_DestinyData();
        for (size_t a = 0; a < row.attributes.size(); ++a)
        {
            if (row.attributes[a].first == "destinyName")
                destiny->setDestinyName(row.attributes[a].second.c_str());
            else
                setNeed(destiny, row.attributes[a].first, atoi(row.attributes[a].second.c_str()));
        }
        for (size_t c = 0; c < row.children.size(); ++c)
        {
            if (row.children[c].name != "Attribute")
                continue;
            ZR_DestinyAttribute* bonus = new ZR_DestinyAttribute();
            for (size_t a = 0; a < row.children[c].attributes.size(); ++a)
            {
                const std::string& name = row.children[c].attributes[a].first;
                const std::string& value = row.children[c].attributes[a].second;
                if (name == "Type")
                    bonus->setType(atoi(value.c_str()));
                else if (name == "Value")
                    bonus->setValue((float)atof(value.c_str()));
            }
            // Must follow the loop above, because the name is looked up by the type set there.
            getDestinyAttribute(bonus, names);
            destiny->getDestinyAttributeArray()->addObject(bonus);
            bonus->release();
        }
        // A row without "destinyID" is stored under 0. The map takes over the reference from new,
        // so there is no release on that path.
        unsigned int key = (unsigned int)destiny->getDestinyID();
        if (m_destinies.find(key) == m_destinies.end())
            m_destinies[key] = destiny;
        else
            destiny->release(); // the first row of an id stays
    }
    // The document can go now, because setName copied the names into the bonuses.
    if (names)
        xmlFreeDoc(names);
    return true;
}
