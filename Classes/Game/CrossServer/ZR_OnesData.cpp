/*
 * Sends the requests of a cross-server tournament and keeps the state its replies bring. The
 * singleton registers itself for three reply ids, and onServerMsgRecv() hands each one to its sc_
 * method: the info reply refills matches, support data and name lists, the sign reply sets the
 * sign-up flag, and the replay reply opens a battle scene. ZR_OnesRec and ZR_OnesSupport decode
 * themselves from the same buffer, field by field in wire order. Some requests leave state for
 * later: cs_cross_replay() stores the id the scene needs, and cs_cross_support() sends the list
 * type set by the last info reply.
 */
#include "ZR_OnesData.h"

#include <cstdlib>
#include <cstring>

#include <libxml/tree.h>

#include "CCDirector.h"
#include "SerBuffer.h"
#include "SocketClient.h"
#include "ZR_Format.h"
#include "ZR_ReplyHead.h"
#include "ZR_SendRequest.h"
#include "ZR_XmlReader.h"
#include "cocoa/CCString.h"
#include "layers_scenes_transitions_nodes/CCTransition.h"
#include "platform/CCCommon.h"

#include "Game/Battle/ZR_NetStructFight.h"
#include "Game/Battle/ZR_SceneGame.h"
#include "Game/Contest/ZR_KingFightUnitDescrible.h"
#include "Game/Role/ZR_RoleData.h"
#include "Game/Window/ZR_Message.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The replies handled here. The constructor and destructor both walk this table, and each id needs
// its own case in onServerMsgRecv().
const unsigned short kReplies[] = {12906, 12911, 12921};
const char* const kPriceFile = "xml/support_cross.xml";
const int kReplayFightKind = 7;
const unsigned char kReplayType = 4;

// Indexed by the result code of the sign-up reply. Entry 0 is null because code 0 means success
// and is handled before the lookup.
const char* const kSignTexts[] = {
    nullptr,          "此服务器不能报名", "不再报名时间内", "报名等级不够",     "已经报名",
    "报名人数已满", "问鼎服务器关闭",   "获取角色信息失败", "问鼎服主务器关闭",
};

