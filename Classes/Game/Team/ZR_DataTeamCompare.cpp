/*
 * Decodes another role's team from server data, either as a short summary or in full detail. Both
 * readers follow a fixed field order, so a field is read even when its value isn't used, or the
 * next would start at the wrong byte. The summary adds to its record as it reads. The detail is
 * built in a local object and handed to the caller only once complete; its steps build on each
 * other, from generals to items, lineup positions and the selected index.
 */
#include "ZR_DataTeamCompare.h"

#include "ZR_ReplyHead.h"

#include <vector>

#include "Game/General/GerData.h"
#include "Game/Item/ItemData.h"
#include "Game/Login/ZR_ServerList.h"
#include "Game/Role/ZR_RoleData.h"
#include "Lieu_ViewData.h"
#include "SerBuffer.h"
#include "cocoa/CCArray.h"

USING_NS_CC;

namespace {

// A counted text; true for an empty one, false when the bytes are short.
bool readText(SerBuffer* b, std::string& out)
{
    out.clear();
    unsigned short count = 0;
    if (!b->ReadUINT16(&count))
        return false;
    // Returning here also keeps &bytes[0] below from being taken on an empty vector.
    if (count == 0)
        return true;
    std::vector<char> bytes(count);
    if (!b->Read(&bytes[0], count))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// Setting each pointer to null after its release lets decode clear a record that the destructor
// later clears again.
void clearRecord(TeamDataStruct& member)
{
    CC_SAFE_RELEASE_NULL(member.ger);
    for (int slot = 0; slot < 11; ++slot)
        CC_SAFE_RELEASE_NULL(member.item[slot]);
}

}  // namespace

ZR_DataTeamCompare::ZR_DataTeamCompare()
    : m_RoleID(0)
    , m_RoleLevel(0)
    , m_RoleFightPower(0)
    , m_pTeamArray(new CCArray())
{
    m_pTeamArray->init();
}

ZR_DataTeamCompare::~ZR_DataTeamCompare()
{
    CC_SAFE_RELEASE(m_pTeamArray);
}

ZR_DataTeamCompare* ZR_DataTeamCompare::create()
{
    ZR_DataTeamCompare* record = new ZR_DataTeamCompare();
    record->autorelease();
    return record;
}

bool ZR_DataTeamCompare::readSummary(SerBuffer* b)
{
    if (!b)
        return false;
    unsigned int roleId = 0;
    if (!b->ReadUINT32(&roleId))
        return false;
    setRoleID(roleId);
    std::string name;
    if (!readText(b, name))
        return false;
    setRoleName(name.c_str());
    unsigned short level = 0;
    if (!b->ReadUINT16(&level))
        return false;
    setRoleLevel(level);
    unsigned long long power = 0;
    if (!b->ReadUINT64(&power))
        return false;
    setRoleFightPower(power);
    unsigned short n = 0;
    if (!b->ReadUINT16(&n))
        return false;
    for (unsigned short i = 0; i < n; ++i)
    {
        unsigned short quality = 0, gerLevel = 0, type = 0;
        bool ok = b->ReadUINT16(&quality);
        ok = ok && b->ReadUINT16(&gerLevel);
        ok = ok && b->ReadUINT16(&type);
        if (!ok)
        {
            // a general cut short is dropped whole
            CCLog("zr_log_ team summary cut short after %d generals", (int)i);
            return false;
        }
        GerData* ger = new GerData();
        ger->setGerQuallity(quality);
        ger->setGerLevel(gerLevel);
        ger->setGerTypeID(type);
        // The array retains the general, so the release below leaves the array as its only owner.
        m_pTeamArray->addObject(ger);
        ger->release();
    }
    return true;
}

// ---------------------------------------------------------------- detail

ZR_TeamCompareDetail::ZR_TeamCompareDetail()
    : roleId(0)
    , lieutenants(nullptr)
    , selectedIndex(0)
    , atkBonus(0)
    , hpBonus(0)
{
    // releaseMembers tests these pointers, so they must be null before any record is filled.
    for (int i = 0; i < 6; ++i)
    {
        members[i].ger = nullptr;
        for (int slot = 0; slot < 11; ++slot)
            members[i].item[slot] = nullptr;
    }
}

ZR_TeamCompareDetail::~ZR_TeamCompareDetail()
{
    releaseMembers();
}

void ZR_TeamCompareDetail::releaseMembers()
{
    for (int i = 0; i < 6; ++i)
        clearRecord(members[i]);
    CC_SAFE_RELEASE_NULL(lieutenants);
}

bool ZR_TeamCompareDetail::decode(SerBuffer* b, unsigned short selectType, ZR_TeamCompareDetail& out)
{
    // out is emptied before the id is checked, so no failure can leave an earlier reply's team in
    // it.
    out.releaseMembers();
    out.name.clear();
    out.roleId = 0;
    out.selectedIndex = 0;
    out.atkBonus = 0;
    out.hpBonus = 0;
    unsigned short id = 0;
    if (!zr_replyBodyOf(b, &id) || id != 10443)
        return false;

    // Owns whatever has been decoded so far: each early return below frees it through the
    // destructor and leaves out empty.
    ZR_TeamCompareDetail d;
    unsigned short level = 0;
    unsigned long long power = 0;
    // level and power have no place in the result; they are read to move past them.
    if (!b->ReadUINT32(&d.roleId) || !readText(b, d.name) || !b->ReadUINT16(&level) || !b->ReadUINT64(&power))
        return false;

    unsigned short g = 0;
    if (!b->ReadUINT16(&g))
        return false;
    for (unsigned short i = 0; i < g; ++i)
    {
        unsigned long long uid = 0, fight = 0, exp = 0;
        unsigned short type = 0, quality = 0, gerLevel = 0;
        unsigned int attack = 0, hp = 0;
        if (!b->ReadUINT64(&uid) || !b->ReadUINT16(&type) || !b->ReadUINT16(&quality) || !b->ReadUINT16(&gerLevel) ||
            !b->ReadUINT32(&attack) || !b->ReadUINT32(&hp) || !b->ReadUINT64(&fight) || !b->ReadUINT64(&exp))
            return false;
        if (i >= 6)
            continue;  // a seventh general is read and dropped
        CCLog("zr_log_ ger pos %d", (int)i);
        GerData* ger = new GerData();
        ger->setGerID(uid);
        ger->setGerTypeID(type);
        ger->setGerQuallity(quality);
        ger->setGerLevel(gerLevel);
        ger->setGerAttack(attack);
        ger->setGerHpMax(hp);
        ger->setGerFightPower(fight);
        ger->setGerExp(exp);
        d.members[i].ger = ger;
    }

    unsigned short m = 0;
    if (!b->ReadUINT16(&m))
        return false;
    for (unsigned short i = 0; i < m; ++i)
    {
        unsigned long long uid = 0, gerId = 0;
        unsigned short templateId = 0, itemExp = 0;
        unsigned char itemLevel = 0, rank = 0, pos = 0;
        unsigned int rankOver = 0;
        if (!b->ReadUINT64(&uid) || !b->ReadUINT16(&templateId) || !b->ReadUINT8(&itemLevel) || !b->ReadUINT8(&rank) ||
            !b->ReadUINT64(&gerId) || !b->ReadUINT8(&pos) || !b->ReadUINT32(&rankOver) || !b->ReadUINT16(&itemExp))
            return false;
        // The whole item has been read by now, so one with a slot outside 1-11 can be skipped
        // without upsetting the next.
        if (pos < 1 || pos > 11)
            continue;
        // Items find their general by its unique id, so the generals must be in place first. An
        // item whose general isn't among the six is dropped.
        for (int j = 0; j < 6; ++j)
        {
            GerData* ger = d.members[j].ger;
            if (!ger || ger->getGerID() != gerId)
                continue;
            ItemData* item = new ItemData();
            item->setItemUID(uid);
            item->setItemID(templateId);
            item->setItemLevel(itemLevel);
            item->setItemRank(rank);
            item->setItemGerID(gerId);
            item->setItemPos(pos);
            item->setItemRankOverTim(rankOver);
            item->setExp(itemExp);
            // A later item for the same general and slot replaces the earlier one; slot 11 goes to
            // index 10.
            CC_SAFE_RELEASE(d.members[j].item[pos - 1]);
            d.members[j].item[pos - 1] = item;
        }
    }

    unsigned short k = 0;
    if (!b->ReadUINT16(&k))
        return false;
    for (unsigned short i = 0; i < k; ++i)
    {
        unsigned long long gerId = 0;
        unsigned char p = 0;
        if (!b->ReadUINT64(&gerId) || !b->ReadUINT8(&p))
            return false;
        if (p < 1 || p > 6)
            continue;
        for (int j = 0; j < 6; ++j)
        {
            GerData* ger = d.members[j].ger;
            // Whole records change places, so items stay with their general. A general in record 0
            // with position 3 swaps with record 2; when j reaches 2 the general is already in its
            // place and is left alone.
            if (ger && ger->getGerID() == gerId && j != p - 1)
            {
                TeamDataStruct swap = d.members[j];
                d.members[j] = d.members[p - 1];
                d.members[p - 1] = swap;
            }
        }
    }

    // Counted after the swaps, because the index follows the final order and skips empty records:
    // with records 0, 2 and 3 filled and the asked type in record 3, two were counted before it,
    // so the index is 2. If no general has the type, the index is the number of filled records,
    // here 3.
    int filled = 0;
    int selected = -1;
    for (int j = 0; j < 6; ++j)
    {
        GerData* ger = d.members[j].ger;
        if (!ger)
            continue;
        if (selected < 0 && ger->getGerTypeID() == selectType)
            selected = filled;
        ++filled;
    }
    d.selectedIndex = selected < 0 ? filled : selected;

    if (!b->ReadUINT16(&d.atkBonus) || !b->ReadUINT16(&d.hpBonus))
        return false;
    unsigned short q = 0;
    if (!b->ReadUINT16(&q))
        return false;
    // Owned by d from here on, so a reply cut short among the types frees the array too.
    d.lieutenants = new CCArray();
    d.lieutenants->init();
    for (unsigned short i = 0; i < q; ++i)
    {
        unsigned short type = 0;
        if (!b->ReadUINT16(&type))
            return false;
        Lieu_ViewData* lieu = new Lieu_ViewData();
        lieu->setGerType(type);
        d.lieutenants->addObject(lieu);
        lieu->release();
    }

    // The role's own team, viewed across servers, is titled with its server's name.
    unsigned short lastServer = ZR_TeamData::getInstance()->getLastServerID();
    if (lastServer != 0)
    {
        if ((unsigned int)ZR_RoleData::getInstance()->getUID() == d.roleId)
        {
            ZR_ServerList* servers = ZR_ServerList::getInstance();
            // A role named "Role" on server "S1" becomes "Role[S1]"; when the server isn't found
            // the name stays as it was.
            if (ServerList* server = servers->getServerListByID(servers->getNowServerID()))
                d.name += "[" + server->name + "]";
        }
        else
        {
            CCLog("zr_log_ getLastServerID is %d", (int)lastServer);
        }
    }

    // Hand everything over to out.
    out.roleId = d.roleId;
    out.name = d.name;
    for (int j = 0; j < 6; ++j)
    {
        // The pointers move without a change of reference count; clearing them in d keeps its
        // destructor from releasing what out now holds.
        out.members[j] = d.members[j];
        d.members[j].ger = nullptr;
        for (int slot = 0; slot < 11; ++slot)
            d.members[j].item[slot] = nullptr;
    }
    out.lieutenants = d.lieutenants;
    d.lieutenants = nullptr;
    out.selectedIndex = d.selectedIndex;
    out.atkBonus = d.atkBonus;
    out.hpBonus = d.hpBonus;
    return true;
}
