#ifndef __ZR_REBATEDATA_H__
#define __ZR_REBATEDATA_H__

#include <string>

#include "cocoa/CCArray.h"
#include "cocoa/CCObject.h"

class SerBuffer;

// One tier of a rebate activity: what it pays back (1 silver, 2 gold, 3
// reputation), the share in percent and the amount the share is taken of.
class ZR_DataRebateInfo : public cocos2d::CCObject
{
public:
    ZR_DataRebateInfo();

    virtual unsigned char getType() const { return m_Type; }
    virtual unsigned char getRatio() const { return m_Ratio; }
    virtual unsigned int getAmount() const { return m_Amount; }

    // Ratio x Amount / 100, the product taken in 64 bits so that it cannot wrap.
    unsigned int getRebate() const;

    // Reads one tier; false when the buffer ends inside it (nothing changes then).
    bool readFromSerBuffer(SerBuffer* buffer);

private:
    unsigned char m_Type;
    unsigned char m_Ratio;
    unsigned int m_Amount;
};

// One rebate activity with its tiers, in reply order.
class ZR_DataRebateItem : public cocos2d::CCObject
{
public:
    ZR_DataRebateItem();
    virtual ~ZR_DataRebateItem();

    virtual unsigned char getRebateID() const { return m_RebateID; }
    virtual std::string getName() const { return m_Name; }
    // 0 not started, 1 in progress, 2 awaiting the claim, 3 claimable, 4 claimed,
    // 5 conditions not met.
    virtual unsigned char getStatus() const { return m_Status; }
    virtual void setStatus(unsigned char status) { m_Status = status; }
    virtual unsigned int getStartTim() const { return m_StartTim; }
    virtual void setStartTim(unsigned int time) { m_StartTim = time; }
    virtual unsigned int getCloseTime() const { return m_CloseTime; }
    virtual void setCloseTime(unsigned int time) { m_CloseTime = time; }
    virtual unsigned int getRewardTime() const { return m_RewardTime; }
    virtual void setRewardTime(unsigned int time) { m_RewardTime = time; }

    cocos2d::CCArray* getRebateInfoList() { return m_pInfos; }
    // The tier at `index`, or null past the last.
    ZR_DataRebateInfo* getRebateInfoByIndex(unsigned char index);

    // Reads one activity with its tiers; false when the buffer ends inside it.
    bool readFromSerBuffer(SerBuffer* buffer);

private:
    unsigned char m_RebateID;
    std::string m_Name;
    unsigned char m_Status;
    unsigned int m_StartTim;
    unsigned int m_CloseTime;
    unsigned int m_RewardTime;
    cocos2d::CCArray* m_pInfos;
};

// The amounts one claim paid.
class ZR_DataRebateReward : public cocos2d::CCObject
{
public:
    ZR_DataRebateReward();

    virtual unsigned int getCoin() const { return m_Coin; }
    virtual unsigned int getGold() const { return m_Gold; }
    virtual unsigned int getReputation() const { return m_Reputation; }

    bool readFromSerBuffer(SerBuffer* buffer);
    // Appends a reward entry (RewardTempleteValue, type 1) for each non-zero
    // amount: silver 21100, gold 21101, reputation 21102, in that order.
    void getRewardTemplateValueArray(cocos2d::CCArray* out) const;

private:
    unsigned int m_Coin;
    unsigned int m_Gold;
    unsigned int m_Reputation;
};

#endif
