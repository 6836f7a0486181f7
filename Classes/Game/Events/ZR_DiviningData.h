#ifndef __ZR_DIVININGDATA_H__
#define __ZR_DIVININGDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// Divining.
class ZR_DiviningData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_DiviningData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 13901, answered by 13902: one byte, 2 right after a rank-up has
    // opened divining (`unlocked`), else 0.
    void cs_augur_info(bool unlocked);

    // Divinations allowed today and used; what is left is the difference.
    virtual int getAugurTimesLimit() const { return m_nAugurTimesLimit; }
    virtual void setAugurTimesLimit(int limit) { m_nAugurTimesLimit = limit; }
    virtual int getAugurTimes() const { return m_nAugurTimes; }
    virtual void setAugurTimes(int times) { m_nAugurTimes = times; }
    // True until the role has been told about divining (the rank-up screens clear it).
    virtual bool getFirstIn() const { return m_bFirstIn; }
    virtual void setFirstIn(bool firstIn) { m_bFirstIn = firstIn; }

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_DiviningData();
    virtual ~ZR_DiviningData();

private:
    // The divining info reply 13902, read after its id.
    void sc_augur_info(SerBuffer* buffer);

    int m_nAugurTimesLimit;
    int m_nAugurTimes;
    bool m_bFirstIn;

    static ZR_DiviningData* s_pInstance;
};

#endif
