#ifndef __ZR_ROLEDATA_H__
#define __ZR_ROLEDATA_H__

#include <string>

#include "cocoa/CCObject.h"

// The player's role: level and the role's other state, kept from the server's
// role replies.
class ZR_RoleData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_RoleData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The role's level.
    virtual unsigned short getLevel();
    virtual void setLevel(unsigned short level);
    // The role's name (UTF-8), owned by the role data.
    const char* getName() const { return m_Name.c_str(); }
    void setName(const char* name) { m_Name = name ? name : ""; }

protected:
    ZR_RoleData();
    virtual ~ZR_RoleData();

    unsigned short m_Level;
    std::string m_Name;

private:
    static ZR_RoleData* s_pInstance;
};

#endif
