#ifndef __ZR_MAILDATA_H__
#define __ZR_MAILDATA_H__

#include <map>
#include <string>
#include <vector>

#include "ParamListParser.h"
#include "cocoa/CCObject.h"

namespace cocos2d { class CCNode; }
class SerBuffer;

// The mail tables; 4 and 5 hold battle reports. Used as an int, and as a u8 on the wire.
enum vqMailsTable
{
    vqMailsTable_System = 1,
    vqMailsTable_Person = 2,
    vqMailsTable_Union = 3,
    vqMailsTable_ArenaHist = 4,
    vqMailsTable_RobHist = 5,
};

// The attachments of a mail: template id to number, ascending id.
struct sMailReward
{
    std::map<unsigned int, unsigned int> items;     // reward type 1
    std::map<unsigned int, unsigned int> generals;  // reward type 2
};

// One mail or battle report, owned by its table.
struct sMailCell
{
    sMailCell() { clear(); }
    sMailCell(const sMailCell&) = delete;
    sMailCell& operator=(const sMailCell&) = delete;

    void clear();

    unsigned long long mailUid;
    int mailType;  // 0 to 8; reports: 7 when bit 4 of reportFlags is set, else 8
    unsigned int roleId;
    std::string roleName;
    std::string content;  // the text when templateId is 0
    unsigned int sendTime;
    unsigned short templateId;  // row of "email_content.xml"; equals reportFlags for a report
    ParamListParser params;
    sMailReward reward;
    unsigned char reportFlags;
    unsigned short reportValue;
};

// A mail the role writes.
struct sNewMail
{
    std::string content;
    unsigned int roleId = 0;
    std::string roleName;
};

// The store of one table: records largest mailUid first, and the unread count the server sent.
class ZR_MailsOperator : public cocos2d::CCObject
{
public:
    ZR_MailsOperator();
    virtual ~ZR_MailsOperator();

    // Reads a mail list into the table; false when the message ends early (the
    // mails read whole before the end are kept).
    bool insert(SerBuffer* buffer);
    // Reads a battle-report list into the table; false as for insert.
    bool insertHist(SerBuffer* buffer);
    void remove(long long id);
    // Deletes every record; the unread count stays.
    void removeAll();
    sMailCell* query(long long id) const;
    bool containsMail(long long id) const { return query(id) != nullptr; }
    void sort();
    static bool lowerByTime(const sMailCell* a, const sMailCell* b);
    // Moves every record of `from` into this table (an equal id replaces the held
    // record) and sorts; `from` is left empty.
    void merge(ZR_MailsOperator* from);

    const std::vector<sMailCell*>& getMails() const { return m_mails; }
    int getUnReadCount() const { return m_nUnRead; }
    void setUnReadCout(int count) { m_nUnRead = count; }
    // Goes up with every change of the records.
    unsigned int getRevision() const { return m_nRevision; }

private:
    // Replaces a record of the same id, or appends.
    void put(sMailCell* cell);

    std::vector<sMailCell*> m_mails;
    int m_nUnRead;
    unsigned int m_nRevision;
};

// The role's mail and its two battle-report histories.
class ZR_MailData : public cocos2d::CCObject
{
public:
    // The singleton, made on first use.
    static ZR_MailData* getInstance();
    // Destroys the singleton if there is one.
    static void destroyInstance();

    static const int kTables = 5;

    // The store of a table, or null outside 1 to 5.
    ZR_MailsOperator* getOperator(int table) const;
    // A table's records, largest mailUid first; empty for a number outside 1 to 5.
    const std::vector<sMailCell*>& getMails(int table) const;
    // The first record with the id in tables 1 to 5, or null.
    sMailCell* queryMail(long long id) const;
    // The first table holding the id; 2 when none does.
    int queryMailTabel(long long id) const;
    void removeMail(long long id);
    // A table's unread count as the server last sent it; 0 outside 1 to 5.
    int queryMailUnRead(int table) const;
    int queryMailTotalUnRead() const;
    // Whether a list reply has filled the table since the login.
    bool isTableLoaded(int table) const;

    unsigned long long getPendingMailUid() const { return m_pendingMailUid; }
    unsigned long long getReplayUid() const { return m_replayUid; }
    unsigned char getReplayTable() const { return m_replayTable; }

    // The markup text a row shows for the record; empty when no table holds it.
    std::string queryMailRbfContent(long long id) const;
    // The text with every "{" turned into "<" and every "}" into ">".
    static std::string convertToRbfString(std::string text);

    // Requests; each but 11420 shows the wait box for 15 seconds once sent.
    // 11401: sent only when the table has unread mail or was never loaded.
    void cs_mail_info(int table);
    void cs_mail_draw_reward(long long id);
    void cs_mail_delete(long long id);
    void cs_mail_new(sNewMail& mail);
    void cs_mail_unread_num();
    // 11430: nothing when the table is empty.
    void cs_mail_more(int table);
    void cs_mail_agree_friend(long long id);
    // 11501: gated as cs_mail_info.
    void cs_hist_get_list(int table);
    // 11510: nothing when the table is empty.
    void cs_hist_more(int table);
    void cs_hist_replay(int table, unsigned long long id);

    void onServerMsgRecv(cocos2d::CCNode* sender, void* data);

protected:
    ZR_MailData();
    virtual ~ZR_MailData();

private:
    static bool validTable(int table) { return table >= 1 && table <= kTables; }
    void sendListRequest(unsigned short id, unsigned short reply, int table, bool tableFirst, bool largest);
    // u16 n and n u8 counts; the first five set tables 1 to 5. False when cut short.
    bool readUnreadCounts(SerBuffer* buffer, int counts[kTables]);
    void applyUnreadCounts(const int counts[kTables]);
    // Removes the pending record when `result` is 1.
    void dropPendingOn(unsigned char result);

    void sc_mail_info(SerBuffer* buffer);
    void sc_mail_draw_reward(SerBuffer* buffer);
    void sc_mail_delete(SerBuffer* buffer);
    void sc_mail_new(SerBuffer* buffer);
    void sc_mail_unread_num(SerBuffer* buffer);
    void sc_mail_more(SerBuffer* buffer);
    void sc_mail_agree_friend(SerBuffer* buffer);
    void sc_hist_get_list(SerBuffer* buffer);
    void sc_hist_more(SerBuffer* buffer);
    void sc_hist_replay(SerBuffer* buffer);
    void sc_hist_unreadNum(SerBuffer* buffer);

    static ZR_MailData* s_pInstance;
    ZR_MailsOperator* m_tables[kTables];
    bool m_loaded[kTables];
    unsigned long long m_pendingMailUid;
    unsigned long long m_replayUid;
    unsigned char m_replayTable;
    int m_listTable;  // table of the last 11401
};

#endif