// Names of a list reply: non-empty ones appended, stopping at a cut name.
bool readNames(SerBuffer* buffer, CCArray* into)
{
    unsigned short n = 0;
    if (!buffer->ReadUINT16(&n))
        return false;
    for (unsigned short i = 0; i < n; ++i)
    {
        std::string name;
        buffer->ReadString(name);
        // The cut flag is tested rather than the text, because an empty name is allowed and merely
        // skipped.
        if (buffer->ReadCutShort())
            return false;
        if (!name.empty())
            into->addObject(CCString::create(name));
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Records

ZR_OnesRole::ZR_OnesRole()
    : m_Name(" ")
    , m_RoleID(0)
    , m_Title(0)
    , m_FightPower(0)
    , m_WinCount(0)
    , m_IsMale(0)
    , m_ServerID(0)
{
}

ZR_OnesRec::ZR_OnesRec()
    : m_ReplayList(new CCArray())
    , m_Atk(new ZR_OnesRole())
    , m_Def(new ZR_OnesRole())
    , m_Round(0)
    , m_IsNew(false)
    , m_IsLeft(false)
{
}

ZR_OnesRec::~ZR_OnesRec()
{
    m_ReplayList->release();
    m_Atk->release();
    m_Def->release();
}

// Reads run in wire order, attacker before defender in each pair, so none may be moved. A failed
// read leaves that field at its default and decoding goes on; a record is always returned, even
// from a cut buffer.
ZR_OnesRec* ZR_OnesRec::create(SerBuffer* buffer)
{
    ZR_OnesRec* rec = new ZR_OnesRec();
    std::string name;
    if (buffer->ReadString(name))
        rec->m_Atk->setName(name.c_str());
    if (buffer->ReadString(name))
        rec->m_Def->setName(name.c_str());
    unsigned short replays = 0;
    buffer->ReadUINT16(&replays);
    for (unsigned short i = 0; i < replays; ++i)
    {
        unsigned long long id = 0;
        if (!buffer->ReadUINT64(&id))
            break;
        ZR_OnesReplayUint* game = new ZR_OnesReplayUint();
        game->setRelayID(id);
        rec->m_ReplayList->addObject(game);
        // The array holds its own reference, so the one from new is dropped.
        game->release();
    }
    unsigned int u32 = 0;
    unsigned long long u64 = 0;
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    if (buffer->ReadUINT32(&u32)) rec->m_Atk->setRoleID(u32);
    if (buffer->ReadUINT32(&u32)) rec->m_Def->setRoleID(u32);
    if (buffer->ReadUINT64(&u64)) rec->m_Atk->setFightPower(u64);
    if (buffer->ReadUINT64(&u64)) rec->m_Def->setFightPower(u64);
    if (buffer->ReadUINT8(&u8)) rec->m_Round = u8;
    if (buffer->ReadUINT8(&u8)) rec->m_Atk->setIsMale(u8);
    if (buffer->ReadUINT8(&u8)) rec->m_Def->setIsMale(u8);
    if (buffer->ReadUINT8(&u8)) rec->m_Atk->setTitle(u8);
    if (buffer->ReadUINT8(&u8)) rec->m_Def->setTitle(u8);
    if (buffer->ReadUINT16(&u16)) rec->m_Atk->setServerID(u16);
    if (buffer->ReadUINT16(&u16)) rec->m_Def->setServerID(u16);
    unsigned short results = 0;
    buffer->ReadUINT16(&results);
    // The sides take turns to attack: the record's attacker in even games.
    unsigned int atkWins = 0;
    unsigned int defWins = 0;
    for (unsigned short i = 0; i < results; ++i)
    {
        unsigned char b = 0;
        if (!buffer->ReadUINT8(&b))
            break;
        // A byte of 1 means that the side attacking in that game won. Bytes 1, 0, 0 give game 0 to
        // the record's attacker, game 1 also to him, since the defender attacked and lost, and
        // game 2 to the defender: 2 to 1. Any byte other than 0 or 1 counts for the defender.
        const bool atkWon = (b == 1 && i % 2 == 0) || (b == 0 && i % 2 == 1);
        if (atkWon) ++atkWins;
        else ++defWins;
        // More results than games: only the games that exist get their flag.
        if (i < rec->m_ReplayList->count())
            static_cast<ZR_OnesReplayUint*>(rec->m_ReplayList->objectAtIndex(i))->setIsAtkWin(atkWon ? 1 : 0);
    }
    // Wins are counted in a wider type and capped at 255, as the role keeps them in one byte and a
    // larger count would wrap.
    rec->m_Atk->setWinCount((unsigned char)(atkWins > 255 ? 255 : atkWins));
    rec->m_Def->setWinCount((unsigned char)(defWins > 255 ? 255 : defWins));
    return rec;
}

// A side with role id 0 counts as absent, so the other side wins without looking at the games.
// With both present the higher win count decides, and equal counts give null.
ZR_OnesRole* ZR_OnesRec::getWinner() const
{
    if (m_Atk->getRoleID() == 0)
        return m_Def;
    if (m_Def->getRoleID() == 0)
        return m_Atk;
    if (m_Atk->getWinCount() == m_Def->getWinCount())
        return nullptr;
    return m_Atk->getWinCount() > m_Def->getWinCount() ? m_Atk : m_Def;
}

std::string ZR_OnesRec::roundHeading(unsigned char round)
{
    if (round == 1)
        return "-------------决赛-------------";
    if (round == 2)
        return "-------------半决赛-------------";
    // Round 0 and rounds above 30 get the general knockout heading, which also keeps the shift
    // below in range.
    if (round < 3 || round > 30)
        return "-------------淘汰赛-------------";
    // Round 4 gives 16 and 8, so the heading reads 16进8.
    const unsigned long long all = 1ULL << round;
    return ZR_Format::fill("-------------%d进%d-------------", {all, all / 2});
}

void ZR_OnesRec::addDescribe(CCArray* list, ZR_OnesRec* rec)
{
    if (!list || !rec)
        return;
    // The last entry and the count are taken before rec is added, because afterwards rec itself
    // would be the last one.
    CCObject* last = list->lastObject();
    const unsigned int at = list->count();
    list->addObject(rec);
    // The list now holds rec, which is why it can still be used below.
    rec->release();
    // An empty list, or one that ends in something other than a match, gives null here and so gets
    // a heading.
    ZR_OnesRec* lastRec = dynamic_cast<ZR_OnesRec*>(last);
    if (lastRec && lastRec->getRound() == rec->getRound())
        return;
    ZR_KingFightUnitDescrible* heading = new ZR_KingFightUnitDescrible();
    heading->setType(2);
    heading->setDescrible(roundHeading(rec->getRound()).c_str());
    // Inserting at the old count puts the heading in front of rec. With 3 entries before the call,
    // rec lands at index 3, the heading takes 3 and rec moves to 4.
    list->insertObject(heading, at);
    heading->release();
}

ZR_OnesSupport::ZR_OnesSupport()
    : m_RoleID(0)
    , m_IsMale(false)
    , m_Level(0)
    , m_FightPower(0)
    , m_Price(0)
    , m_Title(0)
    , m_ServerId(0)
{
}

// Works like ZR_OnesRec::create(): fixed wire order, and fields that cannot be read keep their
// defaults.
ZR_OnesSupport* ZR_OnesSupport::create(SerBuffer* buffer)
{
    ZR_OnesSupport* s = new ZR_OnesSupport();
    unsigned int u32 = 0;
    unsigned long long u64 = 0;
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    if (buffer->ReadUINT32(&u32)) s->m_RoleID = u32;
    std::string name;
    if (buffer->ReadString(name)) s->m_RoleName = name;
    // Only the value 1 counts as male.
    if (buffer->ReadUINT8(&u8)) s->m_IsMale = (u8 == 1);
    if (buffer->ReadUINT16(&u16)) s->m_Level = u16;
    if (buffer->ReadUINT64(&u64)) s->m_FightPower = u64;
    if (buffer->ReadUINT64(&u64)) s->m_Price = u64;
    if (buffer->ReadUINT8(&u8)) s->m_Title = u8;
    if (buffer->ReadUINT16(&u16)) s->m_ServerId = u16;
    return s;
}

// ---------------------------------------------------------------------------
// The manager

ZR_OnesData* ZR_OnesData::m_pShareData = nullptr;

ZR_OnesData* ZR_OnesData::getInstance()
{
    if (!m_pShareData)
        m_pShareData = new ZR_OnesData();
    return m_pShareData;
}

void ZR_OnesData::destroyInstance()
{
    if (m_pShareData)
    {
        ZR_OnesData* data = m_pShareData;
        // The pointer is cleared before the release, so the shared pointer never refers to an
        // object being destroyed, and a later getInstance() makes a new one.
        m_pShareData = nullptr;
        data->release();
    }
}

ZR_OnesData::ZR_OnesData()
    : m_Array(new CCArray())
    , m_SkyPrice(0)
    , m_EarthPrice(0)
    , m_ListSKy(new CCArray())
    , m_ListEarth(new CCArray())
    , m_Status(0)
    , m_LeftSeconds(0)
    , m_SessionID(0)
    , m_TimeStart(0)
    , m_IsSign(0)
    , m_SupportPrice(0)
    , m_SupportServerID(0)
    , m_LastPos(0)
    , m_LastType(0)
    , m_IsPre(0)
    , m_NowReplayID(0)
    , m_IsPreOver(0)
    , m_IsAllServerOK(0)
{
    SocketClient* client = SocketClient::getInstance();
    for (unsigned short id : kReplies)
        client->registerResponseObject(id, callfuncND_selector(ZR_OnesData::onServerMsgRecv), this);
}

ZR_OnesData::~ZR_OnesData()
{
    // At shutdown the socket client may be gone already; getInstance() is called only while it is
    // alive.
    if (SocketClient::isAlive())
    {
        for (unsigned short id : kReplies)
            SocketClient::getInstance()->unregisterResponseObject(id, this);
    }
    m_Array->release();
    m_ListSKy->release();
    m_ListEarth->release();
}

void ZR_OnesData::cs_cross_history(unsigned char type, unsigned short pos)
{
    m_LastPos = pos;
    ZR_SendRequest(12903, 12904, [&](SerBuffer* b) {
        b->WriteUINT8(type);
        b->WriteUINT16(pos);
        b->WriteUINT16(64);
    });
}

void ZR_OnesData::cs_cross_replay(unsigned long long id, unsigned char isPre)
{
    ZR_Message::removeALLMessage();
    // Kept because the replay reply handler passes this id on to the battle scene rather than
    // reading it from the reply.
    m_NowReplayID = id;
    m_IsPre = isPre;
    ZR_SendRequest(12905, 12906, [&](SerBuffer* b) {
        b->WriteUINT64(id);
        b->WriteUINT8(isPre);
    });
}

void ZR_OnesData::cs_cross_sign()
{
    ZR_SendRequest(12910, 12911, [](SerBuffer*) {});
}

void ZR_OnesData::cs_cross_info(unsigned char list)
{
    ZR_SendRequest(12920, 12921, [&](SerBuffer* b) { b->WriteUINT8(list); });
}

void ZR_OnesData::cs_cross_leave()
{
    ZR_SendRequest(12923, 12923, [](SerBuffer*) {});
}

void ZR_OnesData::cs_cross_view_list(unsigned char which)
{
    ZR_SendRequest(12924, 12925, [&](SerBuffer* b) { b->WriteUINT8(which); });
}

// The list type comes from the last info reply, or is 0 before the first one, so cs_cross_info()
// should have been answered for the wanted list.
void ZR_OnesData::cs_cross_support(unsigned int roleID)
{
    ZR_SendRequest(12930, 12931, [&](SerBuffer* b) {
        b->WriteUINT32(roleID);
        b->WriteUINT8(m_LastType);
    });
}

void ZR_OnesData::cs_cross_price_list(unsigned short start, unsigned short count, unsigned char list)
{
    ZR_SendRequest(12932, 12933, [&](SerBuffer* b) {
        b->WriteUINT16(start);
        b->WriteUINT16(count);
        b->WriteUINT8(list);
    });
}

void ZR_OnesData::onServerMsgRecv(CCNode*, void* data)
{
    unsigned short id = 0;
    // Yields the reply id and its body; without a body the message is dropped.
    SerBuffer* buffer = zr_replyBody(data, &id);
    if (!buffer)
        return;
    switch (id)
    {
    case 12906:
        sc_cross_replay(buffer);
        break;
    case 12911:
        sc_cross_sign(buffer);
        break;
    case 12921:
        sc_cross_info(buffer);
        break;
    default:
        break;
    }
}

// Stores each field as soon as it is read. If the reply is cut, the loop body is left at that
// point: earlier fields are new, later ones keep their old values, and the cut is logged.
void ZR_OnesData::sc_cross_info(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char u8 = 0;
    unsigned short u16 = 0;
    unsigned int u32 = 0;
    bool whole = false;
    do
    {
        if (!buffer->ReadUINT8(&u8)) break;
        m_Status = u8;
        if (!buffer->ReadUINT32(&u32)) break;
        // One second is added to a running countdown, so 30 is stored as 31, while 0 stays 0.
        m_LeftSeconds = u32 != 0 ? u32 + 1 : 0;
        if (!buffer->ReadUINT16(&u16)) break;
        m_SessionID = u16;
        if (!buffer->ReadUINT8(&u8)) break;
        m_IsSign = u8;
        unsigned short n = 0;
        if (!buffer->ReadUINT16(&n)) break;
        // The old matches go only once the new count is known.
        m_Array->removeAllObjects();
        bool cut = false;
        for (unsigned short i = 0; i < n && !cut; ++i)
        {
            ZR_OnesRec* rec = ZR_OnesRec::create(buffer);
            cut = buffer->ReadCutShort();
            // A match cut in the middle is dropped; those decoded before it stay in the array.
            if (!cut)
                m_Array->addObject(rec);
            rec->release();
        }
        if (cut) break;
        std::string name;
        buffer->ReadString(name);
        if (buffer->ReadCutShort()) break;
        m_SupportName = name;
        if (!buffer->ReadUINT32(&u32)) break;
        m_SupportPrice = u32;
        if (!buffer->ReadUINT32(&u32)) break;
        m_SupportServerID = u32;
        if (!buffer->ReadUINT8(&u8)) break;
        // This type decides which price getNowSuppotNeed() returns and which list
        // cs_cross_support() names.
        setLastType(u8);
        if (!buffer->ReadUINT8(&u8)) break;
        m_IsPreOver = u8;
        if (!buffer->ReadUINT8(&u8)) break;
        m_IsAllServerOK = u8;
        // Both lists are emptied together, so a cut in the first one leaves the second empty
        // rather than out of date.
        m_ListEarth->removeAllObjects();
        m_ListSKy->removeAllObjects();
        if (!readNames(buffer, m_ListSKy)) break;
        if (!readNames(buffer, m_ListEarth)) break;
        whole = true;
    } while (false);
    if (!whole)
        zr_logCutReply(12921);
    // Runs after a cut reply too, and picks up the role's current level.
    loadSupportPrices();
}

// Takes the prices of the last item whose rolelevel does not exceed the role's level, so the items
// must be in rising order. With items for 30, 40 and 50 and a role at 45, the first sets the
// prices, the second replaces them and the third ends the search. Both prices stay 0 if the file
// cannot be read or no item fits.
void ZR_OnesData::loadSupportPrices()
{
    m_SkyPrice = 0;
    m_EarthPrice = 0;
    xmlDocPtr doc = ZR_XmlReader::readXml(kPriceFile);
    if (!doc)
        return;
    const int level = ZR_RoleData::getInstance()->getLevel();
    xmlNodePtr root = xmlDocGetRootElement(doc);
    bool stop = false;
    for (xmlNodePtr node = root ? root->children : nullptr; node && !stop; node = node->next)
    {
        // Skips the text nodes that libxml makes from white space between elements, as well as
        // other tags.
        if (node->type != XML_ELEMENT_NODE || strcmp((const char*)node->name, "item"))
            continue;
        for (xmlAttrPtr attr = node->properties; attr; attr = attr->next)
        {
            xmlChar* text = xmlNodeGetContent((xmlNodePtr)attr);
            const long long value = text ? (long long)(int)strtol((const char*)text, nullptr, 10) : 0;
            // The name belongs to the document, so it stays valid after the content copy is freed.
            const char* name = (const char*)attr->name;
            if (text)
                xmlFree(text);
            if (!strcmp(name, "rolelevel"))
            {
                if (value > level)
                {
                    // Ends the attribute loop before this item's prices are read, which works only
                    // if rolelevel stands before them in the element.
                    stop = true;
                    break;
                }
            }
            else if (!strcmp(name, "moneysky"))
                m_SkyPrice = (unsigned long long)value;
            else if (!strcmp(name, "moneyearth"))
                m_EarthPrice = (unsigned long long)value;
        }
    }
    xmlFreeDoc(doc);
}

void ZR_OnesData::sc_cross_sign(SerBuffer* buffer)
{
    ZR_Message::removeALLMessage();
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12911);
        return;
    }
    CCLog("zr_log_sign code %d", (int)result);
    // Success only sets the flag, with no message. Codes 1 to 8 show their text, and higher ones
    // appear just in the log.
    if (result == 0)
        m_IsSign = 1;
    else if (result < sizeof(kSignTexts) / sizeof(kSignTexts[0]))
        ZR_Message::sharedZR_Message()->showMessage(kSignTexts[result]);
}

