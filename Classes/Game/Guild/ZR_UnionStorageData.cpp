/*
 * Holds the guild warehouse as a list of entries, each with its own list of applicants. Requests
 * leave through sendFrame, and answers come back through onServerMsgRecv. The info reply rebuilds
 * the list and the update push edits it, while the apply and assign replies only show a notice.
 * After a change, applicants are ordered by contribution and power, and entries by applicant count
 * and star, largest first. Applicant order depends on the member records in ZR_GuildDataManager at
 * the time of sorting.
 */
#include "ZR_UnionStorageData.h"

#include <utility>
#include <vector>

#include "SerBuffer.h"
#include "SocketClient.h"
#include "SocketRequest.h"
#include "ZR_ReplyHead.h"
#include "cocoa/CCArray.h"

#include "Game/General/GerTemplete.h"
#include "Game/General/ZR_GerManager.h"
#include "Game/Guild/ZR_GuildDataManager.h"
#include "Game/Item/ItemManager.h"
#include "Game/Item/ItemTemplete.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Each request is paired with the reply that answers it, and sendFrame tags the request with that
// reply's id. kUpdatePush has no request.
enum {
    kInfoRequest = 13257,
    kInfoReply = 13258,
    kApplyRequest = 13259,
    kApplyReply = 13260,
    kAssignRequest = 13261,
    kAssignReply = 13262,
    kUpdatePush = 13263,
};

const unsigned short kReplies[] = {kInfoReply, kApplyReply, kAssignReply, kUpdatePush};

// The second field of an update push. It decides what follows: item fields for add, nothing more
// for remove, a list of role ids for apply and withdraw.
enum { kOpAdd = 1, kOpRemove = 2, kOpApply = 3, kOpWithdraw = 4 };

// Applicants kept per entry: far above what an entry takes (the screens stop
// at 20), low enough that the re-sort after each one stays cheap.
const unsigned int kMaxApplicants = 256;

// Indexed by the result byte of the reply, so the order is fixed by the protocol. Results 0 and 1
// show nothing.
const char* const kApplyTexts[] = {
    nullptr,
    nullptr,
    "失败,不在联盟",
    "失败,没有这个道具",
    "失败,该道具申请人数过多",
    "失败,已经申请过该道具",
    "失败,加入联盟当天不可申请",
    "主公，今日您已申请过联盟物资了，请明日再来。",
};

// Also indexed by the result byte, but here 1 has a text of its own.
const char* const kAssignTexts[] = {
    nullptr, "分配成功", "失败,不在联盟", "失败,物品不存在", "失败,被分配的角色未申请", "失败,不是盟主",
};

void showResult(unsigned char result, const char* const* texts, size_t count)
{
    // The byte comes from the server and can reach 255, so the range is tested before the table is
    // read. With the 8 apply texts, result 8 shows nothing.
    if (result < count && texts[result])
        ZR_Message::sharedZR_Message()->showMessage(texts[result]);
}

// Exchange sort in place: for i, for j >= i, swap when `before(j, i)`.
template <class T, class Before>
void exchangeSort(std::vector<T>& list, Before before)
{
    // The number of steps is fixed, so this ends even when `before` is not a consistent order, as
    // in sortReqList; std::sort would need one. Cost is quadratic, about 33,000 comparisons for
    // 256 items, and equal items may change places. Sorting 1, 3, 2 largest first goes 3, 1, 2 and
    // then 3, 2, 1.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i; j < list.size(); ++j)
            if (before(list[j], list[i]))
                std::swap(list[i], list[j]);
}

// Reads a u16 count and that many u32 role ids; false when cut short.
bool readRoleIDs(SerBuffer* buffer, std::vector<unsigned int>& ids)
{
    unsigned short count = 0;
    if (!buffer->ReadUINT16(&count))
        return false;
    for (unsigned short k = 0; k < count; ++k)
    {
        unsigned int id = 0;
        // Ids read before the cut stay in `ids`, so the caller must decide what to do with them.
        if (!buffer->ReadUINT32(&id))
            return false;
        ids.push_back(id);
    }
    return true;
}

