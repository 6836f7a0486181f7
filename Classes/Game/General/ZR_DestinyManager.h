#ifndef __ZR_DESTINYMANAGER_H__
#define __ZR_DESTINYMANAGER_H__

#include <map>

struct _xmlDoc;
typedef struct _xmlDoc xmlDoc;

class ZR_DestinyAttribute;
class ZR_DestinyData;

// The destiny table, read on first use and kept until the process ends.
class ZR_DestinyManager
{
public:
    static ZR_DestinyManager* getInstance();

    // The destiny of an id, or null.
    ZR_DestinyData* getDestinyDataByID(int destinyID);
    // Names the attribute from an open attribute-name document (its
    // "Attribute" rows of "Type" then "Name"); a type it lacks keeps "".
    void getDestinyAttribute(ZR_DestinyAttribute* attribute, xmlDoc* doc);
    // Replaces the table with the file's "destiny" rows (the first row of an
    // id stays), naming their bonuses from `namesPath`; false and an empty
    // table when the file cannot be read.
    bool initDestinyData(const char* path = "xml/destiny.xml",
                         const char* namesPath = "xml/description/general_atrribute.xml");

    static ZR_DestinyManager* m_pSharedDestinyManager;

private:
    ZR_DestinyManager();
    ~ZR_DestinyManager();
    void clear();

    std::map<unsigned int, ZR_DestinyData*> m_destinies;
};

#endif
