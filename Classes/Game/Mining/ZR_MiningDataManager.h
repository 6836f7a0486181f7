#ifndef __ZR_MININGDATAMANAGER_H__
#define __ZR_MININGDATAMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// Mining: the mine, its exploration and the partner invitations.
class ZR_MiningDataManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_MiningDataManager* getInstance();
    // Destroys the singleton if there is one.
    static void destoryInstance();

    // Request 13701, answered by 13702.
    // Request 13735 for a mine report's fight, answered by 13736.
    void cs_mine_replay(unsigned long long id);
    void cs_mine_info();
    // Request 13703, answered by 13704.
    void cs_mine_explore();
    // Request 13720, answered by 13721.
    void cs_mine_partner_invite_list();
    // Request 13740 with the id of the last attack report seen, answered by 13741.
    void cs_mine_unread_hist_num();

    // Digs left.
    virtual int getDigTimes() const { return m_nDigTimes; }
    virtual void setDigTimes(int times) { m_nDigTimes = times; }
    // The id of the last attack report the role has seen.
    virtual unsigned long long getLastHistID() const { return m_LastHistID; }
    virtual void setLastHistID(unsigned long long id) { m_LastHistID = id; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MiningDataManager();
    virtual ~ZR_MiningDataManager();

private:
    int m_nDigTimes;
    unsigned long long m_LastHistID;
    static ZR_MiningDataManager* s_pInstance;
};

#endif
