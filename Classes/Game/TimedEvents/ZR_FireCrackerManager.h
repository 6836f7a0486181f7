#ifndef __ZR_FIRECRACKERMANAGER_H__
#define __ZR_FIRECRACKERMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The firecracker event.
class ZR_FireCrackerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_FireCrackerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Opening request when the role's data is loaded: cs_firecracker_open.
    void cs_onLoading_scene();
    // Request 13101, answered by 13102.
    void cs_firecracker_open();

    // The event runs: open, started and not yet closed. Closed until its replies are decoded.
    bool getIsOpen() const { return m_bIsOpen; }
    void setIsOpen(bool open) { m_bIsOpen = open; }
    // The tab's icon frame in "btn_2.plist" and its title, as the server names them.
    const char* getActivityIcon() const { return m_ActivityIcon.c_str(); }
    void setActivityIcon(const char* icon) { m_ActivityIcon = icon ? icon : ""; }
    const char* getActivityName() const { return m_ActivityName.c_str(); }
    void setActivityName(const char* name) { m_ActivityName = name ? name : ""; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_FireCrackerManager();
    virtual ~ZR_FireCrackerManager();

private:
    bool m_bIsOpen = false;
    std::string m_ActivityIcon;
    std::string m_ActivityName;
    static ZR_FireCrackerManager* s_pInstance;
};

#endif
