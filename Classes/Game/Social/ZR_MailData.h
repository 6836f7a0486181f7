#ifndef __ZR_MAILDATA_H__
#define __ZR_MAILDATA_H__

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }

// The role's mail.
class ZR_MailData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_MailData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    // Request 11420, answered by 11421.
    void cs_mail_unread_num();

    // Request 11520 for a stored battle report's fight, answered by 11521.
    void cs_hist_replay(unsigned char table, unsigned long long id);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MailData();
    virtual ~ZR_MailData();

private:
    static ZR_MailData* s_pInstance;
};

#endif
