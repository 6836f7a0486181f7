#ifndef __ZR_DATASHOWPIC_H__
#define __ZR_DATASHOWPIC_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The handbook: the gathered generals and items.
class ZR_DataShowPic : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_DataShowPic* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 11601 with the byte `kind`, answered by 11602.
    void cs_gather_get_list(unsigned char kind);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_DataShowPic();
    virtual ~ZR_DataShowPic();

private:
    static ZR_DataShowPic* s_pInstance;
};

#endif
