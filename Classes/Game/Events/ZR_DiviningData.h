#ifndef __ZR_DIVININGDATA_H__
#define __ZR_DIVININGDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// Divining: the day's divinations and changes of fate, the star soul waiting
// and collected (13901 to 13908). Every counter comes from the server.
class ZR_DiviningData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_DiviningData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13901, answered by 13902: one byte, 2 right after a rank-up has
    // opened divining (`unlocked`), else 1.
    bool cs_augur_info(bool unlocked);
    // Divine (13903/13904), change fate (13905/13906), collect (13907/13908).
    bool cs_augur_start();
    bool cs_augur_alter();
    bool cs_augur_collect();

    // Divinations allowed and used; what is left is the difference.
    virtual int getAugurTimesLimit() { return m_AugurTimesLimit; }
    virtual void setAugurTimesLimit(int limit) { m_AugurTimesLimit = limit; }
    virtual int getAugurTimes() { return m_AugurTimes; }
    virtual void setAugurTimes(int times) { m_AugurTimes = times; }
    // Non-zero while a divination's star soul waits to be collected or changed.
    virtual int getAugurState() { return m_AugurState; }
    virtual void setAugurState(int state) { m_AugurState = state; }
    virtual int getAlterTimesLimit() { return m_AlterTimesLimit; }
    virtual void setAlterTimesLimit(int limit) { m_AlterTimesLimit = limit; }
    virtual int getAlterTimes() { return m_AlterTimes; }
    virtual void setAlterTimes(int times) { m_AlterTimes = times; }
    // Gold price of one change.
    virtual int getAlterCost() { return m_AlterCost; }
    virtual void setAlterCost(int cost) { m_AlterCost = cost; }
    // Star soul of the waiting divination, and the role's collected total.
    virtual int getStarSoul() { return m_StarSoul; }
    virtual void setStarSoul(int soul) { m_StarSoul = soul; }
    virtual int getStarSoulTotal() { return m_StarSoulTotal; }
    virtual void setStarSoulTotal(int total) { m_StarSoulTotal = total; }
    // True until the role has been told about divining (the rank-up screens clear it).
    virtual bool getFirstIn() { return m_FirstIn; }
    virtual void setFirstIn(bool firstIn) { m_FirstIn = firstIn; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_DiviningData();
    virtual ~ZR_DiviningData();

private:
    void sc_augur_info(SerBuffer* buffer);
    void sc_augur_start(SerBuffer* buffer);
    void sc_augur_alter(SerBuffer* buffer);
    void sc_augur_collect(SerBuffer* buffer);

    int m_AugurTimesLimit;
    int m_AugurTimes;
    int m_AugurState;
    int m_AlterTimesLimit;
    int m_AlterTimes;
    int m_AlterCost;
    int m_StarSoul;
    int m_StarSoulTotal;
    bool m_FirstIn;

    static ZR_DiviningData* s_pInstance;
};

#endif
