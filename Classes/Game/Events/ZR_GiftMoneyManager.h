#ifndef __ZR_GIFTMONEYMANAGER_H__
#define __ZR_GIFTMONEYMANAGER_H__

#include <string>

#include "cocoa/CCArray.h"
#include "cocoa/CCObject.h"

#include "Game/Events/ZR_RebateData.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// The gift-money rebate event: its state, texts, time window and rebate
// activities (11951/11952), and the claim of one activity (11955/11956).
class ZR_GiftMoneyManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_GiftMoneyManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // The id of the activity of the last claim request (0 before any).
    virtual unsigned char getNowRewardID() const { return m_NowRewardID; }
    virtual void setNowRewardID(unsigned char id) { m_NowRewardID = id; }
    // The tab's title and icon frame, as the server names them.
    virtual std::string getActivityName() const { return m_ActivityName; }
    virtual std::string getActivityIcon() const { return m_ActivityIcon; }
    // 1 open; 0 after exitActivity; anything else closed.
    virtual unsigned char getStatus() const { return m_Status; }
    virtual void setStatus(unsigned char status) { m_Status = status; }
    virtual unsigned int getStartTime() const { return m_StartTime; }
    virtual unsigned int getCloseTime() const { return m_CloseTime; }
    virtual std::string getDescribe() const { return m_Describe; }

    // Opening request when the role's data is loaded: cs_activity_rebate_info.
    void cs_onLoading_Scene();
    // Request 11951, answered by 11952.
    void cs_activity_rebate_info();
    // Request 11955 for one activity, answered by 11956; remembers the id.
    void cs_activity_rebate_get_reward(unsigned char id);

    cocos2d::CCArray* getRebateList() { return m_pRebateList; }
    // The first activity with that id, or null.
    ZR_DataRebateItem* getRebateItemByActivityID(unsigned char id);

    bool getIsOpen() const { return m_Status == 1; }
    // Seconds to the close on the server clock; negative once closed.
    long long getTimeLeft() const;
    // Closes the event here and enters the events hall again, which then leaves its page out.
    void exitActivity();

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_GiftMoneyManager();
    virtual ~ZR_GiftMoneyManager();

private:
    void sc_activity_rebate_info(SerBuffer* buffer);
    void sc_activity_rebate_get_reward(SerBuffer* buffer);

    unsigned char m_NowRewardID;
    std::string m_ActivityName;
    std::string m_ActivityIcon;
    unsigned char m_Status;
    unsigned int m_StartTime;
    unsigned int m_CloseTime;
    std::string m_Describe;
    cocos2d::CCArray* m_pRebateList;

    static ZR_GiftMoneyManager* s_pInstance;
};

#endif