// Puts the sorted objects back into `list`, which held them all.
template <class Key>
void refill(CCArray* list, const std::vector<Key>& keys)
{
    // The array may hold the last reference to these objects, and removeAllObjects would then
    // destroy them. The extra retain carries them over.
    for (const Key& key : keys)
        key.object->retain();
    list->removeAllObjects();
    for (const Key& key : keys)
    {
        // addObject takes the array's own reference, after which the temporary one can be given
        // back.
        list->addObject(key.object);
        key.object->release();
    }
}

void addApplicant(ZR_UnionStorageTemplete* entry, unsigned int roleID)
{
    // Tested before the add, so the list ends at kMaxApplicants and further ids are dropped
    // without a notice.
    if (entry->getRoleIDList()->count() >= kMaxApplicants)
        return;
    entry->getRoleIDList()->addObject(ZR_UnionStorageRequireTemplete::create(roleID));
    ZR_UnionStorageData::sortReqList(entry);
}

}  // namespace

// ---- records ----

ZR_UnionStorageRequireTemplete* ZR_UnionStorageRequireTemplete::create(unsigned int roleID)
{
    ZR_UnionStorageRequireTemplete* applicant = new ZR_UnionStorageRequireTemplete();
    applicant->setRoleID(roleID);
    applicant->autorelease();
    return applicant;
}

ZR_UnionStorageTemplete::ZR_UnionStorageTemplete()
    : m_ItemUID(0)
    , m_ItemTypeID(0)
    , m_Type(0)
    , m_pRoleIDList(new CCArray())
{
}

ZR_UnionStorageTemplete::~ZR_UnionStorageTemplete()
{
    m_pRoleIDList->release();
}

ZR_UnionStorageTemplete* ZR_UnionStorageTemplete::create()
{
    ZR_UnionStorageTemplete* entry = new ZR_UnionStorageTemplete();
    entry->autorelease();
    return entry;
}

unsigned int ZR_UnionStorageTemplete::applicantCount() const
{
    return m_pRoleIDList->count();
}

bool ZR_UnionStorageTemplete::hasApplicant(unsigned int roleID) const
{
    // The cast is unchecked: the list must hold ZR_UnionStorageRequireTemplete objects and nothing
    // else.
    for (unsigned int i = 0; i < m_pRoleIDList->count(); ++i)
    {
        ZR_UnionStorageRequireTemplete* applicant =
            static_cast<ZR_UnionStorageRequireTemplete*>(m_pRoleIDList->objectAtIndex(i));
        if (applicant->getRoleID() == roleID)
            return true;
    }
    return false;
}

// The type chooses the table in which m_ItemTypeID is looked up. An unknown type or id gives 0,
// which places the entry behind rated ones with as many applicants.
unsigned char ZR_UnionStorageTemplete::star() const
{
    if (m_Type == kStorageTypeItem)
    {
        ItemTemplete* templete = ItemManager::getInstance()->getItemTempleteByID(m_ItemTypeID);
        return templete ? templete->getItemStar() : 0;
    }
    if (m_Type == kStorageTypeGeneral)
    {
        GerTemplete* templete = ZR_GerManager::getInstance()->getGerTempleteByID(m_ItemTypeID);
        return templete ? templete->getGerStar() : 0;
    }
    return 0;
}

// ---- manager ----

ZR_UnionStorageData* ZR_UnionStorageData::s_pInstance = nullptr;

ZR_UnionStorageData* ZR_UnionStorageData::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new ZR_UnionStorageData();
    return s_pInstance;
}

void ZR_UnionStorageData::destoryInstance()
{
    if (s_pInstance)
    {
        // The static pointer is cleared first, so s_pInstance does not lead to a half-destroyed
        // object during the release.
        ZR_UnionStorageData* data = s_pInstance;
        s_pInstance = nullptr;
        data->release();
    }
}

