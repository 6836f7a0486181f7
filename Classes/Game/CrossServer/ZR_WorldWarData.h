#ifndef __ZR_WORLDWARDATA_H__
#define __ZR_WORLDWARDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The world war.
class SerBuffer;

class ZR_WorldWarData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_WorldWarData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 14601, answered by 14602.
    void cs_alien_info();
    // Request 14613, answered by 14614.
    void cs_alien_guess_info();
    // Request 14604 with the group, answered by 14605 (the group's top five).
    void cs_alien_first_five(unsigned short groupID);
    // Request 14607 (kill-count ranking from `start`, `count` rows), answered by 14608.
    void cs_alien_kill_num_rank(unsigned char start, unsigned char count);
    // Request 14623 (the role's own records), answered by 14624.
    void cs_alien_self_record(unsigned char start, unsigned char count);
    // Request 14625 (the public records), answered by 14626.
    void cs_alien_record(unsigned char start, unsigned char count);
    // Request 14637 with a ladder fighter's role id behind a 15 s wait box;
    // the reply 14638 opens the two-record team compare scene.
    void cs_alien_view_other(unsigned int roleId);
    // Request 14639 with a ladder fighter's role id, no wait box; answered as 10443.
    void cs_alien_view_other_dtl(unsigned int roleId);
    // Reply 14638: the viewed fighter's summary, then the role's own side.
    bool sc_alien_view_other(SerBuffer* buffer);

    // Sign-up state (0 not signed up) and war state (0 while no war runs).
    virtual unsigned char getRegisterState() const { return m_RegisterState; }
    virtual void setRegisterState(unsigned char state) { m_RegisterState = state; }
    virtual unsigned char getWarState() const { return m_WarState; }
    virtual void setWarState(unsigned char state) { m_WarState = state; }
    // End time of the running war, server seconds.
    virtual unsigned int getWorldWarCountDown() const { return m_WorldWarCountDown; }
    virtual void setWorldWarCountDown(unsigned int t) { m_WorldWarCountDown = t; }
    // The role's group.
    virtual unsigned char getGroupID() const { return m_GroupID; }
    virtual void setGroupID(unsigned char id) { m_GroupID = id; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_WorldWarData();
    virtual ~ZR_WorldWarData();

private:
    unsigned char m_RegisterState;
    unsigned char m_WarState;
    unsigned int m_WorldWarCountDown;
    unsigned char m_GroupID;
    static ZR_WorldWarData* s_pInstance;
};

#endif
