#ifndef __ZR_FIRECRACKERMANAGER_H__
#define __ZR_FIRECRACKERMANAGER_H__

#include <string>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCArray; class CCNode; }
class SerBuffer;
class ZR_RewardData;

// One discount step: from `Threshold` set-offs (or prays) on, the price factor `Discount`.
class p_discount : public cocos2d::CCObject
{
public:
    p_discount() : m_Threshold(0), m_Discount(0) {}
    p_discount(const p_discount& other)
        : cocos2d::CCObject(), m_Threshold(other.m_Threshold), m_Discount(other.m_Discount)
    {
    }
    p_discount& operator=(const p_discount& other)
    {
        m_Threshold = other.m_Threshold;
        m_Discount = other.m_Discount;
        return *this;
    }
    // A step read from the buffer, autoreleased; null when the buffer ends inside it.
    static p_discount* create(SerBuffer* buffer);
    // u32 threshold, u8 discount; false (nothing changed) when the buffer ends inside.
    bool readFromBuff(SerBuffer* buffer);

    CC_SYNTHESIZE(unsigned int, m_Threshold, Threshold);
    CC_SYNTHESIZE(unsigned char, m_Discount, Discount);
};

// One row of the firecracker ranking.
class p_firecracker_rank : public cocos2d::CCObject
{
public:
    p_firecracker_rank();
    virtual ~p_firecracker_rank();
    // u8 rank, string name (an empty one keeps the name), u32 mark, u16 has-reward and,
    // when that is not 0, the reward bundle (read into the held one, or a new one);
    // has-reward 0 drops the held bundle. False when the buffer ends inside the row.
    bool readFromBuff(SerBuffer* buffer);

    unsigned char getRank() const { return m_Rank; }
    const std::string& getName() const { return m_Name; }
    unsigned int getMark() const { return m_Mark; }
    // The place's reward, or null.
    ZR_RewardData* getReward() const { return m_pReward; }

private:
    p_firecracker_rank(const p_firecracker_rank&);
    p_firecracker_rank& operator=(const p_firecracker_rank&);

    unsigned char m_Rank;
    std::string m_Name;
    unsigned int m_Mark;
    ZR_RewardData* m_pReward;
};

// The firecracker event: times, prices, counters, discount steps and ranking as the
// server sends them, and the event's phase on the server clock.
class ZR_FireCrackerManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_FireCrackerManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();
    // Whether the singleton exists (asking getInstance would make one).
    static bool hasInstance() { return m_pThisInstance != nullptr; }

    // Opening request when the role's data is loaded: cs_firecracker_open.
    void cs_onLoading_scene();
    // 13101, answered by 13102.
    void cs_firecracker_open();
    // 13105, no reply; sent only while the socket client exists (the page sends it when destroyed).
    void cs_firecracker_close();
    // 13106 with kind 1 (once) or 2 (ten times), answered by 13107.
    void cs_firecracker_setoff(unsigned char kind);
    // 13108, answered by 13109.
    void cs_firecracker_rank();
    // 13111, answered by 13112.
    void cs_firecracker_get_reward();

    virtual unsigned int getStartTime() const { return m_StartTime; }
    virtual unsigned int getRewardTime() const { return m_RewardTime; }
    virtual unsigned int getCloseTime() const { return m_CloseTime; }
    virtual unsigned int getServerSetoffNumber() const { return m_ServerSetoffNumber; }
    virtual unsigned char getMarkedPrice() const { return m_MarkedPrice; }
    virtual unsigned int getSetOffNumber() const { return m_SetOffNumber; }
    virtual unsigned char getRank() const { return m_Rank; }
    virtual unsigned char getCurrentTradedPrice() const { return m_CurrentTradedPrice; }
    virtual unsigned short getReturnGold() const { return m_ReturnGold; }
    virtual bool getHasGotReward() const { return m_bHasGotReward; }
    virtual bool getCouldGetReward() const { return m_bCouldGetReward; }
    // The tab's title.
    virtual const char* getActivityName() const { return m_ActivityName.c_str(); }
    virtual std::string getActivityDescription() const { return m_ActivityDescription; }
    // The tab's icon as the server names it (the hall shows it as a frame of "btn_2.plist"):
    // a plain file name; a name with a path in it is never stored from a reply.
    virtual const char* getActivityIcon() const { return m_ActivityIcon.c_str(); }

    void setActivityName(const char* name) { m_ActivityName = name ? name : ""; }
    void setActivityIcon(const char* icon) { m_ActivityIcon = icon ? icon : ""; }
    // The server's open flag (bit 0); the page clears it when the event is over.
    void setStatus(bool open) { m_Status = open ? 1 : 0; }
    // Opens or closes the event from the client's side: the status, and when opening
    // outside the known times, a window around every server time.
    void setIsOpen(bool open);

    // Status set and start < server time < close.
    bool getIsOpen() const;
    // Reward time < server time < close.
    bool getIsRewardTime() const;
    // Status set and server time > close.
    bool getIsClose() const;

    // Index of the last step whose threshold the server count has reached; -1 for none.
    int getNowDiscount() const;
    // The step at getNowDiscount, or null.
    p_discount* getCurrentDiscount() const;
    // The step after the current one; the last step once it is reached (the same record
    // as getCurrentDiscount); the first one before any; null without steps.
    p_discount* getNextDiscount() const;
    // Appends every step to `out` in order; false (nothing appended) without steps.
    bool getDiscountList(cocos2d::CCArray* out) const;

    // Row `index`, or null when the index is not below the count.
    p_firecracker_rank* getRankArrayItem(unsigned short index) const;
    unsigned short getRankCount() const;

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    void sc_firecracker_open(SerBuffer* buffer);
    void sc_firecracker_info_sync(SerBuffer* buffer);
    void sc_firecracker_setoff(SerBuffer* buffer);
    void sc_firecracker_rank(SerBuffer* buffer);
    void sc_firecracker_get_reward(SerBuffer* buffer);

protected:
    ZR_FireCrackerManager();
    virtual ~ZR_FireCrackerManager();

private:
    unsigned int m_StartTime;
    unsigned int m_RewardTime;
    unsigned int m_CloseTime;
    unsigned int m_ServerSetoffNumber;
    unsigned char m_MarkedPrice;
    unsigned int m_SetOffNumber;
    unsigned char m_Rank;
    unsigned char m_CurrentTradedPrice;
    unsigned short m_ReturnGold;
    bool m_bHasGotReward;
    bool m_bCouldGetReward;
    std::string m_ActivityName;
    std::string m_ActivityDescription;
    std::string m_ActivityIcon;
    unsigned char m_Status;
    cocos2d::CCArray* m_pDiscountList;
    cocos2d::CCArray* m_pRankList;

    static ZR_FireCrackerManager* m_pThisInstance;
};

#endif
