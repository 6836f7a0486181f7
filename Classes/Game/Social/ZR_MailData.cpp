/*
 * Keeps five tables of mails and battle reports in step with the server and turns a record into
 * the text a row shows. A cs_ method sends a request and notes what its reply will not repeat,
 * such as the pending id; onServerMsgRecv later hands the reply to the matching sc_ method. List
 * replies are read into a local ZR_MailsOperator first and merged into the real table once the
 * whole message has been read, so a list cut short leaves the stored records alone. Tables are
 * numbered from 1 on the wire and in the public methods, but from 0 in m_tables and m_loaded.
 */
#include "ZR_MailData.h"

#include <algorithm>
#include <unordered_set>

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_Format.h"
#include "ZR_GameInfo.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "ZR_TextMgr.h"
#include "layers_scenes_transitions_nodes/CCScene.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_NodeReportBox.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The constructor registers these ids and the destructor unregisters the same ones. A new reply
// needs an entry here as well as a case in onServerMsgRecv, or it never arrives.
const unsigned short kReplies[] = {11402, 11407, 11409, 11411, 11421, 11431, 11502, 11511, 11521, 11531, 11441};
const float kWaitSeconds = 15.0f;
const int kReplayFightKind = 7;
const unsigned char kReplayType = 0;
const size_t kReportTextBytes = 512;
const char kResultButton[] = "10000005";

// getMails returns a reference, so it needs a lasting empty vector to refer to when the table
// number is out of range.
const std::vector<sMailCell*> kNoMails;

void showWait()
{
    ZR_Message::sharedZR_Message()->showMessage(ZR_GameInfo::GetDescription("gameinfo.xml", 0).c_str(), kWaitSeconds,
                                                static_cast<CCPoint*>(nullptr));
}

void showResult(const char* table, unsigned char result)
{
    ZR_GameInfo::ShowWndTip(table, result, ZR_TextMgr::getText(kResultButton), nullptr);
}

// A u16 count and that many (u16 id, u32 number) pairs; a repeated id keeps its first number.
bool readRewardMap(SerBuffer* buffer, std::map<unsigned int, unsigned int>& into)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned int i = 0; i < count; ++i)
    {
        unsigned short id = 0;
        unsigned int number = 0;
        // On a cut message the pairs already read stay in the map; insert then deletes the whole
        // cell, so a half-read reward is never stored.
        if (!buffer->ReadUINT16(&id) || !buffer->ReadUINT32(&number))
            return false;
        into.insert(std::make_pair((unsigned int)id, number));
    }
    return true;
}

// A string field; an empty string (length 0) is a value, a cut one is not.
bool readString(SerBuffer* buffer, std::string& into)
{
    // ReadString returning false is not proof of a failure, so ReadCutShort decides between an
    // empty field and a message that ended.
    return buffer->ReadString(into) || !buffer->ReadCutShort();
}

}  // namespace

// The constructor relies on this to give the plain number fields their first values, so a new
// field of that kind must be reset here too.
void sMailCell::clear()
{
    mailUid = 0;
    mailType = 0;
    roleId = 0;
    roleName.clear();
    content.clear();
    sendTime = 0;
    templateId = 0;
    params.removeList();
    reward.items.clear();
    reward.generals.clear();
    reportFlags = 0;
    reportValue = 0;
}

ZR_MailsOperator::ZR_MailsOperator()
    : m_nUnRead(0)
    , m_nRevision(0)
{
}

ZR_MailsOperator::~ZR_MailsOperator()
{
    removeAll();
}

// Takes ownership of the cell. An older record with the same id is deleted first, which keeps ids
// unique within a table. The cell goes to the end whatever its id, so the caller must sort
// afterwards.
void ZR_MailsOperator::put(sMailCell* cell)
{
    ++m_nRevision;
    remove((long long)cell->mailUid);
    m_mails.push_back(cell);
}

