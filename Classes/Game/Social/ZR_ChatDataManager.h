#ifndef __ZR_CHATDATAMANAGER_H__
#define __ZR_CHATDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }

// Chat: channels and the gag list.
class ZR_ChatDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_ChatDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 12606, answered by 12607.
    void cs_get_gag_list();

    // The guild channel's messages.
    cocos2d::CCArray* getGuildArray() const { return m_pGuildArray; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_ChatDataManager();
    virtual ~ZR_ChatDataManager();

private:
    static ZR_ChatDataManager* s_pInstance;
    cocos2d::CCArray* m_pGuildArray;
};

#endif
