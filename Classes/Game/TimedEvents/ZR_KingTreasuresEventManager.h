#ifndef __ZR_KINGTREASURESEVENTMANAGER_H__
#define __ZR_KINGTREASURESEVENTMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The king's treasure-house event.
class ZR_KingTreasuresEventManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_KingTreasuresEventManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Opening request when the role's data is loaded: cs_treaHouse_is_open.
    void cs_onLoading_Scene();
    // Request 13004, answered by 13005.
    void cs_treaHouse_is_open();

    // The treasure house is open; closed until its replies are decoded.
    bool getIsOpen() const { return m_bIsOpen; }
    void setIsOpen(bool open) { m_bIsOpen = open; }
    // Free explorations left.
    unsigned char getFreeTimes() const { return m_FreeTimes; }
    void setFreeTimes(unsigned char times) { m_FreeTimes = times; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_KingTreasuresEventManager();
    virtual ~ZR_KingTreasuresEventManager();

private:
    bool m_bIsOpen = false;
    unsigned char m_FreeTimes = 0;
    static ZR_KingTreasuresEventManager* s_pInstance;
};

#endif