bool ZR_MailsOperator::insert(SerBuffer* buffer)
{
    unsigned short count = 0;
    bool ok = buffer->ReadUINT16(&count);
    for (unsigned int i = 0; ok && i < count; ++i)
    {
        sMailCell* cell = new sMailCell();
        unsigned char type = 0;
        unsigned short withReward = 0;
        // The && chain reads the fields in wire order and stops at the first failure, so the order
        // of the calls is part of the message format. The type goes through a one-byte local
        // because mailType is an int.
        ok = buffer->ReadUINT64(&cell->mailUid) && buffer->ReadUINT8(&type) && buffer->ReadUINT32(&cell->roleId) &&
             readString(buffer, cell->roleName) && readString(buffer, cell->content) &&
             buffer->ReadUINT32(&cell->sendTime) && buffer->ReadUINT16(&cell->templateId);
        if (ok)
        {
            cell->mailType = type;
            cell->params.parseParamList(buffer);
            // The parameter list is parsed without looking at a return value; the buffer's cut
            // flag shows whether it was complete before reading goes on.
            ok = !buffer->ReadCutShort() && buffer->ReadUINT16(&withReward);
        }
        // A zero here means that no reward maps follow. Otherwise both follow, items before
        // generals, and either may have a count of 0.
        if (ok && withReward != 0)
            ok = readRewardMap(buffer, cell->reward.items) && readRewardMap(buffer, cell->reward.generals);
        if (!ok)
        {
            // The unfinished cell is not in the table yet, so it has to be freed here. Cells
            // stored by earlier rounds stay.
            delete cell;
            break;
        }
        put(cell);
    }
    // Runs after a cut message too, so that the mails kept are in order.
    sort();
    return ok;
}

bool ZR_MailsOperator::insertHist(SerBuffer* buffer)
{
    unsigned short count = 0;
    bool ok = buffer->ReadUINT16(&count);
    for (unsigned int i = 0; ok && i < count; ++i)
    {
        sMailCell* cell = new sMailCell();
        // Reports have a layout of their own: the flags come right after the id, and the role id
        // follows the name instead of preceding it.
        ok = buffer->ReadUINT64(&cell->mailUid) && buffer->ReadUINT8(&cell->reportFlags) &&
             readString(buffer, cell->roleName) && buffer->ReadUINT32(&cell->roleId) &&
             buffer->ReadUINT32(&cell->sendTime) && buffer->ReadUINT16(&cell->reportValue);
        if (!ok)
        {
            delete cell;
            break;
        }
        // The whole flag byte serves as the template row, while bit 4 alone picks the type. Flags
        // 0x90 give row 144 and type 7; flags 0x81 give row 129 and type 8.
        cell->templateId = cell->reportFlags;
        cell->mailType = (cell->reportFlags & 0x10) ? 7 : 8;
        put(cell);
    }
    sort();
    return ok;
}

// Cells change owner here without being copied. With 9, 7, 5 held and 7, 6 coming in, the held 7
// is deleted, 9 and 5 are kept, 7 and 6 are appended, and the sort gives 9, 7, 6, 5. An empty
// `from` returns early and leaves the revision as it was.
void ZR_MailsOperator::merge(ZR_MailsOperator* from)
{
    if (from->m_mails.empty())
        return;
    // The ids of `from` are unique (insert replaced repeats): drop the held
    // records they replace in one pass, then append and sort.
    std::unordered_set<unsigned long long> incoming;
    // Collecting the ids in a set allows one pass over the held records, where calling put for
    // each cell would search the whole table every time.
    for (const sMailCell* cell : from->m_mails)
        incoming.insert(cell->mailUid);
    std::vector<sMailCell*> kept;
    kept.reserve(m_mails.size() + from->m_mails.size());
    for (sMailCell* cell : m_mails)
    {
        if (incoming.count(cell->mailUid))
            delete cell;
        else
            kept.push_back(cell);
    }
    kept.insert(kept.end(), from->m_mails.begin(), from->m_mails.end());
    // The pointers now belong to this table. Without this clear, the destructor of `from` would
    // delete cells that are still in use here.
    from->m_mails.clear();
    m_mails.swap(kept);
    ++m_nRevision;
    sort();
}

