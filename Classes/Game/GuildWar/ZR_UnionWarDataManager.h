#ifndef __ZR_UNIONWARDATAMANAGER_H__
#define __ZR_UNIONWARDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// The guild war: the state of the current war and the requests that ask for
// it, its fighters and its result.
class ZR_UnionWarDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_UnionWarDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13501 (the war's state), answered by 13502.
    void cs_family_fight_info();
    // Request 13508 (the fighters), answered by 13509.
    void cs_family_fighter_info();
    // Request 13512 (the result), answered by 13513.
    void cs_family_fight_result();

    // The phase boundaries of the current war in server seconds, rising.
    virtual int getPreBeginTime() const { return m_PreBeginTime; }
    virtual void setPreBeginTime(int t) { m_PreBeginTime = t; }
    virtual int getPreEndTime() const { return m_PreEndTime; }
    virtual void setPreEndTime(int t) { m_PreEndTime = t; }
    virtual int getRandomEndTime() const { return m_RandomEndTime; }
    virtual void setRandomEndTime(int t) { m_RandomEndTime = t; }
    virtual int getBattleTime() const { return m_BattleTime; }
    virtual void setBattleTime(int t) { m_BattleTime = t; }
    virtual int getResultTime() const { return m_ResultTime; }
    virtual void setResultTime(int t) { m_ResultTime = t; }
    // The role's guild has signed up for the current war.
    virtual bool getIsSign() const { return m_IsSign; }
    virtual void setIsSign(bool sign) { m_IsSign = sign; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_UnionWarDataManager();
    virtual ~ZR_UnionWarDataManager();

private:
    void sc_family_fight_info(SerBuffer* buffer);

    int m_PreBeginTime;
    int m_PreEndTime;
    int m_RandomEndTime;
    int m_BattleTime;
    int m_ResultTime;
    bool m_IsSign;
    static ZR_UnionWarDataManager* s_pInstance;
};

#endif
