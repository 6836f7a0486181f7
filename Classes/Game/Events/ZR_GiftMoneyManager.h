#ifndef __ZR_GIFTMONEYMANAGER_H__
#define __ZR_GIFTMONEYMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The recharge rebate event.
class ZR_GiftMoneyManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_GiftMoneyManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Opening request when the role's data is loaded: cs_activity_rebate_info.
    void cs_onLoading_Scene();
    // Request 11951, answered by 11952.
    void cs_activity_rebate_info();
    // Whether the rebate event is open.
    virtual bool getIsOpen() const { return m_bIsOpen; }
    virtual void setIsOpen(bool open) { m_bIsOpen = open; }

    // The tab's icon frame in "btn_2.plist" and its title, as the server names them.
    const char* getActivityIcon() const { return m_ActivityIcon.c_str(); }
    void setActivityIcon(const char* icon) { m_ActivityIcon = icon ? icon : ""; }
    const char* getActivityName() const { return m_ActivityName.c_str(); }
    void setActivityName(const char* name) { m_ActivityName = name ? name : ""; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_GiftMoneyManager();
    virtual ~ZR_GiftMoneyManager();

private:
    bool m_bIsOpen = false;
    std::string m_ActivityIcon;
    std::string m_ActivityName;
    static ZR_GiftMoneyManager* s_pInstance;
};

#endif