void ZR_MailsOperator::remove(long long id)
{
    for (std::vector<sMailCell*>::iterator it = m_mails.begin(); it != m_mails.end(); ++it)
    {
        if ((*it)->mailUid == (unsigned long long)id)
        {
            delete *it;
            // erase invalidates the iterator, so the method returns at once. One match is enough
            // because put and merge keep ids unique.
            m_mails.erase(it);
            ++m_nRevision;
            return;
        }
    }
}

void ZR_MailsOperator::removeAll()
{
    // Clearing a table that is already empty does not count as a change, so the revision stays the
    // same.
    if (!m_mails.empty())
        ++m_nRevision;
    for (sMailCell* cell : m_mails)
        delete cell;
    m_mails.clear();
}

sMailCell* ZR_MailsOperator::query(long long id) const
{
    for (sMailCell* cell : m_mails)
    {
        if (cell->mailUid == (unsigned long long)id)
            return cell;
    }
    return nullptr;
}

// Compares mailUid, not sendTime, and puts the larger id first. sendListRequest depends on this
// order when it takes the front as the largest id and the back as the smallest.
bool ZR_MailsOperator::lowerByTime(const sMailCell* a, const sMailCell* b)
{
    return a->mailUid > b->mailUid;
}

void ZR_MailsOperator::sort()
{
    std::stable_sort(m_mails.begin(), m_mails.end(), lowerByTime);
}

ZR_MailData* ZR_MailData::s_pInstance = nullptr;

ZR_MailData* ZR_MailData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_MailData();
    return s_pInstance;
}

void ZR_MailData::destroyInstance()
{
    if (s_pInstance)
    {
        ZR_MailData* data = s_pInstance;
        // The pointer is cleared before the release, so getInstance cannot hand out the object
        // while it is being destroyed.
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_MailData::ZR_MailData()
    : m_pendingMailUid(0)
    , m_replayUid(0)
    , m_replayTable(0)
    , m_listTable(0)
{
    for (int i = 0; i < kTables; ++i)
    {
        // Each table starts with the one reference that new gives a CCObject; the release in the
        // destructor gives it back.
        m_tables[i] = new ZR_MailsOperator();
        m_loaded[i] = false;
    }
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_MailData::onServerMsgRecv), this);
}

ZR_MailData::~ZR_MailData()
{
    // The socket client may already be gone at shutdown, so it is asked for only while it is
    // alive. Otherwise the registrations must go, because they hold a plain pointer to this
    // object.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    for (int i = 0; i < kTables; ++i)
        m_tables[i]->release();
}

ZR_MailsOperator* ZR_MailData::getOperator(int table) const
{
    return validTable(table) ? m_tables[table - 1] : nullptr;
}

// The reference is to the live vector, not to a copy. A later reply can delete the cells in it, so
// callers should not keep cell pointers across replies.
const std::vector<sMailCell*>& ZR_MailData::getMails(int table) const
{
    return validTable(table) ? m_tables[table - 1]->getMails() : kNoMails;
}

sMailCell* ZR_MailData::queryMail(long long id) const
{
    for (int i = 0; i < kTables; ++i)
    {
        if (sMailCell* cell = m_tables[i]->query(id))
            return cell;
    }
    return nullptr;
}

int ZR_MailData::queryMailTabel(long long id) const
{
    for (int i = 0; i < kTables; ++i)
    {
        if (m_tables[i]->containsMail(id))
            return i + 1;
    }
    // An id that no table holds is reported as table 2, so a caller cannot tell it from a mail
    // really found there; cs_mail_delete sends this number as it is.
    return vqMailsTable_Person;
}

void ZR_MailData::removeMail(long long id)
{
    for (int i = 0; i < kTables; ++i)
    {
        // Ids are unique within one table but not across tables, so every table is searched.
        while (m_tables[i]->containsMail(id))
            m_tables[i]->remove(id);
    }
}

int ZR_MailData::queryMailUnRead(int table) const
{
    return validTable(table) ? m_tables[table - 1]->getUnReadCount() : 0;
}

