#ifndef __ZR_MAILDATA_H__
#define __ZR_MAILDATA_H__

#include <string>
#include <vector>

#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// The mail tables; 4 and 5 hold battle reports.
enum vqMailsTable
{
    vqMailsTable_System = 1,
    vqMailsTable_Person = 2,
    vqMailsTable_Union = 3,
    vqMailsTable_ArenaHist = 4,
    vqMailsTable_RobHist = 5,
};

// One battle report of a history table.
struct sMailCell
{
    unsigned long long mailUid = 0;
    int mailType = 0;  // 7 when bit 4 of reportFlags is set, else 8
    unsigned int roleId = 0;
    std::string roleName;
    unsigned int sendTime = 0;
    unsigned short templateId = 0;  // equals reportFlags
    unsigned char reportFlags = 0;
    unsigned short reportValue = 0;
};

// The role's mail.
class ZR_MailData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_MailData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    static const int kTables = 5;

    // A table's records, largest mailUid first; empty for a number outside 1 to 5.
    const std::vector<sMailCell>& getMails(int table) const;
    // A table's unread count as the server last sent it; 0 outside 1 to 5.
    int queryMailUnRead(int table) const;
    // Whether the table's first list request has been sent.
    bool isTableLoaded(int table) const;

    // Request 11501 for a battle-report table, answered by 11502; sent only when the
    // table has unread reports or was never asked, then the wait box for 15 seconds.
    void cs_hist_get_list(int table);

    // Request 11420, answered by 11421.
    void cs_mail_unread_num();

    // Request 11520 for a stored battle report's fight, answered by 11521.
    void cs_hist_replay(unsigned char table, unsigned long long id);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MailData();
    virtual ~ZR_MailData();

private:
    static bool validTable(int table) { return table >= 1 && table <= kTables; }
    void sc_hist_get_list(SerBuffer* buffer);

    static ZR_MailData* s_pInstance;
    std::vector<sMailCell> m_tables[kTables];
    int m_unread[kTables];
    bool m_loaded[kTables];
};

#endif