ZR_UnionStorageData::ZR_UnionStorageData()
    : m_StorageLevel(0)
    , m_StorageMaxLen(0)
    , m_StorageFood(0)
    , m_StorageItemLen(0)
    , m_pItemList(new CCArray())
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_UnionStorageData::onServerMsgRecv), this);
}

ZR_UnionStorageData::~ZR_UnionStorageData()
{
    // The socket client may be destroyed before this object, so it is touched only while alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_pItemList->release();
}

namespace {

// Builds the three requests from one layout: the uid is left out for kInfoRequest, and the role id
// is written only when its pointer is given. A pointer is used so that "no role" differs from role
// 0.
void sendFrame(unsigned short id, unsigned short tag, unsigned long long uid, const unsigned int* roleID)
{
    SocketRequest* request = new SocketRequest();
    SerBuffer* data = request->getRequestData();
    data->WriteBegin();
    data->WriteUINT8(0);
    data->WriteUINT16(id);
    if (id != kInfoRequest)
        data->WriteUINT64(uid);
    if (roleID)
        data->WriteUINT32(*roleID);
    data->WriteEnd();
    // The tag is the id of the expected reply, not of the request.
    request->setTag(tag);
    SocketClient::getInstance()->Send(request);
    // Gives up the reference from new; the request is not used here afterwards.
    request->release();
}

}  // namespace

void ZR_UnionStorageData::cs_family_storage_info()
{
    sendFrame(kInfoRequest, kInfoReply, 0, nullptr);
}

void ZR_UnionStorageData::cs_family_storage_req(unsigned long long uid)
{
    sendFrame(kApplyRequest, kApplyReply, uid, nullptr);
}

void ZR_UnionStorageData::cs_family_storage_assign(unsigned long long uid, unsigned int roleID)
{
    sendFrame(kAssignRequest, kAssignReply, uid, &roleID);
}

// The index is a place in the current sort order and may mean another entry after the next
// message. To follow an entry across updates, keep its uid and use findByUID.
ZR_UnionStorageTemplete* ZR_UnionStorageData::getUnionStorageTemplete(int index)
{
    if (index < 0 || (unsigned int)index >= m_pItemList->count())
        return nullptr;
    return static_cast<ZR_UnionStorageTemplete*>(m_pItemList->objectAtIndex((unsigned int)index));
}

ZR_UnionStorageTemplete* ZR_UnionStorageData::findByUID(unsigned long long uid)
{
    for (unsigned int i = 0; i < m_pItemList->count(); ++i)
    {
        ZR_UnionStorageTemplete* entry = static_cast<ZR_UnionStorageTemplete*>(m_pItemList->objectAtIndex(i));
        if (entry->getItemUID() == uid)
            return entry;
    }
    return nullptr;
}

bool ZR_UnionStorageData::updateStorageFamily(SerBuffer* buffer)
{
    unsigned long long uid = 0;
    unsigned short typeID = 0;
    unsigned char type = 0;
    std::vector<unsigned int> ids;
    // Everything is read into locals in the order of the message before an entry is made, so a cut
    // leaves m_pItemList unchanged.
    if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT16(&typeID) || !buffer->ReadUINT8(&type) ||
        !readRoleIDs(buffer, ids))
        return false;
    ZR_UnionStorageTemplete* entry = ZR_UnionStorageTemplete::create();
    entry->setItemUID(uid);
    entry->setItemTypeID(typeID);
    entry->setType(type);
    // Goes through addApplicant, so the limit and the applicant order already hold when the entry
    // joins the list.
    for (unsigned int id : ids)
        addApplicant(entry, id);
    m_pItemList->addObject(entry);
    return true;
}