int ZR_MailData::queryMailTotalUnRead() const
{
    int total = 0;
    for (int i = 0; i < kTables; ++i)
        total += m_tables[i]->getUnReadCount();
    return total;
}

bool ZR_MailData::isTableLoaded(int table) const
{
    return validTable(table) && m_loaded[table - 1];
}

// Takes the text by value and changes that copy in place. "{prop ffffffff-15}" becomes "<prop
// ffffffff-15>".
std::string ZR_MailData::convertToRbfString(std::string text)
{
    for (char& c : text)
    {
        if (c == '{')
            c = '<';
        else if (c == '}')
            c = '>';
    }
    return text;
}

// ---- requests

void ZR_MailData::sendListRequest(unsigned short id, unsigned short reply, int table, bool tableFirst, bool largest)
{
    const std::vector<sMailCell*>& mails = m_tables[table - 1]->getMails();
    unsigned long long uid = mails.empty() ? 0 : (largest ? mails.front()->mailUid : mails.back()->mailUid);
    // The lambda captures locals by reference, so it can be used only while this call is running.
    ZR_SendRequest(id, reply, [&](SerBuffer* data) {
        if (tableFirst)
            data->WriteUINT8((unsigned char)table);
        data->WriteUINT64(uid);
        if (!tableFirst)
            data->WriteUINT8((unsigned char)table);
    });
    showWait();
}

void ZR_MailData::cs_mail_info(int table)
{
    if (!validTable(table))
        return;
    if (m_tables[table - 1]->getUnReadCount() < 1 && m_loaded[table - 1])
        return;
    // Set before the reply, so that a tab opened again meanwhile asks nothing
    // more; a failed reply clears it, and the tab asks again at its next opening.
    m_loaded[table - 1] = true;
    // A refused 11402 holds nothing but the result byte, so sc_mail_info needs this number to know
    // whose loaded mark to clear.
    m_listTable = table;
    sendListRequest(11401, 11402, table, true, true);
}

void ZR_MailData::cs_hist_get_list(int table)
{
    if (!validTable(table))
        return;
    if (m_tables[table - 1]->getUnReadCount() < 1 && m_loaded[table - 1])
        return;
    m_loaded[table - 1] = true;
    sendListRequest(11501, 11502, table, true, true);
}

void ZR_MailData::cs_mail_more(int table)
{
    // Older mails are asked for by the smallest id held, and an empty table has none to start
    // from.
    if (!validTable(table) || m_tables[table - 1]->getMails().empty())
        return;
    sendListRequest(11430, 11431, table, true, false);
}

void ZR_MailData::cs_hist_more(int table)
{
    if (!validTable(table) || m_tables[table - 1]->getMails().empty())
        return;
    sendListRequest(11510, 11511, table, false, false);
}

void ZR_MailData::cs_mail_draw_reward(long long id)
{
    // Reply 11407 brings only a result, so the id is kept here for dropPendingOn to remove the
    // mail on success.
    m_pendingMailUid = (unsigned long long)id;
    ZR_SendRequest(11406, 11407, [&](SerBuffer* data) { data->WriteUINT64((unsigned long long)id); });
    showWait();
}

void ZR_MailData::cs_mail_delete(long long id)
{
    m_pendingMailUid = (unsigned long long)id;
    const unsigned char table = (unsigned char)queryMailTabel(id);
    ZR_SendRequest(11408, 11409, [&](SerBuffer* data) {
        data->WriteUINT64((unsigned long long)id);
        data->WriteUINT8(table);
    });
    showWait();
}

void ZR_MailData::cs_mail_new(sNewMail& mail)
{
    ZR_SendRequest(11410, 11411, [&](SerBuffer* data) {
        data->WriteUINT32(mail.roleId);
        // The byte lengths come from size(), so the text is written whole in its stored encoding.
        data->Write(mail.roleName.data(), (unsigned int)mail.roleName.size());
        data->Write(mail.content.data(), (unsigned int)mail.content.size());
    });
    showWait();
}

void ZR_MailData::cs_mail_unread_num()
{
    // No wait box is shown for this one, and onServerMsgRecv leaves open messages alone when 11421
    // arrives. The two belong together.
    ZR_SendRequest(11420, 11421, [](SerBuffer*) {});
}

