#ifndef __ZR_OLDUSERRETURNDATA_H__
#define __ZR_OLDUSERRETURNDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The returning-player event.
class ZR_OldUserReturnData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_OldUserReturnData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Non-zero while the role counts as a returning player.
    virtual unsigned char getIsIback() { return m_IsIback; }
    virtual void setIsIback(unsigned char iback) { m_IsIback = iback; }
    // The server second at which the returning-player benefits stop.
    virtual unsigned int getStopTime() { return m_StopTime; }
    virtual void setStopTime(unsigned int stopTime) { m_StopTime = stopTime; }
    // A returning-player reward can still be taken.
    bool IsCanGetMore() { return m_CanGetMore; }
    void setCanGetMore(bool can) { m_CanGetMore = can; }
    // The event is running.
    bool IsOpen() { return m_Open; }
    void setOpen(bool open) { m_Open = open; }

    // Request 14001, answered by 14002.
    void cs_iback_info();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_OldUserReturnData();
    virtual ~ZR_OldUserReturnData();

private:
    unsigned char m_IsIback;
    unsigned int m_StopTime;
    bool m_CanGetMore;
    bool m_Open;
    static ZR_OldUserReturnData* s_pInstance;
};

#endif
