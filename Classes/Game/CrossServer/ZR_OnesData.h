#ifndef __ZR_ONESDATA_H__
#define __ZR_ONESDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The one-on-one cross-server tournament.
class ZR_OnesData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_OnesData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 12920 with the byte `kind`, answered by 12921.
    void cs_cross_info(unsigned char kind);

    // The tournament's status (0 while it is not running) and its session (0 before the first).
    virtual unsigned char getStatus() const { return m_Status; }
    virtual void setStatus(unsigned char status) { m_Status = status; }
    virtual unsigned short getSessionID() const { return m_SessionID; }
    virtual void setSessionID(unsigned short id) { m_SessionID = id; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_OnesData();
    virtual ~ZR_OnesData();

private:
    unsigned char m_Status;
    unsigned short m_SessionID;
    static ZR_OnesData* s_pInstance;
};

#endif
