#ifndef __ZR_GUILDDATAMANAGER_H__
#define __ZR_GUILDDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }

// The role's guild: its record, log, requests and energy gifts.
class ZR_GuildDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_GuildDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The role may make today's building contribution.
    virtual bool getGuildCanContribution() { return m_GuildCanContribution; }
    virtual void setGuildCanContribution(bool can) { m_GuildCanContribution = can; }
    // The role's office in the guild; 0 for a plain member.
    virtual unsigned char getGuildOfficalPosition() { return m_GuildOfficalPosition; }
    virtual void setGuildOfficalPosition(unsigned char position) { m_GuildOfficalPosition = position; }
    // Start position of the last guild-list page asked for.
    virtual int getGuildListStartPos() { return m_GuildListStartPos; }
    virtual void setGuildListStartPos(int start) { m_GuildListStartPos = start; }
    // The join requests and the energy gifts waiting for the role.
    cocos2d::CCArray* getGuildRequestArray() { return m_pGuildRequestArray; }
    cocos2d::CCArray* getGuildGetEnergyArray() { return m_pGuildGetEnergyArray; }

    // Request 13205 (a page of the guild list), answered by 13206.
    void cs_family_get_list(unsigned short start, unsigned short count);
    // Request 13217, answered by 13218.
    void cs_family_get_info();
    // Request 13230, answered by 13231.
    void cs_family_get_log_list();
    // Request 13227, answered by 13228.
    void cs_family_request_list();
    // Request 13250, answered by 13251.
    void cs_family_get_member_power();
    // Request 13248, answered by 13249.
    void cs_family_get_role_send_energy_list();
    // Request 13232, answered by 13233.
    void cs_family_get_contribute_info();
    // Request 13252, answered by 13253.
    void cs_family_get_send_role_energy_list();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_GuildDataManager();
    virtual ~ZR_GuildDataManager();

private:
    bool m_GuildCanContribution;
    unsigned char m_GuildOfficalPosition;
    int m_GuildListStartPos;
    cocos2d::CCArray* m_pGuildRequestArray;
    cocos2d::CCArray* m_pGuildGetEnergyArray;
    static ZR_GuildDataManager* s_pInstance;
};

#endif