void ZR_UnionStorageData::sortItemList()
{
    // Count and star are taken once per entry, which spares a template lookup in each of the many
    // comparisons.
    struct Key { CCObject* object; unsigned int applicants; unsigned char star; };
    std::vector<Key> keys;
    for (unsigned int i = 0; i < m_pItemList->count(); ++i)
    {
        ZR_UnionStorageTemplete* entry = static_cast<ZR_UnionStorageTemplete*>(m_pItemList->objectAtIndex(i));
        keys.push_back({entry, entry->applicantCount(), entry->star()});
    }
    // exchangeSort passes the later item first, so `b` stands behind `a`, and they swap when `a`
    // is smaller. As applicants/star, 2/3, 2/5, 4/1 become 4/1, 2/5, 2/3.
    exchangeSort(keys, [](const Key& b, const Key& a) {
        return a.applicants < b.applicants || (a.applicants == b.applicants && a.star < b.star);
    });
    refill(m_pItemList, keys);
}

void ZR_UnionStorageData::sortReqList(ZR_UnionStorageTemplete* entry)
{
    if (!entry)
        return;
    CCArray* list = entry->getRoleIDList();
    struct Key { CCObject* object; ZR_GuildMemberTemplete* member; };
    std::vector<Key> keys;
    ZR_GuildDataManager* guild = ZR_GuildDataManager::getInstance();
    for (unsigned int i = 0; i < list->count(); ++i)
    {
        ZR_UnionStorageRequireTemplete* applicant = static_cast<ZR_UnionStorageRequireTemplete*>(list->objectAtIndex(i));
        // The member may be null when the guild data has no such role; the comparison below allows
        // for that.
        keys.push_back({applicant, guild->getMemberInfoByRoleID(applicant->getRoleID())});
    }
    exchangeSort(keys, [](const Key& b, const Key& a) {
        // A pair with an unknown member is not swapped, so that applicant keeps its index while
        // the known ones are sorted around it. Contributions 5, unknown, 9 become 9, unknown, 5.
        if (!a.member || !b.member)
            return false;
        const unsigned int ca = a.member->getMemberContribution();
        const unsigned int cb = b.member->getMemberContribution();
        // Equal contributions are settled by power: 30 with power 900 comes before 30 with power
        // 500.
        return ca < cb || (ca == cb && a.member->getMemberPower() < b.member->getMemberPower());
    });
    refill(list, keys);
}

void ZR_UnionStorageData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case kInfoReply: sc_family_storage_info(buffer); break;
    case kApplyReply: sc_family_storage_req(buffer); break;
    case kAssignReply: sc_family_storage_assign(buffer); break;
    case kUpdatePush: sc_family_storage_update(buffer); break;
    default: break;
    }
}

void ZR_UnionStorageData::sc_family_storage_info(SerBuffer* buffer)
{
    unsigned char result = 0;
    // For any result but 1, the warehouse already held stays as it is.
    if (!buffer->ReadUINT8(&result) || result != 1)
        return;
    unsigned char level = 0;
    unsigned short capacity = 0;
    unsigned int itemCount = 0;
    unsigned short count = 0;
    if (!buffer->ReadUINT8(&level) || !buffer->ReadUINT16(&capacity) || !buffer->ReadUINT32(&itemCount) ||
        !buffer->ReadUINT16(&count))
    {
        // A head cut short changes nothing.
        zr_logCutReply(kInfoReply);
        return;
    }
    m_StorageLevel = level;
    m_StorageMaxLen = capacity;
    // None of the fields read from this reply supplies the food, so an info reply puts it back to
    // 0.
    m_StorageFood = 0;
    // Kept as sent. It is separate from `count`, which says how many entries follow and drives the
    // loop.
    m_StorageItemLen = itemCount;
    m_pItemList->removeAllObjects();
    for (unsigned short k = 0; k < count; ++k)
    {
        // The entries read whole are kept.
        if (!updateStorageFamily(buffer))
        {
            zr_logCutReply(kInfoReply);
            // Leaves the loop rather than the method, so that the entries kept are still sorted.
            break;
        }
    }
    sortItemList();
}

