#ifndef __ZR_TITLEMANAGER_H__
#define __ZR_TITLEMANAGER_H__

#include <map>

class ZR_TitleTemplete;

// The title table ("xml/title.xml"), loaded once when the singleton is made
// and kept for the life of the process.
class ZR_TitleManager
{
public:
    static ZR_TitleManager* getInstance();
    // Forgets the table; the next getInstance reads it again.
    static void destroyInstance();

    // Loads the rows into the map; the first row of an id stays.
    void initTitleData();
    // The title of that id, or null.
    ZR_TitleTemplete* getTitleByID(unsigned char id) const;
    const std::map<unsigned char, ZR_TitleTemplete*>& getTitleMap() const { return m_Titles; }

private:
    ZR_TitleManager();
    ~ZR_TitleManager();

    std::map<unsigned char, ZR_TitleTemplete*> m_Titles;
    static ZR_TitleManager* s_pInstance;
};

#endif