void ZR_MailData::cs_mail_agree_friend(long long id)
{
    m_pendingMailUid = (unsigned long long)id;
    ZR_SendRequest(11440, 11441, [&](SerBuffer* data) { data->WriteUINT64((unsigned long long)id); });
    showWait();
}

void ZR_MailData::cs_hist_replay(int table, unsigned long long id)
{
    // The replay id and table stay set after the reply, for the getters and the battle scene. The
    // pending id has the same value but is reset to 0 once the reply is handled.
    m_replayUid = id;
    m_replayTable = (unsigned char)table;
    ZR_SendRequest(11520, 11521, [&](SerBuffer* data) {
        data->WriteUINT64(id);
        data->WriteUINT8((unsigned char)table);
    });
    m_pendingMailUid = id;
    showWait();
}

// ---- replies

void ZR_MailData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    // Closes the wait box of the request. It comes before the switch because handlers may open
    // messages of their own, which clearing afterwards would take away again.
    if (id != 11421)
        ZR_Message::removeALLMessage();
    switch (id)
    {
    case 11402: sc_mail_info(buffer); break;
    case 11407: sc_mail_draw_reward(buffer); break;
    case 11409: sc_mail_delete(buffer); break;
    case 11411: sc_mail_new(buffer); break;
    case 11421: sc_mail_unread_num(buffer); break;
    case 11431: sc_mail_more(buffer); break;
    case 11441: sc_mail_agree_friend(buffer); break;
    case 11502: sc_hist_get_list(buffer); break;
    case 11511: sc_hist_more(buffer); break;
    case 11521: sc_hist_replay(buffer); break;
    case 11531: sc_hist_unreadNum(buffer); break;
    default: break;
    }
}

// Fills only the caller's array, so a message cut short changes no table. applyUnreadCounts stores
// the values once the rest of the reply is known to be whole.
bool ZR_MailData::readUnreadCounts(SerBuffer* buffer, int counts[kTables])
{
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    // Starting from the present counts lets a short list leave the other tables as they are: with
    // n = 3, tables 4 and 5 keep their numbers.
    for (int i = 0; i < kTables; ++i)
        counts[i] = m_tables[i]->getUnReadCount();
    for (unsigned int i = 0; i < n; ++i)
    {
        unsigned char count = 0;
        if (!buffer->ReadUINT8(&count))
            return false;
        // Counts beyond the fifth are still read, so the buffer moves past them, but they are
        // dropped.
        if (i < (unsigned int)kTables)
            counts[i] = count;
    }
    return true;
}

void ZR_MailData::applyUnreadCounts(const int counts[kTables])
{
    for (int i = 0; i < kTables; ++i)
        m_tables[i]->setUnReadCout(counts[i]);
}

void ZR_MailData::dropPendingOn(unsigned char result)
{
    // A refused action keeps its mail: paging by the largest id would not bring it back.
    if (result == 1)
        removeMail((long long)m_pendingMailUid);
}

// u8 result; on 1: u8 table, u8 clear flag, a mail list, the unread counts.
void ZR_MailData::sc_mail_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        if (validTable(m_listTable))
            m_loaded[m_listTable - 1] = false;
        zr_logCutReply(11402);
        return;
    }
    if (result != 1)
    {
        if (validTable(m_listTable))
            m_loaded[m_listTable - 1] = false;
        showResult("mail_quest_result.xml", result);
        return;
    }
    unsigned char table = 0;
    unsigned char clear = 0;
    // A local store: on an early return its destructor frees the cells read so far.
    ZR_MailsOperator read;
    int counts[kTables];
    if (!buffer->ReadUINT8(&table) || !buffer->ReadUINT8(&clear) || !read.insert(buffer) ||
        !readUnreadCounts(buffer, counts))
    {
        zr_logCutReply(11402);
        return;
    }
    if (!validTable(table))
        return;
    ZR_MailsOperator* store = m_tables[table - 1];
    // Clearing comes before the merge, or the new mails would be deleted with the old. Without the
    // flag the reply only adds to or replaces what is held.
    if (clear == 1)
        store->removeAll();
    store->merge(&read);
    m_loaded[table - 1] = true;
    applyUnreadCounts(counts);
}