void ZR_UnionStorageData::sc_family_storage_req(SerBuffer* buffer)
{
    // Must come before showResult; afterwards it would take the new notice away as well.
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    // The size has to be worked out here, where the table is still an array; inside showResult it
    // is just a pointer.
    showResult(result, kApplyTexts, sizeof(kApplyTexts) / sizeof(kApplyTexts[0]));
}

void ZR_UnionStorageData::sc_family_storage_assign(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
        return;
    // A successful assignment does not touch the list here. The entry leaves it when a push with
    // kOpRemove arrives.
    showResult(result, kAssignTexts, sizeof(kAssignTexts) / sizeof(kAssignTexts[0]));
}

void ZR_UnionStorageData::sc_family_storage_update(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned long long uid = 0;
    unsigned char op = 0;
    if (!buffer->ReadUINT64(&uid) || !buffer->ReadUINT8(&op))
    {
        zr_logCutReply(kUpdatePush);
        sortItemList();
        return;
    }
    if (op == kOpAdd)
    {
        unsigned short unused = 0, typeID = 0, unused2 = 0;
        // The type id is the middle one of three fields, so the first must be read to reach it. An
        // entry is made only if all three are there.
        if (buffer->ReadUINT16(&unused) && buffer->ReadUINT16(&typeID) && buffer->ReadUINT16(&unused2))
        {
            ZR_UnionStorageTemplete* entry = ZR_UnionStorageTemplete::create();
            entry->setItemUID(uid);
            entry->setItemTypeID(typeID);
            // The add push is read without a type field, so the entry is entered as an item. It
            // starts with no applicants.
            entry->setType(kStorageTypeItem);
            m_pItemList->addObject(entry);
        }
        else
            zr_logCutReply(kUpdatePush);
    }
    else if (op == kOpRemove)
    {
        // A uid that is not listed is ignored. After the removal the entry may be destroyed, so it
        // must not be used further.
        if (ZR_UnionStorageTemplete* entry = findByUID(uid))
            m_pItemList->removeObject(entry);
    }
    else if ((op == kOpApply || op == kOpWithdraw) && findByUID(uid))
    {
        std::vector<unsigned int> ids;
        if (!readRoleIDs(buffer, ids))
        {
            // A list cut short is dropped whole.
            zr_logCutReply(kUpdatePush);
            // The empty list stops the loop below before its first pass, so half an update is not
            // applied.
            ids.clear();
        }
        // Goes through the whole list instead of stopping at the first match, so entries sharing
        // the uid receive the same change.
        for (unsigned int i = 0; i < m_pItemList->count() && !ids.empty(); ++i)
        {
            ZR_UnionStorageTemplete* entry = static_cast<ZR_UnionStorageTemplete*>(m_pItemList->objectAtIndex(i));
            if (entry->getItemUID() != uid)
                continue;
            CCArray* list = entry->getRoleIDList();
            for (unsigned int id : ids)
            {
                if (op == kOpApply)
                {
                    // The same limit as in addApplicant, but without a sort per id; one sort after
                    // the loop covers them all.
                    if (list->count() < kMaxApplicants)
                        list->addObject(ZR_UnionStorageRequireTemplete::create(id));
                    continue;
                }
                for (unsigned int a = 0; a < list->count(); ++a)
                    if (static_cast<ZR_UnionStorageRequireTemplete*>(list->objectAtIndex(a))->getRoleID() == id)
                    {
                        list->removeObjectAtIndex(a);
                        // One id takes out one record. Stopping here also matters because the
                        // removal moves the later records down, and going on with a + 1 would skip
                        // one.
                        break;
                    }
            }
            // Needed once the ids are applied, since new applicants were added at the end of the
            // list.
            sortReqList(entry);
        }
    }
    // Adding or removing entries or applicants can change the order of entries, so each operation
    // ends with this sort.
    sortItemList();
}
