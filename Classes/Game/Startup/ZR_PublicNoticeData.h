#ifndef __ZR_PUBLICNOTICEDATA_H__
#define __ZR_PUBLICNOTICEDATA_H__

#include <map>
#include <string>

#include "ZR_DataManager.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// One public notice: its id and its text in rich-text markup.
struct sNoticeInfo
{
    unsigned int id;
    std::string text;
};

// The server's public notices by id, and the ids of the two shown at login.
class ZR_PublicNoticeData : public ZR_DataManager
{
public:
    static ZR_PublicNoticeData* getInstance();
    static void destroyInstance();

    // Request 10302 with the highest notice id held, answered by 10303.
    void cs_message_notice();
    // Reply 10303, read from the position after the message id. A reply that
    // cannot be read whole changes nothing.
    void sc_message_notice(SerBuffer* buffer);
    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

    // The text of that notice; "" when there is none.
    std::string getNotice(unsigned int id);
    std::string getTopNotice();
    std::string getContentNotice();
    // The largest notice id held; 0 when none is held.
    unsigned int getMaxNoticeId();

protected:
    ZR_PublicNoticeData();
    virtual ~ZR_PublicNoticeData();

private:
    std::map<unsigned int, sNoticeInfo> m_notices;
    unsigned int m_topNoticeId;
    unsigned int m_contentNoticeId;

    static ZR_PublicNoticeData* s_pInstance;
};

#endif
