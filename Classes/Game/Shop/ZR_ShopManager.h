#ifndef __ZR_SHOPMANAGER_H__
#define __ZR_SHOPMANAGER_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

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

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_ShopManager();
    virtual ~ZR_ShopManager();

private:
    static ZR_ShopManager* s_pInstance;
};

#endif