void ZR_OnesData::sc_cross_replay(SerBuffer* buffer)
{
    unsigned char result = 0;
    if (!buffer->ReadUINT8(&result))
    {
        zr_logCutReply(12906);
        return;
    }
    // Only 1 is followed by fight data; any other code is reported to the player as a missing
    // replay.
    if (result != 1)
    {
        ZR_Message::sharedZR_Message()->showMessage("战报不存在");
        return;
    }
    ZR_NetStructFight decoder;
    sc_fight* fight = decoder.sc_fight_request(buffer);
    if (!fight)
    {
        zr_logCutReply(12906);
        return;
    }
    // Set before the scene is built, so the scene receives the fight already marked with this
    // kind.
    fight->fightKind = kReplayFightKind;
    // The two names come from setDefName() and setAtkName(), which the request does not call, so
    // the caller has to set them before the reply arrives. The defender is passed first.
    CCScene* scene = ZR_SceneGame::scene(fight, m_DefName.c_str(), m_AtkName.c_str(), m_NowReplayID, 0, kReplayType);
    if (!scene)
        return;
    // Pushing keeps the current scene on the director's stack, so popping the battle returns to
    // it.
    CCDirector::sharedDirector()->pushScene(CCTransitionSlideInR::create(0.2f, scene));
}