void ZR_MailData::sc_mail_draw_reward(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(11407);
        return;
    }
    // Only a refusal shows a tip; on success the mail simply leaves its table.
    if (result != 1)
        showResult("mail_rewardget_result.xml", result);
    dropPendingOn(result);
}

void ZR_MailData::sc_mail_delete(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(11409);
        return;
    }
    // Unlike the reward reply, this one shows its result on success as well.
    showResult("mail_delete_result.xml", result);
    dropPendingOn(result);
}

void ZR_MailData::sc_mail_new(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(11411);
        return;
    }
    // Nothing is stored for a sent mail. ZR_MailEdit listens for the same reply and closes itself
    // when the result is 1.
    ZR_GameInfo::ShowWndTipLite("mail_send_result.xml", result);
}

void ZR_MailData::sc_mail_unread_num(SerBuffer* buffer)
{
    int counts[kTables];
    if (!readUnreadCounts(buffer, counts))
    {
        zr_logCutReply(11421);
        return;
    }
    applyUnreadCounts(counts);
}

// u8 result; on 1: u8 table, a mail list, the unread counts.
void ZR_MailData::sc_mail_more(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(11431);
        return;
    }
    // A refusal ends with the result byte, so reading on would take the message for cut.
    if (result != 1)
    {
        showResult("mail_more_result.xml", result);
        return;
    }
    unsigned char table = 0;
    ZR_MailsOperator read;
    int counts[kTables];
    if (!buffer->ReadUINT8(&table) || !read.insert(buffer) || !readUnreadCounts(buffer, counts))
    {
        zr_logCutReply(11431);
        return;
    }
    if (!validTable(table))
        return;
    // Older mails are added to those held; this reply has no clear flag.
    m_tables[table - 1]->merge(&read);
    applyUnreadCounts(counts);
}

void ZR_MailData::sc_mail_agree_friend(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(11441);
        return;
    }
    showResult("mail_agree_friend_result.xml", result);
    dropPendingOn(result);
}

// u8 table; u8 clear flag; a report list; u16 unread count. A reply cut short, or
// for a table outside 1 to 5, changes nothing.
void ZR_MailData::sc_hist_get_list(SerBuffer* buffer)
{
    unsigned char table = 0;
    unsigned char clear = 0;
    unsigned short unread = 0;
    ZR_MailsOperator read;
    if (!buffer->ReadUINT8(&table) || !buffer->ReadUINT8(&clear) || !read.insertHist(buffer) ||
        !buffer->ReadUINT16(&unread))
    {
        zr_logCutReply(11502);
        return;
    }
    if (!validTable(table))
        return;
    ZR_MailsOperator* store = m_tables[table - 1];
    if (clear != 0)
        store->removeAll();
    store->merge(&read);
    // A report reply carries one u16 count for its own table, not the list of counts that mail
    // replies end with.
    store->setUnReadCout(unread);
    m_loaded[table - 1] = true;
}

void ZR_MailData::sc_hist_more(SerBuffer* buffer)
{
    unsigned char table = 0;
    unsigned short unread = 0;
    ZR_MailsOperator read;
    if (!buffer->ReadUINT8(&table) || !read.insertHist(buffer) || !buffer->ReadUINT16(&unread))
    {
        zr_logCutReply(11511);
        return;
    }
    if (!validTable(table))
        return;
    m_tables[table - 1]->merge(&read);
    m_tables[table - 1]->setUnReadCout(unread);
}

// Reply 11531 answers no request of this class; it updates the count of one table and leaves its
// records alone.
void ZR_MailData::sc_hist_unreadNum(SerBuffer* buffer)
{
    unsigned char table = 0;
    unsigned short unread = 0;
    if (!buffer->ReadUINT8(&table) || !buffer->ReadUINT16(&unread))
    {
        zr_logCutReply(11531);
        return;
    }
    if (validTable(table))
        m_tables[table - 1]->setUnReadCout(unread);
}

