#ifndef __ZR_SHOPMANAGER_H__
#define __ZR_SHOPMANAGER_H__

#include "cocoa/CCObject.h"

class RewardTempleteValue;
class SerBuffer;
namespace cocos2d { class CCNode; class CCArray; }

// The shops: purchase counts and the gift-box shop.
class ZR_ShopManager : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_ShopManager* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 10701, answered by 10702.
    void cs_shop_buy_num();
    // Request 12007, answered by 12008.
    void cs_box_shop_info();

    // Opens one box of the bag: an invisible modal blocker for 30 s, then
    // request 12001 with the box's template id, answered by 12002.
    void cs_box_item(unsigned short box);
    // Opens `count` boxes of one kind: request 12011, answered by 12012.
    void cs_box_item_multi(unsigned short box, unsigned short count);
    // Removes and returns the first queued reward (autoreleased), or null.
    RewardTempleteValue* showRewardFromArray();
    // One box reward entry (kind, value) as a record (autoreleased); null for an unknown kind.
    static RewardTempleteValue* boxReward(unsigned char kind, unsigned int value);
    // Reply 12002, read after the id: queues the rewards and takes the box from the bag.
    void sc_box_item(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_ShopManager();
    virtual ~ZR_ShopManager();

private:
    cocos2d::CCArray* m_pRewardQueue;
    static ZR_ShopManager* s_pInstance;
};

#endif