// u8 result; on 1: u16 n, and when n is not 0 a fight record.
void ZR_MailData::sc_hist_replay(SerBuffer* buffer)
{
    unsigned char result = 0;
    unsigned short n = 0;
    if (!buffer->ReadUINT8(&result))
        zr_logCutReply(11521);
    else if (result != 1)
        ZR_Message::sharedZR_Message()->showMessage("该战报已过期，需要刷新页面");
    else if (!buffer->ReadUINT16(&n))
        zr_logCutReply(11521);
    else if (n != 0)
    {
        ZR_NetStructFight decoder;
        sc_fight* fight = decoder.sc_fight_request(buffer);
        if (!fight)
            zr_logCutReply(11521);
        else
        {
            fight->fightKind = kReplayFightKind;
            const char* role = ZR_RoleData::getInstance()->getName();
            std::string first = " ";
            std::string second = role ? role : "";
            // The lookup can fail if the record has left its table since the request; the names
            // then stay a blank and the role's own. With own name A and report name B, bit 7 of
            // the flags gives A, B, and without it the order is B, A.
            if (const sMailCell* report = queryMail((long long)m_pendingMailUid))
            {
                if (report->reportFlags & 0x80)
                    first = second, second = report->roleName;
                else
                    first = report->roleName;
            }
            CCScene* scene =
                ZR_SceneGame::scene(fight, first.c_str(), second.c_str(), m_replayUid, m_replayTable, kReplayType);
            if (scene)
                CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
        }
    }
    // Reached on every path, including cut and refused replies, so no old id is left pending.
    m_pendingMailUid = 0;
}

// Builds the text in a fixed order: body, parameters, the addition for the mail type, then the
// attachments. Types other than 5, 7 and 8 get no addition.
std::string ZR_MailData::queryMailRbfContent(long long id) const
{
    sMailCell* mail = queryMail(id);
    if (!mail)
        return std::string();
    // Player mails carry another player's words: they go in as plain text.
    const bool fromPlayer = mail->mailType == 5 || mail->mailType == 6;
    std::string body;
    if (mail->templateId == 0)
        body = fromPlayer ? ZR_NodeReportBox::escapeMarkup(mail->content) : mail->content;
    else
        body = convertToRbfString(ZR_GameInfo::GetConfigValue("email_content.xml", mail->templateId, "des"));
    // Runs before the name and the rewards are added, so neither passes through the parameter
    // step.
    body = mail->params.calculateNewRbfStrByOldRbfStr(body);
    const std::string name = ZR_NodeReportBox::escapeMarkup(mail->roleName);
    switch (mail->mailType)
    {
    case 5:
        body = "<prop ffff0000-18>" + name + "/n<prop ffffffff-15>" + body;
        break;
    // Both report types fill the template with the other role's name and reportValue, but type 7
    // uses the value as a plain number and type 8 as an item template id.
    case 7:
        body = ZR_Format::fill(body, {name, (unsigned int)mail->reportValue}, kReportTextBytes - 1);
        break;
    case 8:
        body = ZR_Format::fill(body, {name, ItemManager::getInstance()->getItemNameByTid(mail->reportValue)},
                               kReportTextBytes - 1);
        break;
    default:
        break;
    }
    // Attachments are added as "name:number;" in ascending id order, so 3 of one item and 1 of
    // another give "X:3;Y:1;".
    for (const auto& item : mail->reward.items)
        body += ItemManager::getInstance()->getItemNameByTid(item.first) + ":" + std::to_string((int)item.second) + ";";
    for (const auto& ger : mail->reward.generals)
    {
        // The cast loses nothing, as readRewardMap reads ids as 16-bit values. An id without a
        // template gives an empty name, such as ":3;".
        const GerTemplete* templ = ZR_GerManager::getInstance()->getGerTempleteByID((unsigned short)ger.first);
        body += std::string(templ ? templ->getGerName() : "") + ":" + std::to_string((int)ger.second) + ";";
    }
    return body;
}
